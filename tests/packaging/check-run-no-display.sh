#!/bin/sh
# A display that is missing or cannot be reached is told at once, in one line
# that names it. `make run` says so before it installs, configures or builds
# anything (here: no build tree appears); the program itself says so and
# exits with status 1 instead of Qt's abort, as it does for a display that
# refuses it and for a platform that cannot start.
#   check-run-no-display.sh SOURCE_DIR PROGRAM
set -eu
src=$1
program=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
# Whether the output names each of the ;-separated texts.
names() {
    echo "$1" | tr ';' '\n' | while read -r text; do grep -qF "$text" "$work/out" || exit 1; done
}
work=$(mktemp -d "${TMPDIR:-/tmp}/slotwise-run.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"

# An X display number that no server holds.
n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || grep -q "/tmp/.X11-unix/X$n\$" /proc/net/unix; do
    n=$((n + 1))
done
nowhere="slotwise-nowhere-$$"

# name | environment | what the line must name (;-separated)
rows="no display||no display found
X display with no server|DISPLAY=:$n|the X display \":$n\"
X display with a screen number|DISPLAY=:$n.0|the X display \":$n.0\"
Wayland display with no compositor|WAYLAND_DISPLAY=$nowhere|the Wayland display \"$nowhere\"
both, neither reachable|DISPLAY=:$n WAYLAND_DISPLAY=$nowhere|the Wayland display \"$nowhere\";the X display \":$n\""

# `make run`
echo "$rows" | while IFS='|' read -r name vars says; do
    rm -rf "$work/build"
    start=$(date +%s%N)
    # shellcheck disable=SC2086
    if env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET XDG_RUNTIME_DIR="$work/runtime" $vars \
            make --no-print-directory -C "$src" run BUILD="$work/build" >"$work/out" 2>&1; then
        cat "$work/out" >&2
        fail "make run, $name: it succeeded"
    fi
    ms=$((($(date +%s%N) - start) / 1000000))
    names "$says" || { cat "$work/out" >&2; fail "make run, $name: it did not name $says"; }
    [ ! -e "$work/build" ] || fail "make run, $name: it made a build tree before it checked the display"
    if grep -Eq 'Installing|Missing packages' "$work/out"; then
        fail "make run, $name: it looked for packages before it checked the display"
    fi
    [ "$ms" -lt 1000 ] || fail "make run, $name: it took $ms ms to answer"
    echo "make run, $name: answered in $ms ms: $(cat "$work/out")"
done

# The program itself: one line, status 1, no abort.
echo "$rows" | while IFS='|' read -r name vars says; do
    status=0
    # shellcheck disable=SC2086
    env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" $vars \
        timeout 20 "$program" >"$work/out" 2>&1 || status=$?
    [ "$status" -eq 1 ] || { cat "$work/out" >&2; fail "program, $name: exit status $status, not 1"; }
    [ "$(wc -l <"$work/out")" -eq 1 ] || { cat "$work/out" >&2; fail "program, $name: not one line"; }
    names "$says" || { cat "$work/out" >&2; fail "program, $name: it did not name $says"; }
    echo "program, $name: $(cat "$work/out")"
done

# A platform that cannot start: Qt's own first line, status 1, no abort.
status=0
env -u WAYLAND_DISPLAY DISPLAY=":$n" QT_QPA_PLATFORM=nowhere XDG_RUNTIME_DIR="$work/runtime" \
    timeout 20 "$program" >"$work/out" 2>&1 || status=$?
[ "$status" -eq 1 ] || { cat "$work/out" >&2; fail "program, missing platform: exit status $status, not 1"; }
[ "$(wc -l <"$work/out")" -eq 1 ] || { cat "$work/out" >&2; fail "program, missing platform: not one line"; }
names "slotwise: cannot start: ;no Qt platform plugin" || { cat "$work/out" >&2; fail "program, missing platform: not told"; }
echo "program, missing platform: $(cat "$work/out")"

# An X server that runs but refuses the program (no authority for it): its
# socket answers, Qt's connection does not. The program's line ends the
# output (libxcb itself writes the server's refusal before it), status 1.
if command -v Xvfb >/dev/null 2>&1 && command -v xauth >/dev/null 2>&1; then
    r=$((n + 1))
    while [ -e "/tmp/.X11-unix/X$r" ] || [ -e "/tmp/.X$r-lock" ] || grep -q "/tmp/.X11-unix/X$r\$" /proc/net/unix; do
        r=$((r + 1))
    done
    xauth -q -f "$work/authority" add ":$r" . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
    : >"$work/no-authority"
    Xvfb ":$r" -auth "$work/authority" -nolisten tcp -screen 0 640x480x24 >/dev/null 2>&1 &
    server=$!
    tries=0
    until grep -q "/tmp/.X11-unix/X$r\$" /proc/net/unix || [ $tries -ge 100 ]; do
        sleep 0.05
        tries=$((tries + 1))
    done
    status=0
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$r" XAUTHORITY="$work/no-authority" \
        XDG_RUNTIME_DIR="$work/runtime" timeout 20 "$program" >"$work/out" 2>&1 || status=$?
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    [ "$status" -eq 1 ] || { cat "$work/out" >&2; fail "program, refusing X server: exit status $status, not 1"; }
    tail -n 1 "$work/out" | grep -qF "the X display \":$r\"" ||
        { cat "$work/out" >&2; fail "program, refusing X server: its last line does not name the display"; }
    ! grep -qE 'Abort|core dumped|failed to start' "$work/out" ||
        { cat "$work/out" >&2; fail "program, refusing X server: Qt's abort"; }
    echo "program, refusing X server: $(tail -n 1 "$work/out")"
fi

# The platform and the display Qt takes from the command line count before
# the environment: -platform offscreen needs no display and starts, and a
# -display no server holds is told by its name.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" \
    timeout 3 "$program" -platform offscreen >"$work/out" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$work/out" >&2; fail "program -platform offscreen: it did not start (status $status)"; }
echo "program -platform offscreen: started"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" \
    timeout 20 "$program" --display ":$n" >"$work/out" 2>&1 || status=$?
[ "$status" -eq 1 ] || { cat "$work/out" >&2; fail "program --display: exit status $status, not 1"; }
[ "$(wc -l <"$work/out")" -eq 1 ] || { cat "$work/out" >&2; fail "program --display: not one line"; }
names "the X display \":$n\"" || { cat "$work/out" >&2; fail "program --display: it did not name the display"; }
echo "program --display: $(cat "$work/out")"

# A platform that needs no display is left to Qt: the program starts.
status=0
env -u WAYLAND_DISPLAY DISPLAY=":$n" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" \
    timeout 3 "$program" >"$work/out" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$work/out" >&2; fail "program, offscreen: it did not start (status $status)"; }
echo "program, offscreen: started"
