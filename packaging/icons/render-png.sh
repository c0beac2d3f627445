#!/bin/sh
# Renders slotwise.svg into the 32 x 32 window icon with a fixed palette of
# 15 colours and one transparent entry (needs rsvg-convert and ImageMagick).
set -eu
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rsvg-convert -w 32 -h 32 slotwise.svg -o "$tmp/raw.png"
# The drawing's own colours plus the few blends its round edges need.
convert -size 1x1 xc:none \
    xc:'#2e3436' xc:'#fdfdf8' xc:'#3465a4' xc:'#555753' xc:'#d3d7cf' \
    xc:'#f57900' xc:'#73d216' xc:'#cc0000' xc:'#ffffff' xc:'#888a85' \
    xc:'#a40000' xc:'#babdb6' xc:'#ef2929' xc:'#f2a5a5' xc:'#7a3030' \
    +append "$tmp/palette.png"
convert "$tmp/raw.png" -channel A -threshold 50% +channel -dither None \
    -remap "$tmp/palette.png" -strip PNG8:slotwise-32.png
