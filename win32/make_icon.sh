#!/usr/bin/env bash
# make_icon.sh SVG ICO: the Windows icon of the program, from the icon the
# Linux package ships: the sizes Explorer, the taskbar and the caption ask
# for, each drawn from the SVG rather than shrunk from a large one.
set -euo pipefail
svg=$1
ico=$2
pngs=$(mktemp -d)
trap 'rm -rf "$pngs"' EXIT
for size in 16 24 32 48 64 256; do
    rsvg-convert --width "$size" --height "$size" --format png --output "$pngs/$size.png" "$svg"
done
icotool --create --output "$ico" "$pngs"/16.png "$pngs"/24.png "$pngs"/32.png "$pngs"/48.png "$pngs"/64.png \
    --raw="$pngs"/256.png
