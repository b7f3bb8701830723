#!/usr/bin/env bash
# The navigator's picture is the design: a 320 x 240 full-colour pattern opened
# from the command line, View > Full View. The navigator's image (at 4, 4 of its
# window) must show the whole design reduced by a whole factor, pixel for pixel
# the design's pixel at that place; then a new 256-colour canvas (Ctrl+N, OK)
# must show in the navigator as its white background, not a blank panel.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

grab_navigator() {
  xwd -id "$nav" -silent | gm convert - "$work/$1.ppm"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then gm convert "$work/$1.ppm" "$DRAPESMITH_SCREENSHOT_DIR/navigator-$1.png"; fi
}

open_from_menu "Full View" alt+v u
nav=$opened
sleep 1
grab_navigator opened
python3 - "$work/opened.ppm" <<'PY'
import sys
import ppm
w, h, pixels = ppm.read(sys.argv[1])
at = lambda x, y: tuple(pixels[3 * (y * w + x):3 * (y * w + x) + 3])

def design(x, y):  # design_file_tool's pattern
    return (0, 0, 0) if x == y else (x * 255 // 320, y, 160)

def close(a, b):
    return all(abs(p - q) <= 24 for p, q in zip(a, b))

# The navigator shows the design reduced by a whole factor f from (4, 4): its
# pixel (x, y) stands for the design's pixel (x * f, y * f). The frame of the
# view and the diagonal are a few pixels, so nine in ten must agree.
best = (0.0, 0)
for f in range(1, 17):
    fw, fh = 320 // f, 240 // f
    if fw + 4 > w or fh + 4 > h:
        continue
    points = [(x, y) for x in range(1, fw - 1, 2) for y in range(1, fh - 1, 2)]
    good = sum(close(at(4 + x, 4 + y), design(x * 320 // fw, y * 240 // fh)) for x, y in points)
    best = max(best, (good / len(points), f))
share, f = best
print(f'navigator picture: best factor {f}, {share:.1%} of its pixels are the design')
if share < 0.9:
    sys.exit('the navigator does not show the design')
PY

# A new 256-colour canvas becomes the active design: the navigator shows it.
main_key ctrl+n
dialog=$(wait_window "New Canvas")
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
key Return
sleep 1.5
grab_navigator fresh
python3 - "$work/fresh.ppm" <<'PY'
import sys
import ppm
w, h, pixels = ppm.read(sys.argv[1])
at = lambda x, y: tuple(pixels[3 * (y * w + x):3 * (y * w + x) + 3])
# The picture stands at (4, 4); its inside (past the view frame) is white.
white = sum(at(x, y) == (255, 255, 255) for x in range(6, min(w, 60)) for y in range(6, min(h, 40)))
print(f'white pixels of the new canvas in the navigator: {white}')
if white < 0.9 * (min(w, 60) - 6) * (min(h, 40) - 6):
    sys.exit('the navigator does not show the new canvas')
PY

echo "the navigator shows the opened design and the new canvas"
