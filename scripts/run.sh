#!/bin/sh
# Starts the built program, or says in one line why it cannot.
bin="${1:-build/slotwise}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "slotwise: no display found (DISPLAY is not set); run it from a desktop session." >&2
    exit 1
fi
exec "$bin"
