#!/usr/bin/env bash
# The grouping workshop in the real program under Xvfb, on the full-colour
# pattern (320 x 240, thousands of colours; pixel (x, y) is (x * 255 / 320, y,
# 160), black on the diagonal) opened from the command line. Ctrl+G starts
# the workshop on it: the pattern shows in the workshop's own view at its
# left top. A (the zoom-in hot key) shows it at 3/2, S back at 1; "Original"
# shows the source and "Image" the edited copy again. "Finish (256)" makes a
# new 256-colour document of it, which File > Save As writes: the saved file
# holds 320 x 240 pixels in at most 250 palette entries from 2 up, whose
# colours lie near the pattern's. The original design is left as it was.
# The navigator and the pen manager are away while the workshop is open.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot() {
  main_shot grouping-workshop "$1"
}
# The pattern's left top on the main window's picture, or nothing.
origin() {
  python3 - "$work/$1.ppm" <<'PY'
import sys
import pattern
found = pattern.find(sys.argv[1])
if found:
    print(*found)
PY
}

shot opened
read -r dx dy < <(origin opened) || { echo "the design was not found"; cat "$work/app.log"; exit 1; }
echo "the design's top left is at $dx,$dy"

# Ctrl+G starts grouping; on a full-colour design that is the workshop,
# which shows its copy of the pattern at the left top of the work area.
main_key ctrl+g
wx=""
for _ in $(seq 40); do
  shot started
  if read -r x y < <(origin started) && [ "$x,$y" != "$dx,$dy" ]; then wx=$x; wy=$y; break; fi
  sleep 0.5
done
[ -n "$wx" ] || { echo "the workshop did not show the pattern"; cat "$work/app.log"; exit 1; }
echo "the workshop's view starts at $wx,$wy"
# The navigator and the pen manager, which stand over the workshop's
# right-hand column, are away while it is open.
for name in "Full View" "Pen Manager"; do
  if xdotool search --onlyvisible --name "$name" >/dev/null 2>&1; then echo "$name covers the workshop"; exit 1; fi
done
python3 - "$work/started.ppm" "$wx" "$wy" <<'PY'
import sys
import pattern
w, h, at = pattern.load(sys.argv[1])
ox, oy = int(sys.argv[2]), int(sys.argv[3])
bad = pattern.wrong(at, ox, oy, [(10, 200), (300, 20), (160, 160), (319, 239), (100, 5)])
if bad:
    sys.exit(f'the workshop shows other pixels at {bad}')
print('the workshop shows the pattern at 1')
PY

# The right-hand column: the work area less the tool palette, less the column.
read -r mw _ < <(xdotool getwindowgeometry "$win" | awk '/Geometry/ {split($2, s, "x"); print s[1], s[2]}')
read -r mx my < <(xdotool getwindowgeometry "$win" | awk '/Position/ {split($2, p, ","); print p[1], p[2]}')
column=$((wx + mw - 204 - 3 - 236))
echo "the column starts at $column (window width $mw)"

# A: the zoom-in hot key, one step up the ladder to 3/2 about the pointer at the view's left top.
xdotool mousemove $((mx + wx + 2)) $((my + wy + 2))
main_key a
ok=""
for _ in $(seq 20); do
  shot zoomed
  if python3 - "$work/zoomed.ppm" "$wx" "$wy" <<'PY'
import sys
import pattern
w, h, at = pattern.load(sys.argv[1])
ox, oy = int(sys.argv[2]), int(sys.argv[3])
# Design pixel (x, y) covers screen pixels from 1.5 x on; take points well inside.
points = [(40, 100), (100, 40), (200, 150), (150, 60)]
bad = [(x, y) for x, y in points if at(ox + x * 3 // 2 + 1, oy + y * 3 // 2 + 1) != pattern.design(x, y)]
sys.exit(1 if bad else 0)
PY
  then ok=1; break; fi
  sleep 0.5
done
[ -n "$ok" ] || { echo "A did not zoom the workshop's view to 3/2"; exit 1; }
echo "A zoomed the view to 3/2"
main_key s
ok=""
for _ in $(seq 20); do
  shot unzoomed
  if read -r x y < <(origin unzoomed) && [ "$x,$y" = "$wx,$wy" ]; then ok=1; break; fi
  sleep 0.5
done
[ -n "$ok" ] || { echo "S did not zoom the view back to 1"; exit 1; }

# The workshop ends 45 pixels above the main window's status bar; its own
# status bar, horizontal scroll bar and the finishing panel stand above that.
read -r mh < <(xdotool getwindowgeometry "$win" | awk '/Geometry/ {split($2, s, "x"); print s[2]}')
bottom=$((mh - 23 - 45))
finish_y=$((bottom - 22 - 16 - 62 + 14))

# "Original" shows the source, "Image" the edited copy: both the pattern here.
xdotool mousemove $((mx + column + 128)) $((my + wy + 107)) click 1
sleep 1
shot original
read -r x y < <(origin original) && [ "$x,$y" = "$wx,$wy" ] || { echo "Original does not show the source"; exit 1; }
xdotool mousemove $((mx + column + 20)) $((my + wy + 107)) click 1
sleep 1

# Finish (256): a new 256-colour document, which is then saved.
xdotool mousemove $((mx + column + 59)) $((my + finish_y)) click 1
ok=""
for _ in $(seq 40); do
  shot finished
  # The workshop has gone once the work area's grey stands where its
  # "Blur and outline" button was.
  if python3 - "$work/finished.ppm" "$column" "$wy" <<'PY'
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
x, y = int(sys.argv[2]) + 60, int(sys.argv[3]) + 155
sys.exit(0 if p[3 * (w * y + x):3 * (w * y + x) + 3] == bytes.fromhex('9f9f9f') else 1)
PY
  then ok=1; break; fi
  sleep 0.5
done
[ -n "$ok" ] || { echo "the workshop did not end after Finish (256)"; cat "$work/app.log"; exit 1; }
for name in "Full View" "Pen Manager"; do
  wait_window "$name" >/dev/null || { echo "$name did not come back after the workshop"; exit 1; }
done
copy="$work/finished.tex"
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
"$tool" indices "$copy" >"$work/indices.txt"
"$tool" palette256 "$copy" >"$work/palette.txt"
"$tool" rows256 "$copy" >"$work/rows.txt"
python3 - "$work/indices.txt" "$work/palette.txt" "$work/rows.txt" <<'PY'
import sys
import pattern
indices = [int(l) for l in open(sys.argv[1])]
palette = [l.strip() for l in open(sys.argv[2])]
rows = [[int(v) for v in l.split()] for l in open(sys.argv[3])]
if len(rows) != 240 or any(len(r) != 320 for r in rows):
    sys.exit(f'the saved design is {len(rows[0]) if rows else 0} x {len(rows)}, not 320 x 240')
if len(indices) > 250 or min(indices) < 2:
    sys.exit(f'the saved design uses {len(indices)} indices from {min(indices)}')
worst = 0
for y in range(0, 240, 7):
    for x in range(0, 320, 9):
        c = palette[rows[y][x]]
        got = (int(c[0:2], 16), int(c[2:4], 16), int(c[4:6], 16))
        worst = max(worst, max(abs(a - b) for a, b in zip(got, pattern.design(x, y))))
if worst > 48:
    sys.exit(f'a saved colour lies {worst} from the pattern')
print(f'the saved design holds {len(indices)} colours, each within {worst} of the pattern')
PY
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "the workshop zoomed its own view and finished the pattern into a saved 256-colour design"
