#!/bin/sh
# Runs a command under a private Xvfb server on a free display and stops the
# server afterwards, whatever the command's outcome. The command's exit status
# is returned.
set -u
command -v Xvfb >/dev/null 2>&1 || { echo "with-xvfb: Xvfb is not installed" >&2; exit 1; }
: "${XVFB_SCREEN:=1280x1024x24}"
fifo=$(mktemp -u "${TMPDIR:-/tmp}/slotwise-xvfb.XXXXXX")
mkfifo "$fifo" || exit 1
Xvfb -displayfd 3 -screen 0 "$XVFB_SCREEN" -nolisten tcp -noreset ${XVFB_ARGS:-} 3>"$fifo" >/dev/null 2>&1 &
xpid=$!
read -r num <"$fifo"
rm -f "$fifo"
cleanup() { kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null; }
trap cleanup EXIT INT TERM
if [ -z "${num:-}" ]; then echo "with-xvfb: Xvfb did not start" >&2; exit 1; fi
DISPLAY=":$num"
export DISPLAY
unset WAYLAND_DISPLAY
"$@"
