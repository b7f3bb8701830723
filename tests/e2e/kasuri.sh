#!/usr/bin/env bash
# The kasuri pen in the real program under Xvfb: a full-colour pattern design
# opened from the command line, the pen manager's scratch button's pop-up and
# its Kasuri item; the dialog's default counts (4 points, 1 branch). One drag
# along row 100 draws the branch: the design window then shows the edit line
# (blue control-point markers) and the stroke's preview; Enter applies it.
# The saved file holds one colour along the branch where the pattern had a
# colour of its own in every column, thick near the press and tapering toward
# the release, while rows far from the branch keep the pattern. Then two
# branches typed into the dialog and drawn: their twig lines fill the band
# between them in the second saved file.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot() {
  screen_shot "$work/$1.png"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/kasuri-$1.png"; fi
}
shot opened
read -r ox oy < <(find_pattern_origin opened) || { echo "the opened design was not found"; exit 1; }

# The pen manager's preview: the first white square at the top right of the screen.
read -r px py < <(find_pen_preview opened) || { echo "the pen manager's preview was not found"; exit 1; }

# The scratch button's arrow opens its pop-up; Kasuri is its second item.
xdotool mousemove $((px + 164)) $((py + 85)) click 1; sleep 1
shot popup
xdotool key Down Down Return; sleep 1.5
shot dialog

# Blue edit-line marker pixels around (60, row) for each row, in a new
# screenshot; the steps below wait until the design window shows what they
# did (a busy machine may be slow to): a branch's marker at its press point,
# then none once the stroke is applied.
markers_at() {  # shot row...
  screen_shot "$work/$1.png"
  gm convert "$work/$1.png" "$work/$1.ppm"
  local shot=$1
  shift
  python3 - "$work/$shot.ppm" "$ox" "$oy" "$@" <<'PY'
import sys
import ppm
w, h, pixels = ppm.read(sys.argv[1])
ox, oy = int(sys.argv[2]), int(sys.argv[3])
at = lambda x, y: tuple(pixels[3 * ((oy + y) * w + ox + x):3 * ((oy + y) * w + ox + x) + 3])
print(' '.join(str(sum(1 for x in range(55, 66) for y in range(r - 5, r + 6) if at(x, y) == (0, 0, 255)))
               for r in map(int, sys.argv[4:])))
PY
}
markers_all() {  # test (-ge: a marker at each row, -lt: none) row...
  local test=$1 counts
  shift
  counts=$(markers_at wait "$@") && [ -n "$counts" ] || return 1
  for n in $counts; do [ "$n" "$test" 8 ] || return 1; done
}
shows_branches() { markers_all -ge "$@"; }
shows_no_branch() { markers_all -lt "$@"; }
# A drag along `row`, once more when no marker has come at it: a busy
# machine may take the first before the tool is ready for it.
drag_branch() {  # row rows-to-show...
  local row=$1
  shift
  drag_row "$row"
  wait_until 30 shows_branches "$@" && return 0
  drag_row "$row"
  wait_until 30 shows_branches "$@"
}

# The branch: a drag along row 100 from column 60 to 260.
drag_branch 100 100 || { echo "the branch's edit line did not show"; exit 1; }
shot branch
python3 - "$work" "$ox" "$oy" <<'PY'
import subprocess, sys
import ppm
work, ox, oy = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
subprocess.run(['gm', 'convert', f'{work}/branch.png', f'{work}/branch.ppm'], check=True)
w, h, pixels = ppm.read(f'{work}/branch.ppm')
at = lambda x, y: tuple(pixels[3 * ((oy + y) * w + ox + x):3 * ((oy + y) * w + ox + x) + 3])
# The press point's marker: a blue square of 6 pixels around (60, 100).
blue = sum(1 for x in range(55, 66) for y in range(95, 106) if at(x, y) == (0, 0, 255))
if blue < 8:
    sys.exit(f'no edit-line marker at the branch start ({blue} blue pixels)')
