#!/usr/bin/env bash
# The automatic repeat in the real program under Xvfb: on the full-colour
# pattern design a rectangle is selected with the work-area tool and the
# automatic repeat started by its hot key (Ctrl+Shift+R): the design window
# then shows the unit with its copies around it. A free-pen stroke drawn
# across the unit's right edge into the copy beside it shows at the unit's
# left edge at once; the key "3" on the design switches to the vertical
# half-drop, which moves the copies beside the unit down; "1" goes back to the
# normal repeat, and the design window's "A" button opens the Repeat View,
# the unit tiled. Exit from the design's pop-up menu (STOP) writes the unit
# back, and the saved file holds the stroke inside the unit, its twin at the
# unit's left edge, and the pattern everywhere outside the unit.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot() {
  screen_shot "$work/$1.png"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/auto_repeat-$1.png"; fi
}

shot opened
read -r ox oy < <(find_pattern_origin opened) || { echo "the opened design was not found"; cat "$work/app.log"; exit 1; }
echo "the design's top left is at $ox,$oy"

# The unit: columns 100 to 199, rows 60 to 139, selected with the work-area
# tool (its palette button, a press at each corner pixel), the tool ended again.
read -r bar_x bar_y < <(find_colour opened 308CC6 900 300 1280 1000) || { echo "the tool palette was not found"; exit 1; }
xdotool mousemove $((bar_x + 16)) $((bar_y + 30)) click 1; sleep 1
xdotool mousemove $((ox + 100)) $((oy + 60)); sleep 0.3
xdotool click 1; sleep 0.5
xdotool mousemove $((ox + 150)) $((oy + 100)); sleep 0.3
xdotool mousemove $((ox + 199)) $((oy + 139)); sleep 0.3
xdotool click 1; sleep 1
xdotool mousemove $((bar_x + 16)) $((bar_y + 30)) click 1; sleep 1

# Copies of a unit 100 x 80 wide lie 100 columns and 80 rows apart: left of
# the unit the design shows the unit's columns 100 further right, above it
# its rows 80 further down.
in_view() {  # shot: the left copy's and the upper copy's samples match the unit
  local got want
  got=$(shown "$1" 60,100 150,30 | tr '\n' ' ')
  want="$(pattern 160 100) $(pattern 150 110) "
  [ "$got" = "$want" ]
}
main_key ctrl+shift+r
for _ in $(seq 20); do shot view; in_view view && break; sleep 0.5; done
in_view view || { echo "the repeat view did not show the unit's copies: $(shown view 60,100 150,30 | tr '\n' ' ')"; cat "$work/app.log"; exit 1; }
echo "the automatic repeat shows the unit's copies around it"

# A free-pen stroke from column 170 in the unit to column 230 in its right copy.
drag_row 100 170 230
shot painted
read -r inside twin <<<"$(shown painted 185,100 115,100 | tr '\n' ' ')"
[ "$inside" != "$(pattern 185 100)" ] || { echo "the stroke did not paint"; exit 1; }
[ "$twin" = "$inside" ] || { echo "the stroke's part in the right copy did not reach the unit's left edge ($twin, not $inside)"; exit 1; }
echo "the stroke ($inside) crosses the unit's right edge and shows at its left edge"

# "3" on the design: the vertical half-drop by half the unit (its first drop)
# moves the copies beside the unit 40 rows down.
xdotool mousemove $((ox + 150)) $((oy + 200)); sleep 0.3
xdotool key 3; sleep 1
dropped() {
  local got
  got=$(shown "$1" 60,100 | tr -d '\n')
  [ "$got" = "$(pattern 160 60)" ]
}
for _ in $(seq 10); do shot dropped; dropped dropped && break; sleep 0.5; done
dropped dropped || { echo "the vertical half-drop did not move the left copy: $(shown dropped 60,100)"; exit 1; }
xdotool key 1; sleep 1
echo "the key 3 shows the vertical half-drop, 1 the normal repeat again"

# The design window's "A" button (eighth of its view buttons) opens the Repeat
# View: the unit tiled from the view's top left, under its 34-pixel button bar.
xdotool mousemove $((ox + 333)) $((oy + 157)) click 1; sleep 1
view=$(wait_window "^Repeat View$") || { echo "the Repeat View did not open"; cat "$work/app.log"; exit 1; }
tiled() {
  screen_shot "$work/repeat-view.png" "$view"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/repeat-view.png" "$DRAPESMITH_SCREENSHOT_DIR/auto_repeat-repeat-view.png"; fi
  gm convert "$work/repeat-view.png" "$work/repeat-view.ppm"
  python3 - "$work/repeat-view.ppm" "$inside" <<'PY'
import sys
import ppm
w, h, pixels = ppm.read(sys.argv[1])
at = lambda x, y: '%02x%02x%02x' % tuple(pixels[3 * ((34 + y) * w + x):3 * ((34 + y) * w + x) + 3])
pattern = lambda x, y: '000000' if x == y else '%02x%02x%02x' % (x * 255 // 320, y, 160)
want = {(10, 10): pattern(110, 70), (150, 100): pattern(150, 80), (260, 30): pattern(160, 90), (15, 40): sys.argv[2]}
bad = {p: at(*p) for p, c in want.items() if at(*p) != c}
if bad:
    sys.exit(f'the Repeat View shows {bad}, not {[want[p] for p in bad]}')
PY
}
for _ in $(seq 10); do tiled 2>/dev/null && break; sleep 0.5; done
tiled || { echo "the Repeat View does not tile the unit"; exit 1; }
echo "the Repeat View tiles the unit with the stroke's twin"

# Exit, the last entry of the design's pop-up menu while the tool is current.
xdotool mousemove $((ox + 150)) $((oy + 200)) click 3; sleep 1
xdotool key Up; sleep 0.3
xdotool key Return; sleep 1.5
shot stopped

# The unit is the selection again: released (Ctrl+Shift+A), Save As writes the whole design.
main_key ctrl+shift+a
sleep 0.5
copy="$work/repeated.tfc"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
python3 - "$inside" "$("$tool" row "$copy" 100)" "$("$tool" row "$copy" 30)" <<'PY'
import sys
stroke, row, far = sys.argv[1], sys.argv[2].split(), sys.argv[3].split()
pattern = lambda x, y: '000000' if x == y else '%02x%02x%02x' % (x * 255 // 320, y, 160)
if len(row) != 320:
    sys.exit(f'the saved design is {len(row)} pixels wide, not 320')
painted = [x for x in range(175, 196) if row[x] != stroke]
if painted:
    sys.exit(f'the stroke is missing inside the unit at {painted[:5]}')
twin = [x for x in range(105, 126) if row[x] != stroke]
if twin:
    sys.exit(f'the stroke\'s twin is missing at the unit\'s left edge at {twin[:5]}')
outside = [x for x in list(range(0, 100)) + list(range(200, 320)) if row[x] != pattern(x, 100)]
if outside:
    sys.exit(f'row 100 changed outside the unit at {outside[:5]}')
if [x for x in range(320) if far[x] != pattern(x, 30)]:
    sys.exit('row 30 changed')
print('the saved unit holds the stroke from column 170 and its twin from column 100; outside the unit the pattern stayed')
PY
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "an automatic repeat painted across the unit's edge, stopped and saved"
