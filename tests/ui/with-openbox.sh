#!/bin/sh
# Runs a command on the X server in DISPLAY under the openbox window manager,
# so that windows get a frame with a title bar, and stops it afterwards.
# The command starts only once openbox runs its startup command: it claims
# the screen (_NET_SUPPORTING_WM_CHECK) well before it handles events, and a
# window mapped in between may wait unmapped until some other event arrives.
set -u
command -v openbox >/dev/null 2>&1 || { echo "with-openbox: openbox is not installed" >&2; exit 1; }
dir=$(mktemp -d "${TMPDIR:-/tmp}/slotwise-openbox.XXXXXX") || exit 1
openbox --startup "touch '$dir/ready'" >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null; rm -rf "$dir"' EXIT
trap 'exit 130' INT TERM
i=0
until [ -e "$dir/ready" ]; do
    i=$((i + 1)); [ $i -gt 200 ] && { echo "with-openbox: openbox did not start" >&2; exit 1; }
    kill -0 "$wm" 2>/dev/null || { echo "with-openbox: openbox exited" >&2; exit 1; }
    sleep 0.05
done
"$@"
