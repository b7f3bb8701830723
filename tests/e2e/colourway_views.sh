#!/usr/bin/env bash
# The colour combination tool's Multi Color Way view in the real program
# under Xvfb, on the 256-colour squares of entries 2 to 20 (entry i showing
# red i, green 255 - i, blue 7i). The tool starts from the palette pop-up;
# its "Multi Color Way" button opens the view: the design large, its used
# colours as chips. Presses on the chips of entries 2 and 3 choose them, Run
# prepares the two orderings and the run's track bar shows the second: the
# large image shows the two exchanged. A double click keeps that colourway as
# a small image. Ctrl with keypad + zooms the view in about the pointer, the
# wheel scrolls the large image down and up; further colourways are kept
# (the design's own after "Before"), and Page Down and Home over the column
# scroll it. A press on the first small image shows its colourway again, and
# its menu's "Open New Canvas" makes a new design of it. The tool ends with
# its question answered OK; the new design saved holds the squares' indices
# with entries 2 and 3 exchanged in its palette.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
trap '[ -n "${app_pid:-}" ] && kill -KILL "$app_pid" 2>/dev/null; cleanup' EXIT
QT_QPA_PLATFORM=offscreen "$tool" make8few "$work/squares.tex"
start_session "$app" "$work/squares.tex"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win" 2>/dev/null || true

shot_prefix=colourway-views
. "$(dirname "$0")/colourway_session.sh"
view_keys() { xdotool windowfocus --sync "$view" 2>/dev/null || true; sleep 0.3; xdotool key "$@"; sleep 0.8; }
start_colourway_tool

open_multi_colourway

# The chips of entries 2 and 3 chosen; Run; the track bar's right end: the second ordering.
click $((cx + 10)) $((cy + 5))
click $((cx + 50)) $((cy + 5))
click $((tx + 33)) $((ty + 189))
click $((tx + 185)) $((ty + 102))
wshot "$view" combined
expect_colour combined $((rix + 5)) $((riy + 5)) "$(entry 3)" "the first square"
expect_colour combined $((rix + 37)) $((riy + 5)) "$(entry 2)" "the second square"
expect_colour combined $((rix + 69)) $((riy + 5)) "$(entry 4)" "the third square"
echo "the large image shows entries 2 and 3 exchanged"

# A double click keeps the colourway: the column's first small image shows it.
xdotool mousemove --sync $((ix + 100)) $((iy + 100)); sleep 0.3
xdotool click --repeat 2 --delay 80 1; sleep 1
wshot "$view" kept
python3 - "$work/kept.ppm" 0 0 "$(entry 3)" "$(entry 2)" <<'PY' || { echo "no small image of the colourway"; exit 1; }
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
vx, vy = int(sys.argv[2]), int(sys.argv[3])
at = lambda x, y: bytes(p[3 * (y * w + x):3 * (y * w + x) + 3]).hex()
# The small picture's first row: entry 3's colour first, then entry 2's.
cells = [(x, y) for y in range(vy, vy + 60) for x in range(vx, vx + 150) if at(x, y) == sys.argv[4]]
if not cells:
    sys.exit(1)
x0, y0 = min(cells, key=lambda c: (c[1], c[0]))
if at(x0 + 18, y0 + 2) != sys.argv[5]:
    sys.exit(f'right of the first square: {at(x0 + 18, y0 + 2)}')
print(f'the first small image starts at {x0},{y0}')
PY

# Ctrl with keypad + over the image's top left: four steps up the zoom
# ladder (3/2, 2, 3, 4); the first square is then 128 pixels wide.
xdotool mousemove --sync $((ix + 1)) $((iy + 1)); sleep 0.3
for _ in 1 2 3 4; do view_keys ctrl+KP_Add; done
wshot "$view" zoomed
python3 - "$work/zoomed.ppm" $rix $((riy + 10)) "$(entry 3)" <<'PY' || { echo "the view did not zoom to 4"; exit 1; }
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
x0, y = int(sys.argv[2]), int(sys.argv[3])
at = lambda x: bytes(p[3 * (y * w + x):3 * (y * w + x) + 3]).hex()
run = 0
while at(x0 + run) == sys.argv[4]:
    run += 1
if not 124 <= run <= 128:
    sys.exit(f'the first square is {run} pixels wide')
