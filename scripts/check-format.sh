#!/bin/sh
# Checks that every C++ file is formatted as .clang-format says, with the one
# clang-format version that both supported Debian releases ship (19), so
# that the answer does not depend on the machine.
#   scripts/check-format.sh          report the files that differ; exit 1 if any
#   scripts/check-format.sh --fix    format them in place
set -eu
cd "$(dirname "$0")/.."
tool=${CLANG_FORMAT:-clang-format-19}
command -v "$tool" >/dev/null 2>&1 || {
    echo "check-format: $tool is missing (scripts/deps.sh test installs it)" >&2
    exit 2
}
files=$(find src tests bench fuzz -name '*.cpp' -o -name '*.h' | grep -v '/corpus/' | sort)
if [ "${1:-}" = --fix ]; then
    # shellcheck disable=SC2086
    "$tool" -i $files
    exit 0
fi
# One run over all files; each line of a difference names its file.
# shellcheck disable=SC2086
bad=$("$tool" --dry-run --Werror $files 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/\1/p' | sort -u) || true
if [ -n "$bad" ]; then
    echo "Not formatted as .clang-format says (scripts/check-format.sh --fix formats them):"
    for f in $bad; do echo "  $f"; done
    exit 1
fi
echo "formatting: $(echo "$files" | wc -l) files as .clang-format says"
