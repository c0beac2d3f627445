#!/bin/sh
# Starts the real program on the X server in DISPLAY, checks that its window
# opens with its caption and client size, closes it as a window manager
# would, and expects exit status 0.
set -u
app="$1"; xclose="$2"
fail() { echo "FAIL: $*"; kill "$pid" 2>/dev/null; exit 1; }

"$app" &
pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Slotwise  V 1\.5 $' | head -n 1)
[ -n "$wid" ] || fail "window did not appear"
name=$(xdotool getwindowname "$wid")
[ "$name" = "Slotwise  V 1.5 " ] || fail "caption is '$name'"
geom=$(xwininfo -id "$wid" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
[ "$geom" = "727x503" ] || fail "client area is $geom, expected 727x503"
"$xclose" "$wid" || fail "could not send the close request"
i=0
while kill -0 "$pid" 2>/dev/null; do
    i=$((i + 1)); [ $i -gt 100 ] && fail "program did not exit after the close request"
    sleep 0.1
done
wait "$pid"; rc=$?
[ $rc -eq 0 ] || { echo "FAIL: exit status $rc"; exit 1; }
echo "PASS: window opened as $geom with its caption and closed with status 0"