PY
echo "the view zoomed to 4"
# The wheel towards the user scrolls the image down (the top left leaves the
# first row of squares); away from the user, back to the top.
xdotool mousemove --sync $((ix + 200)) $((iy + 200)); sleep 0.3
xdotool click 5; sleep 1
wshot "$view" scrolled
seen=$(colour_at scrolled $((rix + 10)) $((riy + 10)))
case "$seen" in
  "$(entry 12)" | "$(entry 2)" | "$(entry 13)" | "$(entry 4)") ;;
  *) echo "after the wheel the top left shows $seen, not a square of the rows below"; exit 1 ;;
esac
xdotool click 4; sleep 1
wshot "$view" unscrolled
expect_colour unscrolled $((rix + 10)) $((riy + 10)) "$(entry 3)" "after the wheel back"
echo "the wheel scrolled the image down and back"

# Exit stops the run; seven more small images of the design's own colours ("Before"); Page Down
# over the column brings the third to its top, Home the first again.
click $((tx + 99)) $((ty + 157))
click $((tx + 25)) $((ty + 216))
xdotool mousemove --sync $((ix + 200)) $((iy + 200)); sleep 0.3
for _ in 1 2 3 4 5 6 7; do xdotool click --repeat 2 --delay 80 1; sleep 0.6; done
xdotool mousemove --sync $((vx + 70)) $((vy + 300)); sleep 0.3
view_keys Home
wshot "$view" column
first=$(colour_at column 16 26)
view_keys Next
wshot "$view" paged
third=$(colour_at paged 16 26)
[ "$first" = "$(entry 3)" ] || { echo "the column's top shows $first, not the kept colourway"; exit 1; }
[ "$third" = "$(entry 2)" ] || { echo "after Page Down the column's top shows $third, not the design's colours"; exit 1; }
view_keys Home
wshot "$view" home
expect_colour home 16 26 "$(entry 3)" "after Home the column's top"
echo "Page Down and Home scrolled the column"

# The first small image shows its colourway large again; its menu's third
# entry opens it as a new design.
click $((vx + 60)) $((vy + 60))
wshot "$view" chosen
python3 - "$work/chosen.ppm" 150 20 $vw $((vh - 130)) "$(entry 3)" <<'PY' || { echo "the large image does not show the kept colourway"; exit 1; }
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
x0, y0, x1, y1 = (int(v) for v in sys.argv[2:6])
count = sum(1 for y in range(y0, y1, 2) for x in range(x0, x1, 2) if bytes(p[3 * (y * w + x):3 * (y * w + x) + 3]).hex() == sys.argv[6])
if count < 1000:
    sys.exit(f'{count} pixels')
PY
click $((vx + 60)) $((vy + 60)) 3
for k in Down Down Down Return; do xdotool key "$k"; sleep 0.3; done
sleep 1.5

# The colour change button of the palette ends the tool; its question answered OK closes the view.
click $((px + 65)) $((py + 31))
question=$(wait_window "^Information$") || { echo "no question at the end"; cat "$work/app.log"; exit 1; }
xdotool windowactivate --sync "$question" 2>/dev/null || true
sleep 0.5
xdotool key Return; sleep 1.5
for _ in $(seq 25); do xdotool search --onlyvisible --name "^Multi Color Way$" >/dev/null 2>&1 || break; sleep 0.2; done
xdotool search --onlyvisible --name "^Multi Color Way$" >/dev/null 2>&1 && { echo "the view stayed after the end"; exit 1; }

copy="$work/colourway.tex"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
for y in 0 40 100 239; do echo "$y $("$tool" row256 "$copy" "$y")"; done >"$work/rows.txt"
"$tool" palette256 "$copy" >"$work/palette.txt"
python3 - "$work/rows.txt" "$work/palette.txt" <<'PY'
import sys
rows = {int(l.split()[0]): [int(v) for v in l.split()[1:]] for l in open(sys.argv[1])}
palette = [l.split()[0] for l in open(sys.argv[2])]
square = lambda x, y: 2 + (x // 32 + y // 32 * 10) % 19
for y, row in rows.items():
    if len(row) != 320:
        sys.exit(f'row {y} holds {len(row)} pixels')
    for x, v in enumerate(row):
        if v != square(x, y):
            sys.exit(f'pixel ({x}, {y}) holds {v}, not {square(x, y)}')
entry = lambda i: bytes((i, 255 - i, (7 * i) & 255)).hex()
want = {2: entry(3), 3: entry(2)}
for i in range(4, 21):
    want[i] = entry(i)
for i, colour in want.items():
    if palette[i] != colour:
        sys.exit(f'entry {i} is {palette[i]}, not {colour}')
print('the new design holds the squares with entries 2 and 3 exchanged')
PY
end_session
