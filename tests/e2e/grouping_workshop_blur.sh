#!/usr/bin/env bash
# The grouping workshop's blur dialog in the real program under Xvfb, on the
# full-colour pattern (a black diagonal where x == y). Ctrl+G starts the
# workshop; "Blur and outline" opens "Blur & Outline Control", whose two
# previews show the copy. "Auto" blurs the after-preview twice and OK takes
# it: the copy's black diagonal turns lighter, while far from the diagonal
# the copy keeps the pattern's colours. Shift+S keeps the blurred workshop in
# a grouping file; the workshop's Undo brings the sharp diagonal back, and
# Shift+L (after its question) loads the blurred copy again.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot() { main_shot grouping-workshop-blur "$1"; }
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
# Whether the copy's diagonal is black (sharp) or lighter (blurred) on a shot.
diagonal() {  # shot sharp|blurred
  python3 - "$work/$1.ppm" "$wx" "$wy" "$2" <<'PY'
import sys
import pattern
w, h, at = pattern.load(sys.argv[1])
ox, oy, want = int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
on = [at(ox + d, oy + d) for d in (60, 110, 170)]
if want == 'sharp':
    sys.exit(0 if all(p == (0, 0, 0) for p in on) else 1)
# Blurred: the diagonal has taken colour from its sides; far from it the
# pattern stands within a few levels.
far = [(200, 40), (40, 200), (280, 100)]
near = all(max(abs(a - b) for a, b in zip(at(ox + x, oy + y), pattern.design(x, y))) <= 6 for x, y in far)
sys.exit(0 if all(sum(p) > 60 for p in on) and near else 1)
PY
}

main_key ctrl+g
settle started 40 found || { echo "the workshop did not show the pattern"; cat "$work/app.log"; exit 1; }
read -r mw _ < <(xdotool getwindowgeometry "$win" | awk '/Geometry/ {split($2, s, "x"); print s[1], s[2]}')
read -r mx my < <(xdotool getwindowgeometry "$win" | awk '/Position/ {split($2, p, ","); print p[1], p[2]}')
column=$((wx + mw - 204 - 3 - 236))
functions=$((wy + 155))
at() { xdotool mousemove $((mx + $1)) $((my + $2)) click 1; sleep 0.6; }

# "Blur and outline": the dialog, its previews showing the copy.
at $((column + 62)) "$functions"
dialog=$(wait_window "Blur & Outline Control") || { cat "$work/app.log"; exit 1; }
sleep 1
check_window_picture "$dialog" blur-dialog "blur dialog"
if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/blur-dialog.png" "$DRAPESMITH_SCREENSHOT_DIR/grouping-workshop-blur-dialog.png"; fi
eval "$(xdotool getwindowgeometry --shell --prefix D "$dialog")"
# Auto, then OK (the buttons along the dialog's foot).
xdotool mousemove $((DX + 50)) $((DY + 255)) click 1
sleep 1
xdotool mousemove $((DX + 142)) $((DY + 255)) click 1
for _ in $(seq 50); do xdotool search --onlyvisible --name "Blur & Outline Control" >/dev/null 2>&1 || break; sleep 0.2; done
settle blurred 40 diagonal blurred blurred || { echo "OK did not blur the copy"; cat "$work/app.log"; exit 1; }
echo "the copy's diagonal is blurred"

# Shift+S keeps the blurred workshop in a grouping file.
ngf="$work/blurred.ngf"
main_key shift+s
chooser=$(wait_window "Save Grouping File") || { cat "$work/app.log"; exit 1; }
xdotool windowactivate --sync "$chooser" 2>/dev/null || true
sleep 0.5
xdotool type --delay 30 "$work/blurred"
key Return
for _ in $(seq 50); do [ -s "$ngf" ] && break; sleep 0.2; done
[ -s "$ngf" ] || { echo "no grouping file was written"; cat "$work/app.log"; exit 1; }

# Undo (the function box's last row, left).
at $((column + 62)) $((functions + 75))
settle undone 40 diagonal undone sharp || { echo "Undo did not bring the sharp diagonal back"; exit 1; }

# Shift+L loads the file again (after its question): the blurred copy is back.
main_key shift+l
chooser=$(wait_window "Open Grouping File") || { cat "$work/app.log"; exit 1; }
xdotool windowactivate --sync "$chooser" 2>/dev/null || true
sleep 0.5
xdotool type --delay 30 "$ngf"
key Return
question=$(wait_window '^Drapesmith$') || { echo "no question before the load"; cat "$work/app.log"; exit 1; }
xdotool windowactivate --sync "$question" 2>/dev/null || xdotool windowfocus --sync "$question" 2>/dev/null || true
key Return
settle loaded 40 diagonal loaded blurred || { echo "Shift+L did not load the blurred copy"; cat "$work/app.log"; exit 1; }
echo "the grouping file brought the blurred copy back"
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "the blur dialog blurred the workshop's copy, Undo took the blur back and the grouping file brought it again"
