#!/bin/sh
# Installs the Debian packages a task needs (Debian 12 and 13 alike):
#   scripts/deps.sh run    building and running the program
#   scripts/deps.sh package  the above, plus what building its package needs
#   scripts/deps.sh test   the above, plus what the tests use
#   scripts/deps.sh fuzz   the above, plus clang and its fuzzer runtime
# As root it runs apt-get, waiting for another package manager to finish
# first; otherwise it prints the one command to run as root (with sudo where
# it is set up for the user, else with su -c) and stops.
set -eu
task=${1:-run}

# Building and running: compiler, Qt with its Wayland platform plugin, the
# Wayland client library (the program asks the compositor whether it draws
# title bars), the font library (read ahead at start), a font for the window and the one the print sheet's title asks
# for.
RUN="cmake make g++ pkgconf qt6-base-dev qt6-wayland libwayland-dev libgl-dev libx11-dev libfontconfig-dev fonts-dejavu-core fonts-comic-neue"
# The Debian package: dpkg-shlibdeps for its dependencies, file for cpack's
# scan of the installed files.
PACKAGE="dpkg-dev file"
# The tests: an X server and X tools, two Wayland compositors (weston, which
# leaves title bars to the program, and sway, which draws them) and sway's
# screenshot tool, a private print system, image and PDF tools, the
# accessibility bus, the install and package checks, keyboard layouts, screen
# sizes and X resources (xrandr, xrdb), three window managers that frame
# windows each in their own way (openbox, metacity, xfwm4), the formatting
# check, and Orca with the speech server it speaks through.
TEST="xvfb xauth xdotool xclip x11-utils x11-xkb-utils x11-xserver-utils weston sway grim imagemagick \
openbox metacity xfwm4 \
cups-daemon cups-client cups-core-drivers cups-ipp-utils poppler-utils \
dbus-bin dbus-daemon at-spi2-core orca speech-dispatcher \
desktop-file-utils appstream lintian clang-format-19"
# The distribution's default clang (14 on Debian 12, 19 on Debian 13).
FUZZ="clang libclang-rt-dev"

case $task in
    run) packages=$RUN ;;
    package) packages="$RUN $PACKAGE" ;;
    test) packages="$RUN $PACKAGE $TEST" ;;
    fuzz) packages="$RUN $PACKAGE $TEST $FUZZ" ;;
    *) echo "usage: $0 run|package|test|fuzz" >&2; exit 2 ;;
esac

# One dpkg query for all: names that are not fully installed.
# shellcheck disable=SC2086
installed=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' $packages 2>/dev/null |
    awk '$1 == "ii" { print $2 }')
missing=
for p in $packages; do
    echo "$installed" | grep -qx "$p" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

install="apt-get update && apt-get install -y --no-install-recommends$missing"
if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages:$missing"
    echo "Run this as root, then run make again:"
    echo "  $(sh "$(dirname "$0")/root-command.sh" "$install")"
    exit 1
fi

# Another package manager (automatic updates, a software centre) may hold
# the locks: say so and wait, instead of failing.
LOCKS="/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock"
holder() {
    for f in $LOCKS; do
        [ -e "$f" ] || continue
        ino=$(stat -c %i "$f")
        pid=$(awk -v ino="$ino" '{ n = split($6, a, ":"); if (a[n] == ino) { print $5; exit } }' /proc/locks)
        if [ -n "$pid" ] && [ -r "/proc/$pid/comm" ]; then
            echo "$pid ($(cat "/proc/$pid/comm"))"
            return
        fi
    done
}
waited=0
while h=$(holder) && [ -n "$h" ] && [ $waited -lt 1800 ]; do
    [ $waited -eq 0 ] && echo "Waiting for another package manager to finish: process $h holds the package lock..."
    sleep 2
    waited=$((waited + 2))
done
[ $waited -gt 0 ] && echo "The package lock is free after ${waited} s."

echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
# apt waits too if the lock is taken again between the check and its start;
# without a pty dpkg prints no progress counters.
lock="-o DPkg::Lock::Timeout=600 -o Dpkg::Use-Pty=0"
# shellcheck disable=SC2086
apt-get $lock update -qq
# shellcheck disable=SC2086
apt-get $lock install -y -qq --no-install-recommends $missing
