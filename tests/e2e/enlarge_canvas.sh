#!/usr/bin/env bash
# Canvas enlargement by mouse: a 320 x 240 pattern design opened from the
# command line, the EnlargeCanvas hot key (Ctrl+E), a move that shows the size
# a click would give, and the click at the design's point (200, 150), which
# sets the canvas's corner there; Ctrl+S saves it, and the saved file holds a
# 200 x 150 design with the pattern's pixels.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot() {
  xwd -root -silent >"$work/$1.xwd"
  gm convert "$work/$1.xwd" "$work/$1.ppm"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then gm convert "$work/$1.xwd" "$DRAPESMITH_SCREENSHOT_DIR/enlarge-$1.png"; fi
}
shot opened
# The design's pixel (0, 0) is (0, 0, 160) beside the black diagonal's start.
read -r ox oy < <(python3 - "$work/opened.ppm" <<'PY'
import sys
import ppm
w, h, pixels = ppm.read(sys.argv[1])
for y in range(h):
    for x in range(1, w):
        if pixels[3 * (y * w + x):3 * (y * w + x) + 3] == bytes((0, 0, 160)):
            print(x - 1, y)
            sys.exit(0)
sys.exit(1)
PY
) || { echo "the design was not found"; exit 1; }

main_key ctrl+e
xdotool mousemove $((ox + 190)) $((oy + 140))
sleep 0.5
xdotool mousemove $((ox + 200)) $((oy + 150))
sleep 1
shot pending
xdotool click 1
sleep 1.5
shot enlarged
main_key ctrl+s
sleep 2
size=$("$tool" same "$design" "$design" | head -n1)
echo "saved design: $size"
[ "$size" = "200x150x24 and 200x150x24" ] || { echo "the canvas did not take the clicked corner"; cat "$work/app.log"; exit 1; }
echo "the EnlargeCanvas key and a click set the canvas's corner, and the saved design has that size"
