#!/bin/sh
# Starts the built program, or says in one line why it cannot.
#   scripts/run.sh --check   only the display check, before anything is built
#   scripts/run.sh PROGRAM   the check, then the program
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "slotwise: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); run it from a desktop session." >&2
    exit 1
fi
# A display that is given but cannot be reached, where its socket tells: a
# local X display's (":0", ":0.0", "unix:0"; as a file or an abstract socket,
# both of which the kernel lists) and the Wayland display's. A remote X
# display is left to the program, which names a display it cannot reach too.
x_socket() {
    case ${DISPLAY:-} in
    :* | unix:*) n=${DISPLAY#*:}; echo "/tmp/.X11-unix/X${n%%.*}" ;;
    esac
}
x_reachable() {
    [ -n "${DISPLAY:-}" ] || return 1
    sock=$(x_socket)
    [ -z "$sock" ] || [ -S "$sock" ] || grep -q " @$sock\$" /proc/net/unix 2>/dev/null
}
wayland_socket() {
    case $WAYLAND_DISPLAY in
    /*) echo "$WAYLAND_DISPLAY" ;;
    *) echo "${XDG_RUNTIME_DIR:-}/$WAYLAND_DISPLAY" ;;
    esac
}
wayland_reachable() {
    [ -n "${WAYLAND_DISPLAY:-}" ] && [ -S "$(wayland_socket)" ]
}
if ! x_reachable && ! wayland_reachable; then
    missed=""
    [ -n "${WAYLAND_DISPLAY:-}" ] &&
        missed="the Wayland display \"$WAYLAND_DISPLAY\" (no socket $(wayland_socket))"
    [ -n "${DISPLAY:-}" ] &&
        missed="${missed:+$missed nor }the X display \"$DISPLAY\" (no X server at $(x_socket))"
    echo "slotwise: cannot reach $missed; run it from a running desktop session." >&2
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
