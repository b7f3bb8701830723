#!/usr/bin/env bash
# A fill with a pattern from the library in the real program under Xvfb: the
# 256-colour squares design with 19 colours (room for more) opened, the fill
# tool started from the palette's pop-up (Fill > Single to Single), View >
# Library and a double click on the item (8 x 6, entry 2 (0ac81e) in its left
# half, entry 3 (c8145a) in its right) make it the fill's pattern; a click
# into square (1, 1) fills the square with it, centred on the click. The saved
# design must hold the item's colours tiled from there in the square, and the
# squares around it as they were.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
shot_prefix=library_fill
. "$(dirname "$0")/library_session.sh"
start_library_session "$app" "$tool" tlf8 make8few squares.tex

shot opened
read -r ox oy < <(find_colour opened 02fd0e 0 60 900 900) || { echo "the design was not found"; cat "$work/app.log"; exit 1; }
echo "the design's top left is at $ox,$oy"

# The palette's pop-up: Fill is the seventh usable entry; its first entry, Single to Single.
xdotool mousemove $((ox + 150)) $((oy + 150)) click 3; sleep 1
for _ in $(seq 7); do xdotool key Down; sleep 0.2; done
xdotool key Right; sleep 0.5
xdotool key Return; sleep 1.5

open_library
library_pick
shot picked
cx=48; cy=48
xdotool mousemove --sync $((ox + cx - 10)) $((oy + cy)); sleep 0.3
xdotool mousemove --sync $((ox + cx)) $((oy + cy)); sleep 0.3; xdotool click 1; sleep 1.5
xdotool mousemove $((ox + 200)) $((oy + 200)); sleep 0.5
shot filled

copy="$work/filled.tex"
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
for y in $(seq 28 67); do echo "$y $("$tool" row256 "$copy" "$y")"; done >"$work/rows.txt"
"$tool" palette256 "$copy" >"$work/palette.txt"
python3 - "$work/rows.txt" "$work/palette.txt" "$cx" "$cy" <<'PY'
import sys
rows = {int(l.split()[0]): [int(v) for v in l.split()[1:]] for l in open(sys.argv[1])}
palette = open(sys.argv[2]).read().split()
cx, cy = int(sys.argv[3]), int(sys.argv[4])
square = lambda x, y: 2 + (x // 32 + y // 32 * 10) % 19
# The pattern hangs by its centre on the click: its left column is cx - 4.
left = cx - 4
bad = []
for y, row in rows.items():
    for x in range(320):
        if 32 <= x < 64 and 32 <= y < 64:
            want = '0ac81e' if (x - left) % 8 < 4 else 'c8145a'
            got = palette[row[x]]
        else:
            want, got = square(x, y), row[x]
        if got != want:
            bad.append((x, y, got, want))
if bad:
    x, y, got, want = bad[0]
    sys.exit(f'{len(bad)} saved pixels differ; ({x}, {y}) is {got}, not {want}')
print("the saved square holds the library item's colours tiled from the click, the squares around it as they were")
PY
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "a library item picked while the fill tool was up filled a square as its pattern"
