#!/bin/sh
# Types into the field harness with real X key and mouse events (xdotool) and
# compares what the fields hold afterwards. Runs under its own Xvfb.
# Usage: x11_field_typing.sh HARNESS
set -u
harness="$1"
for tool in xdotool xclip; do
    command -v "$tool" >/dev/null 2>&1 || { echo "x11_field_typing: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/slotwise-typing.XXXXXX")
pids=""
cleanup() {
    for pid in $pids; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
status=0

# Offer a text on an X selection; xclip stays in the foreground until killed.
offer() { # selection text
    printf '%s' "$2" >"$work/$1.txt"
    xclip -quiet -selection "$1" -i "$work/$1.txt" >/dev/null 2>&1 &
    pids="$pids $!"
    tries=0
    until [ "$(xclip -o -selection "$1" 2>/dev/null)" = "$2" ]; do
        tries=$((tries + 1))
        [ "$tries" -gt 50 ] && { echo "x11_field_typing: could not set the $1 selection" >&2; exit 1; }
        sleep 0.1
    done
}

start_harness() { # output-file [--no-guard]
    out="$1"
    shift
    "$harness" "$@" >"$out" 2>"$out.err" &
    harness_pid=$!
    pids="$pids $harness_pid"
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Slotwise field harness$' | head -n 1)
    [ -n "$wid" ] || { echo "x11_field_typing: the harness window did not appear" >&2; cat "$out.err" >&2; exit 1; }
    xdotool windowfocus --sync "$wid"
}

finish_harness() { # expected-file output-file label
    xdotool key F12
    tries=0
    while kill -0 "$harness_pid" 2>/dev/null; do
        tries=$((tries + 1))
        [ "$tries" -gt 100 ] && { echo "x11_field_typing: the harness did not end" >&2; exit 1; }
        sleep 0.1
    done
    if diff -u "$1" "$2"; then
        echo "x11_field_typing: $3 ok"
    else
        echo "x11_field_typing: $3 FAILED" >&2
        status=1
    fi
}

# Field k stands at y = 10 + 30 (k - 1) in the harness; x = 60 is inside it.
middle_click() { # field-number
    xdotool mousemove --window "$wid" 60 $((22 + 30 * ($1 - 1))) click 2
}

offer clipboard 21
offer primary 07
k="xdotool key --delay 30"

# Guarded: typing follows the rules, every paste route does nothing.
start_harness "$work/guarded.out"
$k c s shift+1 a 1 0 1 2 Tab                   # Text1: Shift+1 latches X = 5, 'a' refused
$k 1 x 2 3 Tab                                 # Text3: x stripped, 3 refused at the cap
$k ctrl+v shift+Insert ctrl+shift+Insert       # Text2: three paste keys do nothing
$k --clearmodifiers KP_1 KP_5 Tab              # Text2: keypad digits
middle_click 9                                 # Text9: the primary selection is not pasted
$k 9 Tab
$k 2 0 3 1 BackSpace BackSpace BackSpace BackSpace 2 0 3 0 Tab  # Text10: 2031 emptied
$k shift+1 1 2 Tab 3 0 Tab 1 4 Tab 4 5 Tab     # Text4, Text7, Text5, Text8
$k c s
$k --clearmodifiers KP_1 KP_0 KP_1             # Text6 by keypad: m = 5
cat >"$work/guarded.expected" <<'END'
Text1=CS101
Text2=15
Text3=12
Text4=12
Text5=14
Text6=CS101
Text7=30
Text8=45
Text9=9
Text10=2030
n=1 X=5 p=1 m=5 c=1 d=1
END
finish_harness "$work/guarded.expected" "$work/guarded.out" "guarded fields"

# Unguarded: the same paste routes do paste, so the run above proves the guard.
start_harness "$work/open.out" --no-guard
$k Tab Tab ctrl+v Tab                          # Text2 from the clipboard
middle_click 9                                 # Text9 from the primary selection
$k Tab ctrl+shift+Insert Tab                   # Text10 from the primary selection
$k shift+Insert                                # Text4 from the clipboard
cat >"$work/open.expected" <<'END'
Text1=
Text2=21
Text3=
Text4=21
Text5=
Text6=
Text7=
Text8=
Text9=07
Text10=07
n=0 X=0 p=0 m=0 c=0 d=0
END
finish_harness "$work/open.expected" "$work/open.out" "unguarded fields"

exit "$status"
