#!/bin/sh
# Starts the real program as a Wayland client (inside weston-session.sh) and
# checks from weston's screenshots what the user sees: the window maps at
# its fixed client size of 727x503 pixels inside a title bar (30 pixels) and
# borders (3 pixels) as Qt draws them, its title is shown whole, its title
# bar offers a close button only, and it keeps that size.
# With --close it then, through the X server weston runs in, opens a message
# box (Ok with the fields empty), answers it with Return, presses the title
# bar's close button, and expects the program to end with status 0.
# PROGRAM is a command line ("make run" too). On an output too small for
# that (WESTON_SIZE), the frame is expected to fill it, scroll bars and all,
# with the close button on the screen: SLOTWISE_EXPECT_FRAME=WxH names that
# size.
#   check-program.sh PROGRAM SHOTPROBE [--close]
set -u
app=$1 probe=$2 close=${3:-}
pid=""
fail() { echo "FAIL: $*"; [ -n "$pid" ] && kill "$pid" 2>/dev/null; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/slotwise-wlshot.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

# shoot: a screenshot of the whole output, read by the probe into $work/seen.
shoot() {
    rm -f "$work"/wayland-screenshot*.png
    (cd "$work" && weston-screenshooter) >/dev/null 2>&1 || return 1
    set -- "$work"/wayland-screenshot*.png
    [ -f "$1" ] && "$probe" "$1" >"$work/seen"
}
seen() { sed -n "s/^$1 //p" "$work/seen"; }

# The shell draws its plain background shortly after weston starts.
i=0
until shoot && [ "$(seen window)" = none ]; do
    i=$((i + 1))
    [ $i -gt 50 ] && fail "the screen is not plain before the program starts: $(seen window)"
    sleep 0.2
done

sh -c "exec $app" >"$work/program.log" 2>&1 &
pid=$!
# Mapped once a window shows with its title drawn; then two equal frames.
i=0 previous=""
while :; do
    i=$((i + 1))
    [ $i -gt 200 ] && { cat "$work/program.log"; fail "no window with a title after 40 s (last: $(seen window))"; }
    kill -0 "$pid" 2>/dev/null || { cat "$work/program.log"; fail "the program ended before its window showed"; }
    if shoot && [ "$(seen window)" != none ] && [ "$(seen title)" != none ]; then
        now="$(seen window) / $(seen title)"
        [ "$now" = "$previous" ] && break
        previous=$now
    fi
    sleep 0.2
done
set -- $(seen window)
x=$1 y=$2 w=$3 h=$4
expect=${SLOTWISE_EXPECT_FRAME:-733x536}
[ "$w"x"$h" = "$expect" ] || fail "the window shows as ${w}x$h with its title bar, expected $expect"
output=${WESTON_SIZE:-1280x1024}
[ $((x + w)) -le "${output%x*}" ] && [ $((y + h)) -le "${output#*x}" ] ||
    fail "the window at $x,$y (${w}x$h) runs past the ${output} output"
set -- $(seen strip) $(seen title)
[ "$3" -gt "$1" ] && [ "$4" -lt "$2" ] ||
    fail "the title is cut: its text covers columns $3-$4 of the title bar's $1-$2"
echo "window mapped at $x,$y as ${w}x$h, title in columns $3-$4 of $1-$2"
[ "$(seen buttons)" = "1 0 0" ] ||
    fail "the title bar's close, maximise and minimise buttons show as $(seen buttons), expected the close button only (1 0 0)"

sleep 1
shoot || fail "no second screenshot"
[ "$(seen window)" = "$x $y $w $h" ] || fail "the window changed to $(seen window)"

if [ "$close" = --close ]; then
    # First a message box: Ok with every field empty (Ok sits at 639,292 of
    # the window below the bar) opens one, which shows beside the window
    # (the outline of what is on the screen grows); Return answers it, and
    # the outline is the window's again. Then the window must still answer.
    DISPLAY=$SLOTWISE_X_DISPLAY xdotool mousemove 1270 1015 sleep 0.3 mousemove $((x + w / 2)) $((y + h / 2)) sleep 0.5
    tries=0
    until shoot && [ "$(seen window)" != "$x $y $w $h" ] && [ "$(seen window)" != none ]; do
        tries=$((tries + 1))
        [ $tries -gt 6 ] && fail "no message box after pressing Ok six times"
        DISPLAY=$SLOTWISE_X_DISPLAY xdotool mousemove $((x + 3 + 639)) $((y + 30 + 292)) sleep 0.5 click 1 sleep 1
    done
    echo "a message box shows: the screen's outline is $(seen window)"
    tries=0
    until shoot && [ "$(seen window)" = "$x $y $w $h" ]; do
        tries=$((tries + 1))
        [ $tries -gt 6 ] && fail "Return did not answer the message box (outline $(seen window))"
        DISPLAY=$SLOTWISE_X_DISPLAY xdotool key Return sleep 1
    done
    kill -0 "$pid" 2>/dev/null || fail "the program ended with the message box"
    # The close button, 18 pixels square, 8 from the right edge and centred
    # in the 30-pixel title bar.
    # The pointer comes from outside weston's window (in the X screen's
    # bottom right corner), enters the program's window, then moves onto the
    # button, as a hand would: the press counts only where the pointer is
    # known to have entered. On a busy machine weston may drop pointer
    # events: up to six tries, each given 10 s.
    cx=$((x + w - 8 - 9)) cy=$((y + 15))
    tries=0
    while kill -0 "$pid" 2>/dev/null; do
        tries=$((tries + 1))
        [ $tries -gt 6 ] && fail "the program did not end after its close button was pressed six times"
        DISPLAY=$SLOTWISE_X_DISPLAY xdotool mousemove 1270 1015 sleep 0.3 \
            mousemove $((x + w / 2)) $((y + h / 2)) sleep 0.5 \
            mousemove "$cx" "$cy" sleep 0.5 click 1 || fail "xdotool could not press at $cx,$cy"
        i=0
        while kill -0 "$pid" 2>/dev/null && [ $i -lt 100 ]; do
            i=$((i + 1))
            sleep 0.1
        done
    done
    wait "$pid"; rc=$?
    pid=""
    [ $rc -eq 0 ] || { cat "$work/program.log"; fail "the program ended with status $rc after the close request"; }
    echo "PASS: closed by its close button with status 0 (press $tries)"
else
    kill "$pid"
    wait "$pid" 2>/dev/null
    echo "PASS: mapped at its fixed size with its whole title"
fi
