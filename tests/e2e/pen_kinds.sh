#!/usr/bin/env bash
# The pen manager's pen kinds under Xvfb on a full-colour pattern design: the
# strip opens the option panels, and each pen button (normal, airbrush,
# crayon, water, scratch, mask) shows its own panel, captured window by window
# (each must differ from the one before). Then two strokes saved in a file:
# the crayon's, a scatter of the pen colour along its row, and the
# scratch button's bristle brush, four parallel lines 18 pixels apart (150 %
# of the 12-pixel pen) with the pattern kept between them.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot() {
  screen_shot "$work/$1.png" ${2:+"$2"}
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/pen_kinds-$1.png"; fi
}
shot opened
read -r ox oy < <(find_pattern_origin opened) || { echo "the opened design was not found"; exit 1; }
read -r px py < <(find_pen_preview opened) || { echo "the pen manager's preview was not found"; exit 1; }
pens=$(xdotool search --onlyvisible --name '^Pen Manager$' | head -n1)
[ -n "$pens" ] || { echo "the pen manager window was not found"; exit 1; }

# The pen buttons' row under the preview, N A C W S M; the strip below it.
xdotool mousemove $((px + 103)) $((py + 97)) click 1; sleep 1.5
previous=""
for kind in normal:13 airbrush:47 crayon:80 water:112 scratch:146 mask:189; do
  name=${kind%%:*}
  xdotool mousemove $((px + ${kind##*:})) $((py + 85)) click 1
  sleep 1.5
  shot "panel-$name" "$pens"
  if [ -n "$previous" ] && cmp -s <(gm convert "$work/$previous.png" ppm:-) <(gm convert "$work/panel-$name.png" ppm:-); then
    echo "the $name button left the pen manager as it was"; exit 1
  fi
  previous="panel-$name"
done
echo "each pen kind showed its own panel"

# The panels closed again over the mask pen, the last one chosen (open, they
# start the colour spread of the normal, crayon and scratch pens, which paint
# nothing until its two colours are chosen; closing them stops it whatever
# pen is current), then the crayon along row 100 and the scratch button's
# bristles along row 160.
xdotool mousemove $((px + 103)) $((py + 97)) click 1; sleep 1.5
xdotool mousemove $((px + 80)) $((py + 85)) click 1; sleep 1
drag_row 100
xdotool mousemove $((px + 146)) $((py + 85)) click 1; sleep 1
drag_row 160 60 260
shot painted

copy="$work/kinds.tfc"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
"$tool" row "$copy" 80 130 >"$work/rows.txt"
python3 - "$work/rows.txt" <<'PY'
import sys
from collections import Counter
rows = [r.split() for r in open(sys.argv[1]).read().splitlines()]
pattern = lambda x, y: '%02x%02x%02x' % (x * 255 // 320, y, 160) if x != y else '000000'
changed = lambda y: [x for x in range(320) if rows[y - 80][x] != pattern(x, y)]
# The crayon: a thin scatter within the pen's reach of row 100, one colour.
crayon = [(x, y) for y in range(80, 121) for x in changed(y)]
colours = Counter(rows[y - 80][x] for x, y in crayon)
if not 100 <= len(crayon) <= 2000 or len(colours) != 1:
    sys.exit(f'the crayon changed {len(crayon)} pixels in {len(colours)} colours')
if any(abs(y - 100) > 6 for _, y in crayon):
    sys.exit('crayon pixels fell beyond the pen')
pen = next(iter(colours))
print(f'the crayon scattered {len(crayon)} pixels of {pen} along row 100')
# The bristles: lines at rows 142, 160, 178 and 196, the pattern kept between them.
for line in (142, 160, 178, 196):
    painted = sum(1 for x in range(90, 230) if rows[line - 80][x] == pen)
    if painted < 120:
        sys.exit(f'the bristle line at row {line} has {painted} of 140 pen pixels')
for gap in (151, 169, 187):
    kept = [x for x in range(90, 230) if rows[gap - 80][x] != pattern(x, gap)]
    if kept:
        sys.exit(f'row {gap} between the bristles changed at {kept[:5]}')
print('the bristle brush laid four lines 18 pixels apart from row 160 down, the pattern kept between them')
PY
echo "the pen kinds' panels showed, and crayon and bristle strokes were found in the saved file"
