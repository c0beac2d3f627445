#!/bin/sh
# The real program under an X window manager that offers minimise on every
# window (openbox, through tests/ui/with-wm.sh) and takes a dialog's main window
# along when the dialog is minimised: a message box that is minimised shows
# again at once with its main window, OK answers it, and the main window
# then still answers (its close request ends the program with status 0).
#   check-x11-minimise.sh PROGRAM
set -u
app=$1
pid=""
fail() { echo "FAIL: $*"; [ -n "$pid" ] && kill "$pid" 2>/dev/null; exit 1; }
log=$(mktemp "${TMPDIR:-/tmp}/slotwise-x11min.XXXXXX")
trap 'rm -f "$log"' EXIT
# wait_for WHAT COMMAND...: up to 20 s for COMMAND to succeed.
wait_for() {
    what=$1
    shift
    i=0
    until "$@" >/dev/null 2>&1; do
        i=$((i + 1))
        [ $i -gt 100 ] && fail "$what"
        sleep 0.2
    done
}
visible() { xdotool search --onlyvisible --name "$1"; }
"$app" >"$log" 2>&1 &
pid=$!
wait_for "the main window did not show" visible 'Slotwise  V'
main=$(visible 'Slotwise  V' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$main")"
# Ok with every field empty: the box says so. Ok sits at the right of the
# add panel, 639,276 in the window.
i=0
until visible '^Slotwise$' >/dev/null 2>&1; do
    i=$((i + 1))
    [ $i -gt 5 ] && fail "no message box after pressing Ok five times"
    xdotool mousemove $((X + 639)) $((Y + 276)) sleep 0.3 click 1
    sleep 1
done
box=$(visible '^Slotwise$' | head -n 1)
xdotool windowminimize "$box"
sleep 1
wait_for "the message box did not show again after a minimise" visible '^Slotwise$'
wait_for "the main window did not show again with the box" visible 'Slotwise  V'
box=$(visible '^Slotwise$' | head -n 1)
xdotool windowfocus --sync "$box" key Return
wait_for "OK did not answer the box" sh -c "! xdotool search --onlyvisible --name '^Slotwise\$'"
# openbox's close key sends the window its close request.
xdotool windowfocus --sync "$main" key alt+F4
i=0
while kill -0 "$pid" 2>/dev/null; do
    i=$((i + 1))
    [ $i -gt 100 ] && fail "the program did not end on its close request after the box"
    sleep 0.2
done
wait "$pid"; rc=$?
pid=""
[ $rc -eq 0 ] || { cat "$log"; fail "the program ended with status $rc"; }
echo "PASS: a minimised box came back with its window, OK answered it, the window closed with status 0"
