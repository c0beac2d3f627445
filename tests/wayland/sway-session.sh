#!/bin/sh
# Runs a command as a client of a private sway compositor, which draws the
# title bars of the windows that ask for it (server-side decorations), and
# stops the compositor afterwards; the command's exit status is returned.
# sway runs headless (WLR_BACKENDS=headless, its software renderer, no input
# devices) with one 1280x1024 output, in a runtime directory of its own; it
# refuses to run as root, so for root it runs as the user nobody. The command
# gets WAYLAND_DISPLAY (the socket's whole path), a runtime directory of its
# own, QT_QPA_PLATFORM=wayland and no DISPLAY; grim takes screenshots of that
# output. SWAY_SIZE=WxH gives the output another size.
#   sway-session.sh COMMAND...
set -u
command -v sway >/dev/null 2>&1 || { echo "sway-session: sway is not installed" >&2; exit 1; }
base=$(mktemp -d "${TMPDIR:-/tmp}/slotwise-sway.XXXXXX") || exit 1
chmod 755 "$base"
mkdir "$base/run" "$base/home" "$base/client"
chmod 700 "$base/client"
as=
if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$base/run" "$base/home"
    as="setpriv --reuid=nobody --regid=nogroup --clear-groups"
fi
chmod 700 "$base/run"
cat >"$base/config" <<'CONF'
output HEADLESS-1 resolution SIZE background #204060 solid_color
default_floating_border normal
focus_on_window_activation focus
CONF
sed -i "s/ SIZE / ${SWAY_SIZE:-1280x1024} /" "$base/config"
env -i PATH="$PATH" HOME="$base/home" XDG_RUNTIME_DIR="$base/run" \
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 WLR_HEADLESS_OUTPUTS=1 \
    $as sway --config "$base/config" >"$base/sway.log" 2>&1 &
spid=$!
cleanup() {
    kill "$spid" 2>/dev/null
    wait "$spid" 2>/dev/null
    rm -rf "$base"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
i=0
until ls "$base/run"/wayland-* >/dev/null 2>&1; do
    i=$((i + 1))
    if [ $i -gt 100 ] || ! kill -0 "$spid" 2>/dev/null; then
        cat "$base/sway.log" >&2
        echo "sway-session: sway did not start" >&2
        exit 1
    fi
    sleep 0.1
done
# The client's runtime directory is its own (Qt warns about one another user
# owns); it reaches the socket by its whole path.
socket=$(ls "$base/run"/wayland-* | grep -v '\.lock$' | head -n 1)
XDG_RUNTIME_DIR=$base/client WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
export XDG_RUNTIME_DIR WAYLAND_DISPLAY QT_QPA_PLATFORM
unset DISPLAY
"$@"
