#!/usr/bin/env bash
# The reproportion tool in the real program under Xvfb, on the 256-colour
# squares design of design_file_tool (320 x 240, index 2 + (x/32 + y/32*10) % 250):
#  1. the work-area tool selects (64, 32) - (192, 160) (129 x 129 pixels, both
#     corners included); Ctrl+J starts the
#     reproportion, whose window shows RECT with both sizes 100 %;
#  2. 50 typed into both size edits and the ENTER button scale the selection
#     to 64 x 64 (64.5 truncated) at its corner; the rest of the old selection is background;
#  3. on the re-armed tool the mouse drags the target's free corner to
#     (160, 64) and a press applies it: the 64 x 64 selection becomes 96 x 32;
#  4. Init, the Right and Down arrows and Ctrl make it 97 x 33.
# The design saved through File > Save As is compared pixel for pixel with
# the same two scalings worked out here (nearest pixel: target pixel k takes
# source pixel k x old / new).
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_made_session "$app" "$tool" make8 squares.tex

shot() { main_shot reproportion "$1"; }
shot opened
read -r ox oy < <(find_colour opened 02fd0e 0 40 1280 1024) || { echo "the design was not found"; cat "$work/app.log"; exit 1; }
read -r px py < <(find_palette opened $((ox + 360))) || { echo "the palette was not found"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"
# The tool window stands right under the palette (78 pixels high), as wide as it.
tx=$((X + px)); ty=$((Y + py + 78))
design_point() { xdotool mousemove --sync $((X + ox + $1)) $((Y + oy + $2)); sleep 0.3; }

# The selection: two presses of the work-area tool at its corners.
main_key ctrl+w
sleep 1
design_point 64 32
xdotool click 1; sleep 0.5
design_point 120 100
design_point 192 160
xdotool click 1; sleep 1

main_key ctrl+j
sleep 1.5
shot started
# The function buttons: a row of buttons, not the workspace's flat grey.
python3 - "$work/started.ppm" $((px + 3)) $((py + 78 + 13)) <<'PY' || { echo "the reproportion window did not open"; cat "$work/app.log"; exit 1; }
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
x0, y0 = map(int, sys.argv[2:])
row = [tuple(p[3 * (y0 * w + x):3 * (y0 * w + x) + 3]) for x in range(x0, x0 + 200)]
sys.exit(0 if len(set(row)) > 3 else 1)
PY
# A point of the tool window.
repro_point() { xdotool mousemove --sync $((tx + $1)) $((ty + $2)); sleep 0.3; }
type_size() {  # x y text: the edit at the point takes the text whole
  repro_point "$1" "$2"
  xdotool click 1; sleep 0.3
  # The click selects the whole text, which the typing replaces.
  xdotool type --delay 40 "$3"; sleep 0.3
}
type_size 60 42 50
type_size 60 68 50
repro_point 100 97
xdotool click 1; sleep 1.5
shot halved

# The tool is armed again on the 64 x 64 selection: the free corner follows the mouse.
design_point 150 70
design_point 160 64
sleep 0.5
shot dragged
xdotool click 1; sleep 1.5
shot pressed

# A press has applied it: the tool waits for Init. A click on the design
# (doing nothing now) gives it the keys; Init arms the 96 x 32 selection,
# Right and Down move the free edges a pixel each, Ctrl applies.
design_point 200 200
xdotool click 1; sleep 0.5
repro_point 163 68   # Init
xdotool click 1; sleep 0.8
key Right
key Down
key ctrl
sleep 1
shot keys

# The selection is released, so Save As writes the whole design without a question.
main_key ctrl+shift+a
sleep 0.5
copy="$work/reproportioned.tex"
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
# Every row in one read, each line led by its number.
"$tool" rows256 "$copy" | awk '{print NR - 1, $0}' >"$work/rows.txt"
python3 - "$work/rows.txt" <<'PY'
import sys
rows = {int(l.split()[0]): [int(v) for v in l.split()[1:]] for l in open(sys.argv[1])}
if len(rows) != 240 or any(len(r) != 320 for r in rows.values()):
    sys.exit('the saved design is not 320 x 240')
want = [[2 + (x // 32 + y // 32 * 10) % 250 for x in range(320)] for y in range(240)]
def scale(left, top, w, h, nw, nh):
    old = [[want[top + y][left + x] for x in range(w)] for y in range(h)]
    for y in range(top, top + h):
        for x in range(left, left + w):
            want[y][x] = 1
    for y in range(nh):
        for x in range(nw):
            want[top + y][left + x] = old[y * h // nh][x * w // nw]
scale(64, 32, 129, 129, 64, 64)
scale(64, 32, 64, 64, 96, 32)
scale(64, 32, 96, 32, 97, 33)
bad = [(x, y) for y in range(240) for x in range(320) if rows[y][x] != want[y][x]]
if bad:
    x, y = bad[0]
    sys.exit(f'{len(bad)} pixels differ, first ({x}, {y}): {rows[y][x]} for {want[y][x]}')
print('the selection halved by the typed size, stretched to 96 x 32 by the mouse, then to 97 x 33 by the arrows and Ctrl; every pixel of the saved file as expected')
PY
