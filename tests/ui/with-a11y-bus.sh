#!/bin/sh
# Runs a command with an accessibility bus on the session bus it is given
# (the caller runs inside dbus-run-session), so that Qt's bridge is active and
# sends its events; stops the bus launcher afterwards.
set -u
case "${DBUS_SESSION_BUS_ADDRESS:-disabled:}" in
    disabled:*) echo "with-a11y-bus: run me inside dbus-run-session" >&2; exit 1 ;;
esac
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
trap 'kill "$launcher" 2>/dev/null; wait "$launcher" 2>/dev/null' EXIT INT TERM
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
