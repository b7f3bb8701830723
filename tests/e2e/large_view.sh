#!/usr/bin/env bash
# A full-colour design larger than the window, opened from the command line:
# its view is composed in bands on several threads. The design window must
# show the design pixel for pixel over a rectangle of many bands, before and
# after the view is scrolled with the mouse wheel.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_made_session "$app" "$tool" makelarge large.tfc
pause 2

# The largest rectangle, at most 640 pixels wide, from the first design pixel
# on show over which every screen pixel is the design's own; prints "x0 y0 width height" in design pixels and the screen
# place of its top left.
shown_rect() {  # shot
  python3 - "$work/$1.ppm" <<'PY'
import sys
import ppm
w, h, px = ppm.read(sys.argv[1])
def design(sx, sy):
    i = 3 * (sy * w + sx)
    r, g, b = px[i], px[i + 1], px[i + 2]
    if b < 64 or b >= 64 + 6 * 8: return None
    bx, by = (b - 64) // 8, (b - 64) % 8
    return bx * 256 + r, by * 256 + g
# The top-left design pixel on show: a screen pixel whose right and lower
# neighbours are the design's next pixels.
for sy in range(h - 1):
    for sx in range(w - 1):
        d = design(sx, sy)
        if d and design(sx + 1, sy) == (d[0] + 1, d[1]) and design(sx, sy + 1) == (d[0], d[1] + 1):
            break
    else:
        continue
    break
else:
    sys.exit('no design pixel on show')
dx, dy = d
width = 0
# At most 640 columns: the tool windows float over the view's right part.
while width < 640 and sx + width < w and design(sx + width, sy) == (dx + width, dy): width += 1
height = 0
while sy + height < h and all(design(sx + x, sy + height) == (dx + x, dy + height) for x in range(width)):
    height += 1
print(dx, dy, width, height, sx, sy)
PY
}

check_view() {  # shot
  main_shot large "$1"
  read -r dx dy width height sx sy < <(shown_rect "$1") || { echo "$1: the design window shows no design pixels"; exit 1; }
  echo "$1: design pixels ($dx, $dy) to ($((dx + width)), $((dy + height))) shown exactly"
  # More than 512 x 512 pixels on show, so that several threads composed it,
  # every one of them the design's own.
  if [ "$width" -lt 600 ] || [ "$height" -lt 520 ]; then
    echo "$1: only $width x $height design pixels shown as they are"; exit 1
  fi
}

check_view opened
[ "$dx" -eq 0 ] && [ "$dy" -eq 0 ] || { echo "opened: the view does not start at the design's corner"; exit 1; }
xdotool mousemove $((sx + 300)) $((sy + 300)); pause 0.3
for _ in 1 2 3; do xdotool click 5; pause 0.5; done
# The mouse off the design, so that the pen's cursor is not drawn over it.
xdotool mousemove $((sx + 300)) $((sy - 10)); pause 1
check_view scrolled
if [ "$dy" -eq 0 ]; then echo "the wheel did not move the view"; exit 1; fi
end_session
