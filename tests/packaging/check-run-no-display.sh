#!/bin/sh
# `make run` without a display: it must say so at once, before it installs,
# configures or builds anything (here: no build tree appears).
#   check-run-no-display.sh SOURCE_DIR
set -eu
src=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/slotwise-run.XXXXXX")
trap 'rm -rf "$work"' EXIT
start=$(date +%s%N)
if env -u DISPLAY -u WAYLAND_DISPLAY make --no-print-directory -C "$src" run BUILD="$work/build" \
        >"$work/out" 2>&1; then
    cat "$work/out" >&2
    fail "make run succeeded without a display"
fi
ms=$((($(date +%s%N) - start) / 1000000))
cat "$work/out"
grep -q "no display found" "$work/out" || fail "make run did not say that there is no display"
[ ! -e "$work/build" ] || fail "make run made a build tree before it checked for a display"
if grep -Eq 'Installing|Missing packages' "$work/out"; then
    fail "make run looked for packages before it checked for a display"
fi
[ "$ms" -lt 1000 ] || fail "make run took $ms ms to say that there is no display"
echo "answered in $ms ms"
