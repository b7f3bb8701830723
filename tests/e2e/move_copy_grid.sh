#!/usr/bin/env bash
# The move and copy tool snapping to the grid in the real program under Xvfb:
# the pattern design of design_file_tool opened with a grid of 20 pixels, a
# rectangle of 81 x 61 selected, the design window's grid button pressed twice
# (grid, then snap to grid) and the selection copied twice with the mouse:
# first with its top left corner near a grid line (it snaps there), then with
# it between lines but its right and bottom edges near lines (it snaps by
# those). The design saved through File > Save As holds both copies at their
# snapped places.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
trap '[ -n "${app_pid:-}" ] && kill -KILL "$app_pid" 2>/dev/null; cleanup' EXIT
design="$work/pattern.tfc"
QT_QPA_PLATFORM=offscreen "$tool" make "$design"
start_display
# A grid of 20 by 20 pixels (unit dots) in the settings the program reads at start.
settings="$HOME/.local/share/Ashgrove/Drapesmith4.0/Drapesmith"
mkdir -p "$settings"
printf '[Grid]\nUnit=0\nGapX=20\nGapY=20\n' >"$settings/status.ini"
start_app "$app" "$design"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win" 2>/dev/null || true

shot() { main_shot move_copy_grid "$1"; }
# A busy machine may show the design a while after the window.
ox=""
for _ in $(seq 20); do
  shot opened
  gm convert "$work/opened.ppm" "$work/opened.png"
  read -r ox oy < <(find_pattern_origin opened) && break
  sleep 0.5
done
[ -n "$ox" ] || { echo "the opened design was not found"; cat "$work/app.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"
design_point() { xdotool mousemove --sync $((X + ox + $1)) $((Y + oy + $2)); sleep 0.3; }

# The selection (30, 30)-(110, 90), both corners included: 81 x 61.
main_key ctrl+w
sleep 1
design_point 30 30
xdotool click 1; sleep 0.5
design_point 70 60
design_point 110 90
xdotool click 1; sleep 1
main_key ctrl+m
sleep 1
main_key F1
# The grid button ("#") at the top of the design window's button column: grid, then snap.
xdotool mousemove --sync $((X + ox + 334)) $((Y + oy - 11)) click 1; sleep 1
xdotool mousemove --sync $((X + ox + 334)) $((Y + oy - 11)) click 1; sleep 1
# Centred on (147, 133) its top left would be (106, 102): 6 and 2 from lines, it snaps to (100, 100).
design_point 147 133
sleep 0.5
shot snapped
xdotool click 1; sleep 1
# Centred on (172, 162): (131, 131), 11 from the lines either side; its right and
# bottom edges (212, 192) are 8 from lines, so it snaps by them to (139, 139).
design_point 172 162
sleep 0.5
xdotool click 1; sleep 1
shot placed

main_key ctrl+m
sleep 0.5
main_key ctrl+shift+a
sleep 0.5
copy="$work/snapped.tfc"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
"$tool" row "$copy" 0 240 >"$work/rows.txt"
python3 - "$work/rows.txt" <<'PY'
import sys
rows = [r.split() for r in open(sys.argv[1]).read().splitlines()]
pattern = lambda x, y: '000000' if x == y else '%02x%02x%02x' % (x * 255 // 320, y, 160)
want = {(x, y): pattern(x, y) for y in range(240) for x in range(320)}
for left, top in ((100, 100), (139, 139)):
    for y in range(61):
        for x in range(81):
            want[(left + x, top + y)] = pattern(30 + x, 30 + y)
bad = [(x, y) for y in range(240) for x in range(320) if rows[y][x] != want[(x, y)]]
if bad:
    x, y = bad[0]
    sys.exit(f'{len(bad)} pixels differ from the expected design, first ({x}, {y}): {rows[y][x]} for {want[(x, y)]}')
print('copies at (100, 100) and (139, 139); every other pixel as it was')
PY
echo "a selection copied twice with snap to grid, by its top left and by its bottom right; the saved file as expected"
