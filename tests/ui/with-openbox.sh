#!/bin/sh
# Runs a command on the X server in DISPLAY under the openbox window manager,
# so that windows get a frame with a title bar, and stops it afterwards.
set -u
command -v openbox >/dev/null 2>&1 || { echo "with-openbox: openbox is not installed" >&2; exit 1; }
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null' EXIT INT TERM
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    i=$((i + 1)); [ $i -gt 100 ] && { echo "with-openbox: openbox did not start" >&2; exit 1; }
    sleep 0.1
done
"$@"
