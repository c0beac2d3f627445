#!/bin/sh
# Starts the built program, or says in one line why it cannot.
#   scripts/run.sh --check   only the display check, before anything is built
#   scripts/run.sh PROGRAM   the check, then the program
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "slotwise: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); run it from a desktop session." >&2
    exit 1
fi
[ "${1:-}" = --check ] && exit 0
# A Wayland-only desktop needs Qt's Wayland platform plugin: without it Qt
# aborts with a long message (with DISPLAY also set it falls back to X).
wayland_only() {
    [ -z "${DISPLAY:-}" ] || return 1
    case ${QT_QPA_PLATFORM:-wayland} in wayland*) return 0 ;; *) return 1 ;; esac
}
if wayland_only && ! dpkg-query -W -f='${db:Status-Abbrev}' qt6-wayland 2>/dev/null | grep -q '^ii'; then
    echo "slotwise: this Wayland desktop needs Qt's Wayland plugin: install the package qt6-wayland ($(sh "$(dirname "$0")/root-command.sh" apt-get install qt6-wayland))." >&2
    exit 1
fi
exec "${1:-build/slotwise}"
