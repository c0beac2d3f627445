#!/bin/sh
# Renders the icon's PNG sizes for the hicolor theme and the window (needs
# rsvg-convert and ImageMagick); the PNGs are committed, so building needs
# neither.
# - 16, 22 and 24: each from the drawing made for that size on its own pixel
#   grid, with every pixel opaque or clear, so that nothing blurs.
# - 32: from slotwise.svg with a fixed palette of 15 colours and one
#   transparent entry.
# - 48 to 256: from slotwise.svg as it scales.
set -eu
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for size in 16 22 24; do
    rsvg-convert -w $size -h $size slotwise-$size.svg -o "$tmp/raw.png"
    convert "$tmp/raw.png" -channel A -threshold 50% +channel -strip PNG32:slotwise-$size.png
done
rsvg-convert -w 32 -h 32 slotwise.svg -o "$tmp/raw.png"
# The drawing's own colours plus the few blends its round edges need.
convert -size 1x1 xc:none \
    xc:'#2e3436' xc:'#fdfdf8' xc:'#3465a4' xc:'#555753' xc:'#d3d7cf' \
    xc:'#f57900' xc:'#73d216' xc:'#cc0000' xc:'#ffffff' xc:'#888a85' \
    xc:'#a40000' xc:'#babdb6' xc:'#ef2929' xc:'#f2a5a5' xc:'#7a3030' \
    +append "$tmp/palette.png"
convert "$tmp/raw.png" -channel A -threshold 50% +channel -dither None \
    -remap "$tmp/palette.png" -strip PNG8:slotwise-32.png
for size in 48 64 128 256; do
    rsvg-convert -w $size -h $size slotwise.svg -o "$tmp/raw.png"
    convert "$tmp/raw.png" -strip PNG32:slotwise-$size.png
done
