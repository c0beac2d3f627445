#!/bin/sh
# Starts the real program on the X server in DISPLAY and checks where its
# window opens on that screen, then closes it as a window manager would.
#   x11_window_placement.sh APP XCLOSE [--workarea L,T,W,H] --at X,Y [--press X,Y]
# --workarea  announces a desktop panel: the screen's available area
# --at        the window's expected top-left corner, in screen pixels
# --press     a point of the Print button, in window pixels, that a user can
#             click: the print dialog must open
set -u
app="$1"; xclose="$2"; shift 2
workarea=""; at=""; press=""
while [ $# -gt 0 ]; do
    case "$1" in
    --workarea) workarea="$2"; shift 2 ;;
    --at) at="$2"; shift 2 ;;
    --press) press="$2"; shift 2 ;;
    *) echo "FAIL: unknown option $1"; exit 1 ;;
    esac
done
pid=""
fail() { echo "FAIL: $*"; [ -n "$pid" ] && kill "$pid" 2>/dev/null; exit 1; }

if [ -n "$workarea" ]; then
    xprop -root -format _NET_WORKAREA 32c -set _NET_WORKAREA "$workarea" || fail "could not set the work area"
fi

"$app" &
pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Slotwise  V 1\.5 $' | head -n 1)
[ -n "$wid" ] || fail "window did not appear"
pos=$(xwininfo -id "$wid" | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} END{print x "," y}')
[ "$pos" = "$at" ] || fail "window opened at $pos, expected $at"

if [ -n "$press" ]; then
    wx=${pos%,*}; wy=${pos#*,}
    px=$((wx + ${press%,*})); py=$((wy + ${press#*,}))
    xdotool mousemove "$px" "$py" click 1
    dialog=$(timeout 20 xdotool search --sync --onlyvisible --name '^Print$' | head -n 1)
    [ -n "$dialog" ] || fail "no print dialog after a click at $px,$py"
    xdotool windowfocus --sync "$dialog" key Escape
    i=0
    while xwininfo -id "$dialog" 2>/dev/null | grep -q IsViewable; do
        i=$((i + 1)); [ $i -gt 100 ] && fail "print dialog did not close"
        sleep 0.1
    done
fi

"$xclose" "$wid" || fail "could not send the close request"
i=0
while kill -0 "$pid" 2>/dev/null; do
    i=$((i + 1)); [ $i -gt 100 ] && fail "program did not exit after the close request"
    sleep 0.1
done
wait "$pid"; rc=$?
[ $rc -eq 0 ] || fail "exit status $rc"
echo "PASS: window opened at $pos${press:+, Print reached at $press}"
