#!/bin/sh
# scripts/run.sh on a Wayland desktop: where Qt would need its Wayland plugin
# and the package qt6-wayland is not installed, it says so in one line naming
# the package and does not start the program; otherwise it starts it.
# A dpkg database of its own (DPKG_ADMINDIR) stands for a system without the
# package, and a socket of no compositor the Wayland display (run.sh checks
# only that the socket is there).
#   check-run-wayland.sh SOURCE_DIR UNIXLISTEN
set -eu
src=$1
unixlisten=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/slotwise-runwl.XXXXXX")
listener=""
trap '[ -n "$listener" ] && kill "$listener"; rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
"$unixlisten" "$work/runtime/wayland-slotwise-test" &
listener=$!
i=0
until [ -S "$work/runtime/wayland-slotwise-test" ]; do
    i=$((i + 1)); [ $i -gt 100 ] && fail "no socket for the Wayland display"
    sleep 0.05
done
mkdir "$work/nodb"
: >"$work/nodb/status"
printf '#!/bin/sh\necho started >"%s/started"\n' "$work" >"$work/program"
chmod +x "$work/program"
dpkg-query -W -f='${db:Status-Abbrev}' qt6-wayland 2>/dev/null | grep -q '^ii' ||
    fail "qt6-wayland is not installed here (scripts/deps.sh run installs it)"

# case: expected outcome, DISPLAY, QT_QPA_PLATFORM, dpkg database
while IFS='|' read -r name expect display platform db; do
    rm -f "$work/started"
    set -- env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=wayland-slotwise-test
    [ -n "$display" ] && set -- "$@" DISPLAY="$display"
    [ -n "$platform" ] && set -- "$@" QT_QPA_PLATFORM="$platform"
    [ "$db" = none ] && set -- "$@" DPKG_ADMINDIR="$work/nodb"
    status=0
    "$@" sh "$src/scripts/run.sh" "$work/program" >"$work/out" 2>&1 || status=$?
    case $expect in
    refused)
        [ $status -ne 0 ] || fail "$name: run.sh succeeded"
        [ ! -e "$work/started" ] || fail "$name: the program was started"
        [ "$(wc -l <"$work/out")" -eq 1 ] || { cat "$work/out" >&2; fail "$name: not one line"; }
        grep -q 'install the package qt6-wayland' "$work/out" || { cat "$work/out" >&2; fail "$name: the line does not name qt6-wayland"; }
        ;;
    started)
        [ $status -eq 0 ] || { cat "$work/out" >&2; fail "$name: run.sh failed ($status)"; }
        [ -e "$work/started" ] || fail "$name: the program was not started"
        [ ! -s "$work/out" ] || { cat "$work/out" >&2; fail "$name: run.sh printed something"; }
        ;;
    esac
    echo "ok: $name"
done <<'CASES'
wayland only, no plugin package|refused|||none
wayland platform asked for, no plugin package|refused||wayland|none
wayland-egl platform asked for, no plugin package|refused||wayland-egl|none
X display too, no plugin package: Qt falls back to X|started|:99||none
xcb asked for, no plugin package|started||xcb|none
wayland only, plugin package installed|started|||system
CASES
