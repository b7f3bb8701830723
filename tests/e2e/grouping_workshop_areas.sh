#!/usr/bin/env bash
# The grouping workshop's own selection and history in the real program under
# Xvfb, on the full-colour pattern. The workshop's backup list of grouping
# colours holds eight colours of the pattern (a file of an earlier session);
# Ctrl+G starts the workshop, Grouping, Last and RUN group its copy, which
# offers the other functions. Work area, Shape and two presses on the copy
# select a rectangle: its marching outline (black and white dashes, colours
# the grouped copy does not hold) runs along the rectangle's sides and
# nowhere inside. Ctrl+Z (Undo) takes the selection away, Ctrl+Y (Redo)
# brings it back; the copy's pixels stay grouped throughout. "Finish (Full)"
# makes a full-colour design of it, saved under a new name.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
. "$(dirname "$0")/grouping_workshop_session.sh"
trap '[ -n "${app_pid:-}" ] && kill -KILL "$app_pid" 2>/dev/null; cleanup' EXIT
open_pattern_with_grouping_list "$app" "$tool"

shot() { main_shot grouping-workshop-areas "$1"; }
# Retries a check on fresh shots of the main window.
settle() {  # what tries check...
  local what=$1 tries=$2
  shift 2
  for _ in $(seq "$tries"); do
    shot "$what"
    "$@" && return 0
    sleep 0.4
  done
  return 1
}
# Black and white outline pixels on a row of the view between two columns
# (design coordinates; the view shows the copy at 1 from its left top).
outline_on_row() {  # shot y x0 x1 least
  python3 - "$work/$1.ppm" "$wx" "$wy" "$2" "$3" "$4" "$5" <<'PY'
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
ox, oy, y, x0, x1, least = map(int, sys.argv[2:])
marks = sum(1 for x in range(x0, x1) if p[3 * (w * (oy + y) + ox + x):3 * (w * (oy + y) + ox + x) + 3] in (b'\0\0\0', b'\xff\xff\xff'))
sys.exit(0 if marks >= least else 1)
PY
}
none_on_row() { ! outline_on_row "$1" "$2" "$3" "$4" 1; }
selected() { outline_on_row "$1" 40 50 110 10 && outline_on_row "$1" 100 50 110 10 && none_on_row "$1" 70 50 110; }
unselected() { none_on_row "$1" 40 50 110 && none_on_row "$1" 100 50 110; }

# The workshop shows the pattern at the left top of the work area.
main_key ctrl+g
found() {
  read -r wx wy < <(python3 - "$work/started.ppm" <<'PY'
import sys
import pattern
found = pattern.find(sys.argv[1])
if found and found[0] < 10:
    print(*found)
else:
    sys.exit(1)
PY
  )
}
settle started 40 found || { echo "the workshop did not show the pattern"; cat "$work/app.log"; exit 1; }
read -r mw _ < <(xdotool getwindowgeometry "$win" | awk '/Geometry/ {split($2, s, "x"); print s[1], s[2]}')
read -r mx my < <(xdotool getwindowgeometry "$win" | awk '/Position/ {split($2, p, ","); print p[1], p[2]}')
column=$((wx + mw - 204 - 3 - 236))
at() { xdotool mousemove $((mx + $1)) $((my + $2)) click 1; sleep 0.6; }
# The function buttons: two columns of four under the zoom and image boxes;
# the functions' panels stand under them.
functions=$((wy + 155))
panels=$((wy + 257))

# Grouping, Last (the eight colours of the backup list) and RUN.
at $((column + 175)) "$functions"
at $((column + 94)) $((panels + 14))
at $((column + 190)) $((panels + 13))
grouped() {
  python3 - "$work/grouped.ppm" "$wx" "$wy" <<'PY'
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
ox, oy = int(sys.argv[2]), int(sys.argv[3])
# The copy's left top is the first listed colour (30, 50, 160).
sys.exit(0 if p[3 * (w * (oy + 1) + ox + 1):3 * (w * (oy + 1) + ox + 1) + 3].hex() == '1e32a0' else 1)
PY
}
settle grouped 60 grouped || { echo "the copy was not grouped"; cat "$work/app.log"; exit 1; }
echo "the copy is grouped"

# Work area, Shape (a rectangle first), and two presses on the copy.
at $((column + 62)) $((functions + 25))
at $((column + 40)) $((panels + 14))
at $((wx + 40)) $((wy + 40))
at $((wx + 120)) $((wy + 100))
settle selected 30 selected selected || { echo "no outline runs around the rectangle"; cat "$work/app.log"; exit 1; }
echo "the rectangle is selected"
main_key ctrl+z
settle undone 30 unselected undone || { echo "Undo did not take the selection away"; exit 1; }
echo "Undo took the selection away"
main_key ctrl+y
settle redone 30 selected redone || { echo "Redo did not bring the selection back"; exit 1; }
echo "Redo brought it back"
shot final
grouped_still() { cp "$work/final.ppm" "$work/grouped.ppm"; grouped; }
grouped_still || { echo "the copy's pixels changed"; exit 1; }

# "Finish (Full)": a new full-colour design of the grouped copy (the tool
# windows the workshop put away come back as it ends), saved under a new
# name: 320 x 240 pixels of the eight grouping colours at most.
read -r mh < <(xdotool getwindowgeometry "$win" | awk '/Geometry/ {split($2, s, "x"); print s[2]}')
at $((column + 176)) $((mh - 23 - 45 - 22 - 16 - 62 + 14))
wait_window "Full View" >/dev/null || { echo "the workshop did not end after Finish (Full)"; cat "$work/app.log"; exit 1; }
copy="$work/full.tfc"
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
"$tool" row "$copy" 0 240 >"$work/rows.txt" || { echo "the saved design is not a full-colour one of 240 rows"; exit 1; }
python3 - "$work/rows.txt" <<'PY'
import sys
rows = [l.split() for l in open(sys.argv[1])]
colours = {c for r in rows for c in r}
listed = {'1e32a0', '6432a0', 'aa32a0', 'f032a0', '1eb4a0', '64b4a0', 'aab4a0', 'f0b4a0'}
if len(rows) != 240 or any(len(r) != 320 for r in rows):
    sys.exit('the saved design is not 320 x 240')
if not colours <= listed or len(colours) < 4:
    sys.exit(f'the saved design holds {sorted(colours)}')
print(f'the full-colour design holds {len(colours)} of the grouping colours')
PY
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "the workshop selected a rectangle of its copy, undid and redid it, and finished it into a full-colour design"
