#!/bin/sh
# Types into the field harness with real X key and mouse events (xdotool) and
# compares what the fields hold afterwards. Runs under its own Xvfb.
# Usage: x11_field_typing.sh HARNESS
set -u
harness="$1"
for tool in xdotool xclip setxkbmap; do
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
click_field() { # field-number [repeat]
    xdotool mousemove --window "$wid" 60 $((22 + 30 * ($1 - 1))) click --repeat "${2:-1}" 1
}
drag_over_field() { # field-number: from the right end of its text to its left edge
    y=$((22 + 30 * ($1 - 1)))
    xdotool mousemove --window "$wid" 105 "$y" mousedown 1 mousemove --window "$wid" 40 "$y" \
        mousemove --window "$wid" 11 "$y" mouseup 1
}

# One case in a fresh harness under a keyboard layout: runs the xdotool steps,
# then every expected line must be among the harness's report.
check_case() { # label layout expected-lines steps
    setxkbmap "$2"
    start_harness "$work/case.out"
    eval "$4"
    xdotool key F12
    tries=0
    while kill -0 "$harness_pid" 2>/dev/null; do
        tries=$((tries + 1))
        [ "$tries" -gt 100 ] && { echo "x11_field_typing: the harness did not end" >&2; exit 1; }
        sleep 0.1
    done
    # A field's line is matched whole, the variables as a run of whole words
    # ("n=1 X=5 p=1").
    sed 's/.*/ & /' "$work/case.out" >"$work/case.words"
    failed=""
    while IFS= read -r line; do
        case "$line" in
        "") continue ;;
        Text*) grep -qxF "$line" "$work/case.out" ;;
        *) grep -qF " $line " "$work/case.words" ;;
        esac || failed="$failed
  expected $line"
    done <<END
$3
END
    if [ -z "$failed" ]; then
        echo "x11_field_typing: $1 ok"
    else
        echo "x11_field_typing: $1 FAILED:$failed" >&2
        sed 's/^/  got /' "$work/case.out" >&2
        status=1
    fi
    setxkbmap us
}

offer clipboard 21
offer primary 07
k="xdotool key --delay 30"

# Guarded: typing follows the rules, every paste route does nothing.
start_harness "$work/guarded.out"
$k c s shift+1 a 1 0 1 2 Tab                   # Text1: the latch opens at Shift+1's release, 'a' gets in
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
Text1=CSA101
Text2=15
Text3=12
Text4=12
Text5=14
Text6=CS101
Text7=30
Text8=45
Text9=9
Text10=2030
n=1 X=6 p=1 m=5 c=1 d=1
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

# The cases below select and cut text, which takes the selections offered above.
# Shift+1 is the digit key 1 on a US keyboard: it latches while it is held.
check_case "US Shift+1 held latches" us "n=1 X=5 p=1" \
    '$k c s; xdotool keydown shift keydown 1 key F12 keyup 1 keyup shift'

# A name typed over a selected name is the name typed, however it was selected.
typed_over="Text1=MATH101
n=1 X=7 p=1"
check_case "MATH101 over CS101 selected by Shift+Home" us "$typed_over" \
    '$k c s 1 0 1 shift+Home m a t h 1 0 1'
check_case "MATH101 over CS101 selected by a double click" us "$typed_over" \
    '$k c s 1 0 1; click_field 1 2; $k m a t h 1 0 1'
check_case "MATH101 over CS101 selected by a mouse drag" us "$typed_over" \
    '$k c s 1 0 1; drag_over_field 1; $k m a t h 1 0 1'
check_case "MATH101 over CS101 selected by Tab into the field" us "$typed_over" \
    '$k c s 1 0 1 Tab shift+Tab m a t h 1 0 1'
check_case "MATH101 after CS101 was deleted through a selection" us "$typed_over" \
    '$k c s 1 0 1; click_field 1 2; $k Delete m a t h 1 0 1'
check_case "MATH101 after CS101 was cut by the context menu" us "$typed_over" \
    '$k c s 1 0 1; click_field 1 2; xdotool click 3; sleep 0.3; $k t; sleep 0.2; $k m a t h 1 0 1'
check_case "Text6: MATH101 over CS101 selected by a double click" us "Text6=MATH101
m=7 c=1 d=1" \
    'click_field 6; $k c s 1 0 1; click_field 6 2; $k m a t h 1 0 1'

# Other layouts: a whole entry can be typed, and "!" is no digit key. On
# AZERTY the digits need Shift (xdotool adds it) and "!" has a key of its own.
layout_entry='$k c s 1 0 1 Tab 1 2 Tab 1 5 Tab 9 Tab 2 0 3 0 Tab 1 2 Tab 3 0 Tab 1 4 Tab 4 5'
layout_expected="Text1=CS101
Text3=12
Text2=15
Text9=9
Text10=2030
Text4=12
Text7=30
Text5=14
Text8=45
n=1 X=5 p=1 m=0 c=0 d=0"
for layout in fr de; do
    check_case "$layout: a whole entry" "$layout" "$layout_expected" "$layout_entry"
    check_case "$layout: letters after !" "$layout" "Text1=CSA101
n=1 X=6 p=1" '$k c s exclam a 1 0 1'
done
check_case "fr: ! held leaves the latch open" fr "n=0 X=0 p=0" \
    '$k c s; xdotool keydown exclam key F12 keyup exclam'
check_case "fr: a letter typed while ! is held" fr "Text1=CSA101
n=1 X=6 p=1" '$k c s; xdotool keydown exclam key a keyup exclam; $k 1 0 1'
check_case "fr: the top row unshifted latches while held" fr "n=1 X=5 p=1" \
    '$k c s; xdotool keydown ampersand key F12 keyup ampersand'

# Key rollover: a key still down when Tab moves the focus, or when another
# field is clicked, is released in the next field. The field it was typed
# into runs its release step when the focus leaves.
#   field  keys typed  key released after Tab  text once the focus has left
while read -r field keys held left; do
    [ "$left" = "-" ] && left=""
    check_case "rollover: Text$field, $keys then $held" us "Text$field=$left" \
        "click_field $field; \$k $(echo "$keys" | tr , ' '); xdotool keydown $held key Tab keyup $held"
done <<'END'
2   3       5         -
9   1       3         -
10  2,0,9   9         -
3   9       9         -
4   2       9         -
8   7       5         -
7   0       a         0
2   1       eacute    1
8   5       quotedbl  5
1   c,s     e         CSE
1   c,s,1,0 1         CS101
6   c,s     space     CS
END
check_case "rollover: Text8, 7 then 5 held while Text5 is clicked" us "Text8=" \
    'click_field 8; $k 7; xdotool keydown 5; click_field 5; xdotool keyup 5'
check_case "rollover: Text7, 0 then a held while Text1 is clicked" us "Text7=0" \
    'click_field 7; $k 0; xdotool keydown a; click_field 1; xdotool keyup a'


exit "$status"
