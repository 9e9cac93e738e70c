#!/usr/bin/env bash
# The pictures of the Windows build as render_icon makes them: each display scale at the
# picture's own size times the scale, and the .ico holding the icon at 16, 32, 48 and 256 px,
# pixel for pixel the same as the icon rendered straight to PNG at each size.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
render=$1
resources=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

# morning.svg is 56 x 39: scales round to the nearest pixel.
"$render" "$resources/morning.svg" 100% "$work/100.png" 125% "$work/125.png" 150% "$work/150.png" \
    200% "$work/200.png"
for expected in 100:56x39 125:70x49 150:84x59 200:112x78; do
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