pattern = lambda x, y: (0, 0, 0) if x == y else (x * 255 // 320, y, 160)
preview = sum(1 for x in range(80, 200, 4) if at(x, 100) != pattern(x, 100))
if preview < 25:
    sys.exit(f'the preview does not show along the branch ({preview} of 30 samples differ)')
print(f'the edit line ({blue} blue marker pixels) and the preview show before the stroke is applied')
PY

# Enter in the design window applies the stroke.
xdotool key Return
wait_until 30 shows_no_branch 100 || { echo "Enter left the edit line on the design"; exit 1; }
shot applied
copy="$work/kasuri.tfc"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
"$tool" row "$copy" 0 240 >"$work/rows.txt"
python3 - "$work/rows.txt" <<'PY'
import sys
rows = [r.split() for r in open(sys.argv[1]).read().splitlines()]
pattern = lambda x, y: '%02x%02x%02x' % (x * 255 // 320, y, 160) if x != y else '000000'
along = {rows[100][x] for x in range(70, 240, 5)}
if len(along) != 1:
    sys.exit(f'the branch row is not one colour: {sorted(along)[:5]}')
pen = along.pop()
if sum(1 for x in range(70, 240, 5) if rows[100][x] != pattern(x, 100)) < 30:
    sys.exit('the branch row kept the pattern')
def width(x):
    return sum(1 for y in range(80, 121) if rows[y][x] == pen and rows[y][x] != pattern(x, y))
near, far = width(80), width(245)
if near < 6 or far >= near:
    sys.exit(f'the stroke is {near} pixels wide near the press and {far} near the release')
kept = [x for x in range(320) if rows[20][x] != pattern(x, 20)] + [x for x in range(320) if rows[200][x] != pattern(x, 200)]
if kept:
    sys.exit(f'rows far from the stroke changed at {kept[:5]}')
print(f'the kasuri stroke is {pen} along row 100 in the saved file, {near} pixels wide near the press and {far} near the release')
open(sys.argv[1] + '.pen', 'w').write(pen)
PY
pen=$(cat "$work/rows.txt.pen")
echo "a kasuri stroke drawn, previewed, applied with Enter and found in the saved file"

# Two branches: the dialog's Branch box set to 2, a branch along row 150 and
# one along row 190, Enter. The twig lines between them fill the band: row 170
# holds the pen colour near the press, where the lines are widest.
xdotool mousemove $((px + 165)) $((py + 118)) click 1; sleep 0.3
xdotool key ctrl+a; xdotool type --delay 50 2; xdotool key Return; sleep 1
drag_branch 150 150 || { echo "the first branch's edit line did not show"; exit 1; }
drag_branch 190 150 190 || { echo "the two branches' edit lines did not show"; exit 1; }
shot bundle
xdotool key Return
wait_until 30 shows_no_branch 150 190 || { echo "Enter left the edit lines on the design"; exit 1; }
copy2="$work/bundle.tfc"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy2" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
"$tool" row "$copy2" 0 240 >"$work/bundle.txt"
python3 - "$work/bundle.txt" "$pen" <<'PY'
import sys
rows = [r.split() for r in open(sys.argv[1]).read().splitlines()]
pen = sys.argv[2]
pattern = lambda x, y: '%02x%02x%02x' % (x * 255 // 320, y, 160) if x != y else '000000'
for y in (150, 160, 170, 180, 190):
    bare = [x for x in range(70, 150, 4) if rows[y][x] != pen]
    if bare:
        sys.exit(f'row {y} of the bundle is not the pen colour at columns {bare[:5]}')
kept = [y for y in (125, 230) for x in range(320) if rows[y][x] != pattern(x, y)]
if kept:
    sys.exit(f'rows beside the bundle changed ({sorted(set(kept))})')
print('two branches and their twigs fill the band from row 150 to row 190 in the saved file')
PY
