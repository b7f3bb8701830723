#!/usr/bin/env bash
# The colour combination tool in the real program under Xvfb: a 256-colour
# design of 32-pixel squares in entries 2 to 20 (entry i showing red i,
# green 255 - i, blue 7i) opened from the command line. The last entry of the
# palette pop-up's Color Change menu starts the tool, whose Color Combo window
# shows the design on four pages. "All" chooses the design's colours 2 to 13;
# presses on the first two chips of page 1 choose their slots; Run prepares
# the 132 orderings, and combination 12 typed into the page's number edit
# gives slot 1 the colour of entry 3 and slot 2 that of entry 2: the page
# shows the two exchanged. Exit stops the run; in hue mode a press on the
# hue disc turns the chosen colours of the page to red. The colour change
# button of the palette ends the tool, whose question is answered OK: the
# current page is written into the design behind its used colours. The file
# saved under a new name holds 21 + i where i was, entries 21 to 41 the
# page's colours: those of the chosen entries 2 to 13 turned red, the others
# their own.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
trap '[ -n "${app_pid:-}" ] && kill -KILL "$app_pid" 2>/dev/null; cleanup' EXIT
QT_QPA_PLATFORM=offscreen "$tool" make8few "$work/squares.tex"
start_session "$app" "$work/squares.tex"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win" 2>/dev/null || true

shot_prefix=colourway
. "$(dirname "$0")/colourway_session.sh"
start_colourway_tool
# Page 1's picture shows the design: entry 2's square at its top left.
find_colour started 02fd0e $cx $cy $((cx + 470)) $((cy + 320)) >/dev/null ||
  { echo "page 1 does not show the design"; exit 1; }

# "All" chooses the design's colours; the first two chips of page 1 then show entries 2 and 3.
click $((tx + 77)) $((ty + 139))
shot chosen
all_of chosen 02fd0e $((cx + 11)) $((cy + 331)) $((cx + 30)) $((cy + 345)) || { echo "chip 1 does not show entry 2"; exit 1; }
all_of chosen 03fc15 $((cx + 36)) $((cy + 331)) $((cx + 55)) $((cy + 345)) || { echo "chip 2 does not show entry 3"; exit 1; }
click $((cx + 20)) $((cy + 338))
click $((cx + 45)) $((cy + 338))
# Run, then combination 12 of the 132: the two chosen colours exchanged.
click $((tx + 32)) $((ty + 190))
click $((cx + 88)) $((cy + 19))
xdotool key ctrl+a; sleep 0.2
xdotool type --delay 50 12; sleep 0.2
xdotool key Return; sleep 1
shot combined
python3 - "$work/combined.ppm" $cx $cy <<'PY' || { echo "page 1 does not show the two colours exchanged"; exit 1; }
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
cx, cy = int(sys.argv[2]), int(sys.argv[3])
at = lambda x, y: bytes(p[3 * (y * w + x):3 * (y * w + x) + 3])
entry = lambda i: bytes((i, 255 - i, 7 * i))
# Page 1's picture: where the design's first square (entry 2) showed, entry 3 now, and the reverse.
picture = [(x, y) for y in range(cy + 30, cy + 320) for x in range(cx + 10, cx + 470) if at(x, y) == entry(3)]
if not picture:
    sys.exit('no pixel of entry 3 on page 1')
x0 = min(x for x, y in picture)
y0 = min(y for x, y in picture if x == x0)
if at(x0 + 40, y0 + 5) != entry(2) or at(x0 + 70, y0 + 5) != entry(4):
    sys.exit(f'the squares right of the first show {at(x0 + 40, y0 + 5).hex()} and {at(x0 + 70, y0 + 5).hex()}')
PY
echo "page 1 shows entries 2 and 3 exchanged"

# Exit stops the run (under the play bar); Hue mode's Run shows the pickers in
# the selector's place, and a press on the disc halfway right of its centre
# (hue 0, saturation 50) turns the chosen colours of page 1 towards red.
click $((tx + 99)) $((ty + 160))
click $((tx + 149)) $((ty + 63))
click $((tx + 32)) $((ty + 190))
shot hue
read -r dx dy < <(python3 - "$work/hue.ppm" $tx $ty <<'PY'
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
tx, ty = int(sys.argv[2]), int(sys.argv[3])
at = lambda x, y: tuple(p[3 * (y * w + x):3 * (y * w + x) + 3])
# The disc's right edge at its middle row is pure red (hue 0, saturation 1).
red = [(x, y) for y in range(ty + 40, ty + 200) for x in range(tx, tx + 100) if at(x, y)[0] > 240 and at(x, y)[1] < 30 and at(x, y)[2] < 30]
if not red:
    sys.exit(1)
x = max(x for x, y in red)
ys = [y for xx, y in red if xx == x]
print(x - 31, sorted(ys)[len(ys) // 2])
PY
) || { echo "the hue disc was not found"; exit 1; }
echo "the disc's centre is at $dx,$dy"
click $((dx + 16)) $dy
shot shifted

# The colour change button (the palette's third, 55,5 under its caption) ends
# the tool first; its question answered OK writes the page into the design.
click $((px + 65)) $((py + 31))
question=$(wait_window "^Information$") || { echo "no question at the end"; cat "$work/app.log"; exit 1; }
xdotool windowactivate --sync "$question" 2>/dev/null || true
sleep 0.5
xdotool key Return; sleep 1.5
for _ in $(seq 25); do xdotool search --onlyvisible --name "^Color Combo$" >/dev/null 2>&1 || break; sleep 0.2; done
shot ended

copy="$work/combined.tex"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
for y in 0 16 40 100 239; do echo "$y $("$tool" row256 "$copy" "$y")"; done >"$work/rows.txt"
"$tool" palette256 "$copy" >"$work/palette.txt"
python3 - "$work/rows.txt" "$work/palette.txt" <<'PY'
import sys
rows = {int(l.split()[0]): [int(v) for v in l.split()[1:]] for l in open(sys.argv[1])}
palette = [l.split() for l in open(sys.argv[2])]
square = lambda x, y: 2 + (x // 32 + y // 32 * 10) % 19
for y, row in rows.items():
    for x, v in enumerate(row):
        if v != 21 + square(x, y):
            sys.exit(f'pixel ({x}, {y}) holds {v}, not {21 + square(x, y)}')
entry = lambda i: bytes((i, 255 - i, (7 * i) & 255)).hex()
for p in range(21):
    if palette[p][0] != entry(p):
        sys.exit(f'entry {p} changed to {palette[p][0]}')
    copy = bytes.fromhex(palette[21 + p][0])
    if 2 <= p <= 13:
        # A chosen colour: its hue turned to red.
        if not (copy[0] > copy[1] and copy[0] > copy[2]):
            sys.exit(f'entry {21 + p} is {palette[21 + p][0]}, not turned towards red')
    elif palette[21 + p][0] != entry(p):
        sys.exit(f'entry {21 + p} is {palette[21 + p][0]}, not {entry(p)}')
print('every pixel points at its copy behind the used colours; the copies of the chosen colours turned red, the others as they were')
PY
end_session
