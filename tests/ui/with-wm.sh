#!/bin/sh
# Runs a command on the X server in DISPLAY under a window manager, so that
# windows get a frame with a title bar, and stops it afterwards.
#   with-wm.sh WM COMMAND...
# XFT_DPI, where set, is given to the X resources first (Xft.dpi), as a
# desktop's scale setting does. WM: openbox, openbox-large-title (a 30-point title font: a frame taller
# than most), metacity or xfwm4 (which keeps its settings on a session bus of
# its own here). The window manager has its own home, so that nothing of the
# user's settings is read or written. The command starts once the window
# manager frames windows: a probe window it has reparented shows it does
# (openbox claims the screen well before it handles events).
set -u
wm=$1; shift
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d "${TMPDIR:-/tmp}/slotwise-wm.XXXXXX") || exit 1
pids=""
cleanup() {
    for p in $pids; do kill "$p" 2>/dev/null; done
    for p in $pids; do wait "$p" 2>/dev/null; done
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
fail() { echo "with-wm: $*" >&2; exit 1; }

if [ -n "${XFT_DPI:-}" ]; then
    echo "Xft.dpi: $XFT_DPI" | xrdb -merge || fail "could not set Xft.dpi"
fi
mkdir -p "$dir/home" "$dir/config" "$dir/cache" "$dir/data"
wm_env="HOME=$dir/home XDG_CONFIG_HOME=$dir/config XDG_CACHE_HOME=$dir/cache XDG_DATA_HOME=$dir/data"
case $wm in
openbox | openbox-large-title)
    command -v openbox >/dev/null 2>&1 || fail "openbox is not installed"
    config=""
    [ "$wm" = openbox-large-title ] && config="--config-file $here/openbox-large-title.xml"
    # shellcheck disable=SC2086
    env $wm_env openbox $config >"$dir/wm.log" 2>&1 &
    pids=$! ;;
metacity)
    command -v metacity >/dev/null 2>&1 || fail "metacity is not installed"
    # shellcheck disable=SC2086
    env $wm_env metacity >"$dir/wm.log" 2>&1 &
    pids=$! ;;
xfwm4)
    command -v xfwm4 >/dev/null 2>&1 || fail "xfwm4 is not installed"
    # xfwm4 reads its settings through xfconfd, which the bus starts.
    bus=$(env $wm_env dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1) ||
        fail "no session bus for xfwm4"
    address=$(echo "$bus" | sed -n 1p)
    pids=$(echo "$bus" | sed -n 2p)
    # shellcheck disable=SC2086
    env $wm_env DBUS_SESSION_BUS_ADDRESS="$address" NO_AT_BRIDGE=1 xfwm4 --compositor=off >"$dir/wm.log" 2>&1 &
    pids="$! $pids" ;;
*) fail "unknown window manager $wm" ;;
esac
wmpid=${pids%% *}

# The probe: a small window, framed once the window manager has reparented
# it. A window mapped before the window manager handles events may wait
# unmapped until another event comes: a new probe every two seconds.
root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
probe=""
i=0
while :; do
    if [ $((i % 40)) -eq 0 ]; then
        [ -n "$probe" ] && { kill "$probe" 2>/dev/null; wait "$probe" 2>/dev/null; }
        xmessage -title slotwise-wm-probe -geometry +0+0 probe >/dev/null 2>&1 &
        probe=$!
    fi
    i=$((i + 1)); [ $i -gt 600 ] && { cat "$dir/wm.log" >&2; kill "$probe" 2>/dev/null; fail "$wm did not frame a window"; }
    kill -0 "$wmpid" 2>/dev/null || { cat "$dir/wm.log" >&2; kill "$probe" 2>/dev/null; fail "$wm exited"; }
    id=$(xwininfo -name slotwise-wm-probe 2>/dev/null | awk '/Window id:/ { print $4 }')
    if [ -n "$id" ]; then
        parent=$(xwininfo -children -id "$id" 2>/dev/null | awk '/Parent window id:/ { print $4 }')
        [ -n "$parent" ] && [ "$parent" != "$root" ] && break
    fi
    sleep 0.05
done
kill "$probe" 2>/dev/null
wait "$probe" 2>/dev/null
"$@"
