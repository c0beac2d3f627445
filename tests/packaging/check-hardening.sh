#!/bin/sh
# Checks that programs carry the hardening Debian builds with: a stack
# protector (__stack_chk_fail imported), full RELRO with immediate binding
# (GNU_RELRO and BIND_NOW), position independence, and, for the probe built
# with the same flags, fortified libc calls (__*_chk imported).
#   check-hardening.sh PROGRAM... [--fortified PROBE]
set -eu
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in nm readelf; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
done
while [ $# -gt 0 ]; do
    if [ "$1" = --fortified ]; then
        probe=$2
        nm -D --undefined-only "$probe" | grep -Eq ' __[a-z0-9_]+_chk(@|$)' ||
            fail "$(basename "$probe") calls no fortified function: not built with _FORTIFY_SOURCE"
        shift 2
        continue
    fi
    program=$1
    name=$(basename "$program")
    nm -D --undefined-only "$program" | grep -q ' __stack_chk_fail\(@\|$\)' ||
        fail "$name has no stack protector (no __stack_chk_fail)"
    readelf -d "$program" | grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' ||
        fail "$name is not linked with -z now (no BIND_NOW)"
    readelf -lW "$program" | grep -q GNU_RELRO || fail "$name has no RELRO segment"
    readelf -hW "$program" | grep -q 'Type:.*DYN' || fail "$name is not position independent"
    echo "$name: stack protector, RELRO, BIND_NOW, PIE"
    shift
done
