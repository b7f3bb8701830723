#!/usr/bin/env bash
# The text tool's other layouts in the real program under Xvfb, on the
# full-colour pattern design, the tool started from the palette's pop-up
# with a settings file per layout (sizes in pixels) and ended by starting
# the spread fill:
#  - circle (Normal): a click on the circle above the centre, one on the
#    centre, "ABC" typed and kept with Return: the letters run clockwise
#    over the top of the circle;
#  - tunnel (Fix Size): the edit box's "Warpin" laid between the guides of
#    two clicks, Return runs it and Return keeps it;
#  - curve (Fix Size): start, end and bend clicked; the text follows the
#    bent segment at once and Return keeps it.
# The saved design must hold each text in its place and the pattern elsewhere.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"

start_pattern_session "$app" "$tool"
settings="$XDG_DATA_HOME/Ashgrove/Drapesmith4.0/Drapesmith"
mkdir -p "$settings"

shot() {
  screen_shot "$work/$1.png"
  gm convert "$work/$1.png" "$work/$1.ppm"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/text-paths-$1.png"; fi
}
found=""
for _ in $(seq 15); do
  shot opened
  if read -r ox oy < <(find_pattern_origin opened) && read -r bar_x bar_y < <(find_colour opened 308CC6 700 0 1280 1024); then
    found=1
    break
  fi
  sleep 1
done
[ -n "$found" ] || { echo "the design or the palette was not found"; cat "$work/app.log"; exit 1; }
echo "the design's top left is at $ox,$oy, the palette's caption at $bar_x,$bar_y"

# Entries of the palette's pop-up by their place below its top: Text 412
# pixels down, Spread Fill 234 (the tools' own entries are added at its end).
palette_entry() {  # pixels below the top
  xdotool mousemove $((ox + 150)) $((oy + 120)) click 3; sleep 1.5
  xdotool mousemove $((ox + 190)) $((oy + 120 + $1)); sleep 0.5
  xdotool click 1; sleep 1.5
}
design_click() { xdotool mousemove $((ox + $1)) $((oy + $2)); sleep 0.3; xdotool click 1; sleep 0.8; }
# The tool windows open below the palette: the text tool's shows its size
# type box at the same place as the settings' size type (rows of its grid).
tool_area() {  # shot: a hash of the tool window's area below the palette
  python3 - "$work/$1.ppm" "$bar_x" "$bar_y" <<'PY'
import hashlib
import sys
import ppm
w, h, pixels = ppm.read(sys.argv[1])
x0, y0 = int(sys.argv[2]), int(sys.argv[3]) + 80
print(hashlib.md5(b''.join(pixels[3 * (y * w + x0):3 * (y * w + x0 + 180)] for y in range(y0, y0 + 180))).hexdigest())
PY
}
text_with() {  # shape size-type: the tool started with these settings
  printf '[Font]\nUnit=Dot\nSize=30\nInterval=2\nShape=%s\nSizeType=%s\n' "$1" "$2" >"$settings/Text.ini"
  shot before
  local was now
  was=$(tool_area before)
  for _ in 1 2 3; do
    palette_entry 412
    for _ in $(seq 10); do
      shot started
      now=$(tool_area started)
      [ "$now" != "$was" ] && sleep 1 && return 0
      sleep 0.5
    done
    xdotool key Escape Escape
  done
  echo "the text tool did not start"
  cat "$work/app.log"
  exit 1
}

text_with 2 0
design_click 160 40
design_click 160 120
xdotool type --delay 120 "ABC"; sleep 0.5
xdotool key Return; sleep 1
shot circle
palette_entry 234

text_with 3 1
design_click 40 225
design_click 280 225
shot guides
xdotool key Return; sleep 1.5
xdotool key Return; sleep 1
shot tunnel
palette_entry 234

text_with 4 1
design_click 20 170
design_click 140 170
design_click 80 130
xdotool key Return; sleep 1
shot curve
palette_entry 234

copy="$work/paths.tfc"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
"$tool" row "$copy" 0 240 >"$work/rows.txt"
python3 - "$work/rows.txt" <<'PY'
import math
import sys
rows = [line.split() for line in open(sys.argv[1])]
pattern = lambda x, y: '%02x%02x%02x' % (x * 255 // 320, y, 160) if x != y else '000000'
changed = {(x, y) for y, row in enumerate(rows) for x, v in enumerate(row) if v != pattern(x, y)}
def part(name, inside, least):
    got = {p for p in changed if inside(*p)}
    if len(got) < least:
        sys.exit(f'{name}: only {len(got)} pixels')
    xs = [x for x, _ in got]
    ys = [y for _, y in got]
    print(f'{name}: {len(got)} pixels in columns {min(xs)}..{max(xs)}, rows {min(ys)}..{max(ys)}')
    return got
# The circle's letters: right of the start, on the ring about (160, 120)
# from inside the radius by the descent to outside it by a letter's height.
circle = part('circle', lambda x, y: x >= 155 and y < 190, 100)
if any(not 70 <= math.hypot(x - 160, y - 120) <= 115 for x, y in circle):
    sys.exit('the circle text leaves its ring')
# The tunnel's letters: between the guides at rows 195 and 225.
tunnel = part('tunnel', lambda x, y: y >= 190, 100)
if min(y for _, y in tunnel) < 195 or max(y for _, y in tunnel) > 225:
    sys.exit('the tunnel text leaves the band between its guides')
# The curve's letters: along the bent segment from (20, 170) to (140, 170) through (80, 130).
curve = part('curve', lambda x, y: x < 155 and y < 190, 50)
# (a leaning first letter reaches a little left of the start)
if min(x for x, _ in curve) < 0 or min(y for _, y in curve) < 95 or max(y for _, y in curve) > 175:
    sys.exit('the curve text leaves its segment')
rest = changed - circle - tunnel - curve
if rest:
    sys.exit(f'{len(rest)} pixels changed elsewhere, e.g. {sorted(rest)[:3]}')
print('each text lies in its place')
PY
