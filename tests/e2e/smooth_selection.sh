#!/usr/bin/env bash
# The smoothing tool on a selection of a 256-colour design in the real
# program under Xvfb: the squares design with lone specks of entry 200 opened
# from the command line; a rectangle selected with the work-area tool; the
# smoothing tool started from its palette button, "whole" chosen from its
# pop-up on the design and a left press inside the selection. The design
# saved under a new name must differ from the opened one only inside the
# selection, with no lone speck left there; the specks outside it stay.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
. "$(dirname "$0")/selection.sh"
prefix=smooth-selection
open_squares make8specks
x0=80; y0=60; x1=240; y1=180
# The work-area tool (Ctrl+W) and a press at each corner; done once the dotted outline shows.
main_key ctrl+w
sleep 0.5
design_point $x0 $y0; xdotool click 1; sleep 0.3
design_point $(((x0 + x1) / 2)) $(((y0 + y1) / 2)); design_point $x1 $y1; xdotool click 1
xdotool mousemove --sync $((X + 5)) $((Y + 5))
outlined() { main_shot "$prefix" selected && pattern_check "pattern.dotted(work + '/selected.ppm', $ox, $oy, $x0, $y0, $x1, $y1, check_inside=False)"; }
wait_until 20 outlined || { echo "no selection outline after two presses"; cat "$work/app.log"; exit 1; }

# The tool palette in the main window;
# the smoothing button is the last of its first row.
find_palette palette || { echo "the tool palette was not found"; exit 1; }
xdotool mousemove --sync $((X + px + 182)) $((Y + py + 24)); sleep 0.3; xdotool click 1
# The tool's window takes the place under the palette of the work-area tool's.
swapped() {
  main_shot "$prefix" tool && python3 - "$work/palette.ppm" "$work/tool.ppm" "$px" "$py" <<'PY'
import sys
import ppm
w, h, a = ppm.read(sys.argv[1])
_, _, b = ppm.read(sys.argv[2])
px, py = int(sys.argv[3]), int(sys.argv[4])
box = [(x, y) for y in range(py + 80, min(py + 150, h)) for x in range(max(px - 20, 0), min(px + 200, w))]
differ = sum(a[3 * (y * w + x):3 * (y * w + x) + 3] != b[3 * (y * w + x):3 * (y * w + x) + 3] for x, y in box)
sys.exit(0 if differ > len(box) // 20 else 1)
PY
}
wait_until 20 swapped || { echo "the smoothing tool did not open"; cat "$work/app.log"; exit 1; }

# A right press on the design offers the three types; the third is "whole".
design_point 150 120
xdotool click 3; sleep 1
for _ in 1 2 3; do xdotool key Down; sleep 0.2; done
xdotool key Return; sleep 0.5
design_point 150 120
xdotool click 1; sleep 1.5
xdotool mousemove --sync $((X + 5)) $((Y + 5)); sleep 0.3
main_shot "$prefix" smoothed

main_key ctrl+shift+a
copy="$work/smoothed.tex"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
QT_QPA_PLATFORM=offscreen "$tool" rows256 "$copy" >"$work/after.txt"
python3 - "$work/before.txt" "$work/after.txt" $x0 $y0 $x1 $y1 <<'PY'
import sys
before = [list(map(int, l.split())) for l in open(sys.argv[1])]
after = [list(map(int, l.split())) for l in open(sys.argv[2])]
x0, y0, x1, y1 = (int(v) for v in sys.argv[3:7])
h, w = len(before), len(before[0])
changed = [(x, y) for y in range(h) for x in range(w) if before[y][x] != after[y][x]]
if not changed:
    sys.exit('nothing changed')
outside = [(x, y) for x, y in changed if not (x0 - 1 <= x <= x1 + 1 and y0 - 1 <= y <= y1 + 1)]
if outside:
    sys.exit(f'{len(outside)} pixels changed outside the selection, the first at {outside[0]}')
def lone(rows, x, y):
    ring = {rows[y + dy][x + dx] for dy in (-1, 0, 1) for dx in (-1, 0, 1) if dx or dy}
    return len(ring) == 1 and rows[y][x] not in ring
specks_in = [(x, y) for y in range(y0 + 3, y1 - 3) for x in range(x0 + 3, x1 - 3) if lone(after, x, y)]
if specks_in:
    sys.exit(f'{len(specks_in)} lone specks left inside the selection, the first at {specks_in[0]}')
kept = sum(1 for y in range(3, y0 - 3, 7) for x in range(4, w - 1, 9) if after[y][x] == 200 and lone(after, x, y))
if kept < 20:
    sys.exit(f'only {kept} specks above the selection kept')
print(f'{len(changed)} pixels changed, all inside the selection; no lone speck left there; {kept} specks above it kept')
PY
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "a smoothing of a selection changed the saved design only inside it"
