#!/usr/bin/env bash
# The navigator's Overlap display in the real program under Xvfb, on the
# full-colour pattern design of design_file_tool: a selection is copied, the
# navigator's Overlap button is pressed and its level typed as 100, the copy
# is pasted and placed. Typing the level 50 mixes the placement again at half
# strength, and 0 gives the design back under it: the window shows each mix
# pixel by pixel, and the design saved at the end is the design before the
# placement, every pixel of it.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot() { main_shot overlap_level "$1"; }
shown=""
for _ in $(seq 20); do
  shot opened
  shown=$(find_pattern_origin opened) && break
  sleep 0.5
done
[ -n "$shown" ] || { echo "the opened design was not found"; cat "$work/app.log"; exit 1; }
read -r ox oy <<<"$shown"
eval "$(xdotool getwindowgeometry --shell "$win")"
design_point() { xdotool mousemove --sync $((X + ox + $1)) $((Y + oy + $2)); sleep 0.3; }

# The selection (off the pattern's black diagonal), copied.
x0=100; y0=40; x1=159; y1=79
main_key ctrl+w
sleep 1
design_point $x0 $y0
xdotool click 1; sleep 0.5
design_point $(((x0 + x1) / 2)) $(((y0 + y1) / 2))
design_point $x1 $y1
xdotool click 1; sleep 1
main_key ctrl+c
main_key ctrl+shift+a

# View > Full View; its Overlap button ends the row of the four display modes,
# under the Ruler and Angle buttons, and shows the level's edit under it.
open_navigator
nav_shot() {
  navigator_shot "navigator-$1"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/navigator-$1.png" "$DRAPESMITH_SCREENSHOT_DIR/overlap_level-navigator-$1.png"; fi
}
xdotool mousemove --sync $((NX + NWIDTH - 12)) $((NY + 88)) click 1
sleep 1
nav_shot overlap
# The level in percent: a press selects the edit's text, Enter applies it.
level() {
  xdotool mousemove --sync $((NX + NWIDTH - 20)) $((NY + 113)) click 1
  sleep 0.5
  xdotool key --clearmodifiers ctrl+a
  # The edit refuses a leading 0; emptied, it stands for 0.
  if [ "$1" = 0 ]; then xdotool key BackSpace; else xdotool type --delay 50 "$1"; fi
  xdotool key Return
  sleep 1.5
}
level 100
nav_shot level-100

# Paste and place with the floating image's centre at (200, 150).
main_key ctrl+v
sleep 1
design_point 190 140
design_point 200 150
sleep 0.5
shot floating
xdotool click 1; sleep 1.5
shot placed

# At 1:1 the design window shows each pixel of the design: the placement and
# its mix are checked there, the last state in the saved file.
shown_rect() {  # shot-name level
  python3 - "$work/$1.ppm" "$ox" "$oy" "$x0" "$y0" $((x1 + 1)) $((y1 + 1)) "$2" <<'PY'
import sys
import ppm
w, h, pixels = ppm.read(sys.argv[1])
ox, oy, x0, y0, x1, y1, percent = map(int, sys.argv[2:])
rgb = lambda x, y: (x * 255 // 320, y, 160) if x != y else (0, 0, 0)
sw, sh = x1 - x0, y1 - y0
left, top = 200 - sw // 2, 150 - sh // 2
level = percent * 63 // 100
mix = lambda u, p: tuple((a * (63 - level) + b * level) // 63 for a, b in zip(u, p))
at = lambda x, y: tuple(pixels[3 * ((oy + y) * w + ox + x):3 * ((oy + y) * w + ox + x) + 3])
# The selection's marching outline covers the rectangle's border: its inside is checked.
bad = [(x, y) for y in range(top + 1, top + sh - 1) for x in range(left + 1, left + sw - 1)
       if at(x, y) != mix(rgb(x, y), rgb(x - left + x0, y - top + y0))]
if bad:
    x, y = bad[0]
    sys.exit(f'level {percent}: {len(bad)} pixels shown differ, first ({x}, {y}): {at(x, y)} for '
             f'{mix(rgb(x, y), rgb(x - left + x0, y - top + y0))}')
print(f'level {percent}: the placement at ({left}, {top}) shows mixed at {level}')
PY
}
shown_rect placed 100 || exit 1
level 50
shot level-50
shown_rect level-50 50 || exit 1
level 0
shot level-0
shown_rect level-0 0 || exit 1

# The placed picture is the selection: released, Save As writes the whole design.
main_key ctrl+shift+a
copy="$work/level0.tfc"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
"$tool" row "$copy" 0 240 >"$work/rows.txt"
python3 - "$work/rows.txt" <<'PY'
import sys
rows = [line.split() for line in open(sys.argv[1])]
want = lambda x, y: '%02x%02x%02x' % ((x * 255 // 320, y, 160) if x != y else (0, 0, 0))
bad = [(x, y) for y in range(240) for x in range(320) if rows[y][x] != want(x, y)]
if bad:
    x, y = bad[0]
    sys.exit(f'level 0: {len(bad)} saved pixels differ from the design, first ({x}, {y}): {rows[y][x]} for {want(x, y)}')
print('level 0: the saved design is the design before the placement')
PY
echo "the navigator's level mixed the last Overlap placement again at 50 and 0; the saved design as before the placement"
