#!/bin/sh
# Starts the built program, or says in one line why it cannot.
#   scripts/run.sh --check   only the display check, before anything is built
#   scripts/run.sh PROGRAM   the check, then the program
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "slotwise: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); run it from a desktop session." >&2
    exit 1
fi
[ "${1:-}" = --check ] && exit 0
exec "${1:-build/slotwise}"
