#!/bin/sh
# Installs the Debian packages that building, running and testing need.
# As root it runs apt-get; otherwise it prints the one line to run and stops.
set -eu
PACKAGES="cmake make g++ desktop-file-utils appstream dpkg-dev qt6-base-dev libgl-dev libx11-dev xvfb xauth xdotool xclip x11-utils imagemagick \
cups-daemon cups-client cups-core-drivers poppler-utils fonts-dejavu-core dbus-bin dbus-daemon at-spi2-core"
# "scripts/deps.sh fuzz" adds clang and its fuzzer runtime for the fuzz targets.
if [ "${1:-}" = fuzz ]; then
    PACKAGES="$PACKAGES clang-14 libclang-rt-14-dev"
fi
missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
    echo "Installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing
else
    echo "Missing packages. Run:"
    echo "  sudo apt-get install --no-install-recommends$missing"
    exit 1
fi
