#!/usr/bin/env bash
# Makes the start-up picture data/Bin/drapesmith/splash.bmp: a woven panel with
# the program's name on the see-through colour rgb(217,217,217).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out="$here/data/Bin/drapesmith/splash.bmp"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
small=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
mkdir -p "$(dirname "$out")"
draw=()
# Warp threads, then weft threads in a plain weave of two colours.
for x in $(seq 40 12 470); do
  draw+=(-fill 'rgb(46,74,98)' -draw "rectangle $x,40 $((x + 7)),330")
done
for y in $(seq 46 12 326); do
  draw+=(-fill 'rgb(186,120,64)' -draw "rectangle 40,$y 477,$((y + 5))")
done
gm convert -size 518x412 'xc:rgb(217,217,217)' \
  -fill 'rgb(36,52,70)' -draw 'roundrectangle 30,30 487,382 18,18' \
  "${draw[@]}" \
  -fill 'rgb(36,52,70)' -draw 'rectangle 30,270 487,360' \
  -fill 'rgb(250,246,238)' -font "$font" -pointsize 40 -draw "text 60,330 'Drapesmith'" \
  -font "$small" -pointsize 16 -draw "text 62,362 'Version 4.0'" \
  -type TrueColor "BMP3:$out"
echo "$out"
