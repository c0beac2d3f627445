#!/bin/sh
# Prints the one command line with which this user runs COMMAND as root:
# COMMAND itself for root; with sudo where it is set up for the user
# (installed, and the user in the group that Debian's sudoers lets run any
# command: sudo, or admin or wheel where a system uses those); otherwise with
# su -c, which asks for root's password. It asks sudo nothing, so nothing is
# logged or mailed.
#   scripts/root-command.sh COMMAND
set -eu
if [ "$(id -u)" -eq 0 ]; then
    echo "$*"
elif command -v sudo >/dev/null 2>&1 && id -nG 2>/dev/null | tr ' ' '\n' | grep -qx -e sudo -e admin -e wheel; then
    echo "sudo sh -c '$*'"
else
    echo "su -c '$*'"
fi
