#!/bin/sh
# The road as a blind user takes it, heard through the screen reader itself:
# Orca with speech-dispatcher's dummy output speaks into its debug log, and
# each step waits for the words that matter there. Runs inside its own
# session bus (the test's command) and X server, with a private HOME, so
# that its Orca meets no other.
#   orca_road.sh PROGRAM
set -u
app="$1"
dir=$(mktemp -d "${TMPDIR:-/tmp}/slotwise-orca.XXXXXX")
log="$dir/orca.log"
pids=
fail() {
    echo "FAIL: $*"
    echo "--- what Orca said:"
    grep -a "SPEECH OUTPUT" "$log" 2>/dev/null | tail -n 40
    exit 1
}
# Stops what it started, the program first; Orca may linger over its own
# shutdown, so it is given three seconds. The speech server that Orca spawned
# has left its pid in the private runtime directory.
stop() {
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null
    i=0
    while kill -0 "$1" 2>/dev/null && [ $i -lt 30 ]; do sleep 0.1; i=$((i + 1)); done
    kill -9 "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}
cleanup() {
    stop "${apid:-}"
    stop "${orcapid:-}"
    for p in $pids; do stop "$p"; done
    if [ -f "$dir/run/speech-dispatcher/pid/speech-dispatcher.pid" ]; then
        stop "$(cat "$dir/run/speech-dispatcher/pid/speech-dispatcher.pid")"
    fi
    [ -n "${KEEP:-}" ] || rm -rf "$dir"
}
trap cleanup EXIT INT TERM

for tool in orca speech-dispatcher /usr/libexec/at-spi-bus-launcher /usr/libexec/at-spi2-registryd xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "orca_road: $tool is not installed" >&2; exit 1; }
done
case "${DBUS_SESSION_BUS_ADDRESS:-disabled:}" in
    disabled:*) echo "orca_road: run me inside dbus-run-session" >&2; exit 1 ;;
esac

# A home of its own: Orca's settings, speech-dispatcher's configuration with
# the dummy module, runtime directories.
export HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" XDG_DATA_HOME="$dir/home/.local/share" \
    XDG_CACHE_HOME="$dir/home/.cache" XDG_RUNTIME_DIR="$dir/run"
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$dir/prefs"
mkdir -m 700 "$XDG_RUNTIME_DIR"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'EOF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "libao"
EOF

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids="$pids $!"
sleep 0.3
/usr/libexec/at-spi2-registryd >/dev/null 2>&1 &
pids="$pids $!"

# A copy of Orca's launcher that suits a test: it writes the debug file line
# by line (Orca's own writes it block by block), so that each step can be
# read as soon as it is spoken; and it neither looks for nor stops another
# Orca of this user (it would stop one a user or another test runs on its own
# buses) nor goes by Orca's process name, so that no other Orca stops it.
sed -e 's/open(args.debug_file, '"'"'w'"'"')/open(args.debug_file, '"'"'w'"'"', buffering=1)/' \
    -e 's/^    return \[p for p in orcas if p != pid\]/    return []/' \
    -e "s/setProcessName('orca')/setProcessName('orca-slotwise')/" \
    "$(command -v orca)" >"$dir/orca"
for change in "buffering=1" "^    return \[\]" "orca-slotwise"; do
    grep -q "$change" "$dir/orca" || fail "Orca's launcher has changed: no '$change' in the copy"
done
/usr/bin/python3 "$dir/orca" -u "$dir/prefs" --debug-file "$log" >"$dir/orca.out" 2>&1 &
orcapid=$!

# said SECONDS PATTERN: waits until a line Orca spoke since the last mark
# matches PATTERN (an extended regular expression).
mark=0
said() {
    i=0
    while [ $i -lt $(($1 * 10)) ]; do
        if tail -n +"$((mark + 1))" "$log" 2>/dev/null | grep -a "SPEECH OUTPUT" | grep -aEq "$2"; then
            return 0
        fi
        sleep 0.1
        i=$((i + 1))
    done
    return 1
}
step() { mark=$(wc -l <"$log"); }

said 20 "Screen reader on" || fail "Orca did not start"

QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$app" &
apid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Slotwise  V 1\.5 $' | head -n 1)
[ -n "$wid" ] || fail "the window did not appear"
step
xdotool windowfocus --sync "$wid"
said 10 "Slotwise" || fail "Orca did not hear the window become active"
sleep 0.5

key() { step; xdotool key --clearmodifiers "$@"; }
type_in() { xdotool type --delay 20 "$1"; }
# expect WHAT PATTERN: the words of a step, or the test fails naming it.
# Orca 43 (Debian 12) says "push button" where Orca 48 (Debian 13) says
# "button", and Orca 48 reads a table's first row where 43 first names the
# table; it speaks a button's name without its description.
expect() {
    if said 10 "$2"; then
        echo "PASS: $1: $(tail -n +"$((mark + 1))" "$log" | grep -a "SPEECH OUTPUT" | grep -aE "$2" | head -n 1 |
            sed "s/.*SPEECH OUTPUT: //; s/{'established.*//")"
    else
        fail "$1: Orca never said /$2/"
    fi
}

# Add a subject by keys alone, Ok pressed with Return.
year=$(($(date +%Y) + 1))
for t in CS101 3 15 06 $year 09 00 11 00; do type_in "$t"; xdotool key Tab; done
expect "Tab to Ok" "Ok (push )?button"
key Return
expect "Return on Ok" "CS101 added to the exam table, row 1"

# The grid: in by F6, a move, Space, Ctrl+Right.
key F6
expect "F6 names the grid" "Week grid"
expect "F6 into the grid" "row S, 8:00 to 9:00, free"
key Right
expect "Right" "row S, 9:00 to 10:00, free"
key space
expect "Space" "CS101 placed, S 9:00 to 10:00"
key ctrl+Right
expect "Ctrl+Right" "boundary moved 1 step right"
key Down
expect "Down" "row U, 8:00 to 9:30, free"
key Up
expect "Up comes back" "row S, 9:00 to 10:00, CS101|'CS101 (push )?button"

# On to the exam table, through its cells, and back to Ok.
key F6
expect "F6 to the exam table" "table with 6 rows 4 columns|'15/06/$year\\.'"
key Right
expect "Right in the table" "Subject column header CS101"
key Down
expect "Down to an empty row" "empty row"
key F6
expect "F6 back" "Ok (push )?button"

# A message box: its text is spoken, and on closing the focus is back where
# it was.
key F6
expect "F6 into the grid again" "row S, 9:00 to 10:00, CS101|'CS101 (push )?button"
key Right
expect "Right to a free slot" "row S, 10:00 to 11:00, free"
key Delete
expect "Delete on a free slot" "No Subject to Remove"
key Return
# With no window manager on the display, the window is made active again as
# one would, once the box has gone.
i=0
while [ $i -lt 50 ] && xdotool search --onlyvisible --name '^Slotwise$' >/dev/null 2>&1; do sleep 0.1; i=$((i + 1)); done
xdotool windowfocus --sync "$wid"
expect "the box closed" "row S, 10:00 to 11:00, free"
echo "PASS: Orca spoke every step"
