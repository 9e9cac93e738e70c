#!/usr/bin/env bash
# The pictures as render_icon makes them for both builds: each display scale at the picture's
# own size times the scale, rounded, and the Windows .ico holding the icon at 16, 32, 48 and
# 256 px, pixel for pixel the same as the icon rendered straight to PNG at each size.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
render=$1
resources=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

# morning.svg is 49 x 25: scales round to the nearest pixel, halves up.
"$render" "$resources/morning.svg" 100% "$work/100.png" 125% "$work/125.png" 150% "$work/150.png" \
    200% "$work/200.png"
for expected in 100:49x25 125:61x31 150:74x38 200:98x50; do
    got=$(identify -format '%wx%h' "$work/${expected%%:*}.png")
    [ "$got" = "${expected#*:}" ] || { echo "${expected%%:*} %: $got, not ${expected#*:}"; exit 1; }
done

"$render" "$resources/icon.svg" 16,32,48,256 "$work/tarnivel.ico" 16 "$work/16.png" 32 "$work/32.png" \
    48 "$work/48.png" 256 "$work/256.png"
sizes=$(identify -format '%w,' "$work/tarnivel.ico")
[ "$sizes" = "16,32,48,256," ] || { echo "the icon file holds sizes $sizes"; exit 1; }
index=0
for size in 16 32 48 256; do
    differing=$(compare -metric AE "$work/tarnivel.ico[$index]" "$work/$size.png" null: 2>&1 || true)
    [ "$differing" = 0 ] || { echo "the icon at $size px differs in $differing pixels"; exit 1; }
    index=$((index + 1))
done
echo "pictures and icon file as expected"
