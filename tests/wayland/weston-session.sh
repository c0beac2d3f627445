#!/bin/sh
# Runs a command as a client of a private weston compositor and stops the
# compositor afterwards, whatever the command's outcome; the command's exit
# status is returned. The compositor: weston's headless backend with its
# software renderer (so that weston-screenshooter sees what is drawn, --debug
# allows it), one 1280x1024 output, a plain background and no panel, in a
# runtime directory of its own. The command gets WAYLAND_DISPLAY and
# QT_QPA_PLATFORM=wayland, and no DISPLAY: no X server is reachable, and
# weston runs no Xwayland.
# WESTON_SIZE=WxH and WESTON_SCALE=N give the headless output another size
# (in output pixels) and scale.
# With WESTON_BACKEND=x11 weston runs instead as a 1200x960 window at the top
# left of the X server in DISPLAY (Xvfb), which takes its mouse and keys from
# there:
# the command finds that X server in SLOTWISE_X_DISPLAY, for xdotool only.
#   weston-session.sh COMMAND...
set -u
command -v weston >/dev/null 2>&1 || { echo "weston-session: weston is not installed" >&2; exit 1; }
base=$(mktemp -d "${TMPDIR:-/tmp}/slotwise-weston.XXXXXX") || exit 1
chmod 700 "$base"
cat >"$base/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
background-color=0xff204060
panel-position=none
locking=false
[input-method]
path=
INI
socket=slotwise-wayland-$$
backend=headless-backend.so width=1280 height=1024
if [ -n "${WESTON_SIZE:-}" ]; then
    width=${WESTON_SIZE%x*} height=${WESTON_SIZE#*x}
fi
scale=
[ -n "${WESTON_SCALE:-}" ] && scale=--scale=$WESTON_SCALE
if [ "${WESTON_BACKEND:-headless}" = x11 ]; then
    # Smaller than Xvfb's screen, so that the pointer can leave weston's
    # window and enter it again: weston follows a pointer that has entered.
    width=1200 height=960
    [ -n "${DISPLAY:-}" ] || { echo "weston-session: the x11 backend needs DISPLAY" >&2; exit 1; }
    backend=x11-backend.so
    SLOTWISE_X_DISPLAY=$DISPLAY
    export SLOTWISE_X_DISPLAY
fi
XDG_RUNTIME_DIR=$base weston --config="$base/weston.ini" --backend=$backend --use-pixman \
    --width=$width --height=$height $scale --socket="$socket" --idle-time=0 --debug >"$base/weston.log" 2>&1 &
wpid=$!
cleanup() {
    kill "$wpid" 2>/dev/null
    wait "$wpid" 2>/dev/null
    rm -rf "$base"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
i=0
until [ -S "$base/$socket" ]; do
    i=$((i + 1))
    if [ $i -gt 100 ] || ! kill -0 "$wpid" 2>/dev/null; then
        cat "$base/weston.log" >&2
        echo "weston-session: weston did not start" >&2
        exit 1
    fi
    sleep 0.1
done
XDG_RUNTIME_DIR=$base WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
export XDG_RUNTIME_DIR WAYLAND_DISPLAY QT_QPA_PLATFORM
unset DISPLAY
"$@"
