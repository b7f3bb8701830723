#!/usr/bin/env bash
# The automatic repeat's horizontal half-drop, ended from the tool palette's
# Repeat > Close, in the real program under Xvfb. On the full-colour pattern
# design the unit (100, 60)-(200, 140) is selected with the work-area tool and
# the automatic repeat started from the tool palette's pop-up on the design,
# Repeat > Auto Repeat > Half Drop Horizontal: the half-drop by half the
# width (50), so the copies above and below the unit lie 50 columns aside. A
# free-pen stroke down column 130 across the unit's bottom edge into the copy
# below shows at the unit's top edge 50 columns aside, at column 180, at
# once. The automatic repeat tool is ended by starting the work-area tool
# (the view stays), and the palette's pop-up on the design, Repeat > Close,
# ends the view through the manual repeat tool: the unit is written back. The saved file holds the
# stroke inside the unit, its twin at the unit's top edge in column 180, and
# the pattern everywhere outside the unit.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot() {
  screen_shot "$work/$1.png"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/auto_repeat_close-$1.png"; fi
}

shot opened
read -r ox oy < <(find_pattern_origin opened) || { echo "the opened design was not found"; cat "$work/app.log"; exit 1; }
echo "the design's top left is at $ox,$oy"
read -r bar_x bar_y < <(find_colour opened 308CC6 900 300 1280 1000) || { echo "the tool palette was not found"; exit 1; }
work_area_button() { xdotool mousemove $((bar_x + 16)) $((bar_y + 30)) click 1; sleep 1; }

# The unit: columns 100 to 199, rows 60 to 139, a press at each corner pixel.
work_area_button
xdotool mousemove $((ox + 100)) $((oy + 60)); sleep 0.3
xdotool click 1; sleep 0.5
xdotool mousemove $((ox + 150)) $((oy + 100)); sleep 0.3
xdotool mousemove $((ox + 199)) $((oy + 139)); sleep 0.3
xdotool click 1; sleep 1
work_area_button

# The palette's pop-up on the design, then keys through its menus.
popup() {
  xdotool mousemove $((ox + 150)) $((oy + 200)) click 3; sleep 1
  [ -z "${DRAPESMITH_SCREENSHOT_DIR:-}" ] || shot "popup-$1"
  shift
  for k in "$@"; do xdotool key "$k"; sleep 0.3; done
  sleep 1
}
downs() { for _ in $(seq "$1"); do echo Down; done; }
# Repeat > Auto Repeat > Half Drop Horizontal. With the selection the pop-up
# starts with Capture Overwrite, Invert Region and Transform Region; Repeat is
# its ninth usable entry (Zoom, Window, Move/Copy, Color Change and Clear
# before it).
popup start $(downs 9) Right Down Right Down Return
# The copy above shows the unit's columns 50 aside (either way: the unit is 100 wide).
dropped() { [ "$(shown "$1" 130,30 | tr -d '\n')" = "$(pattern 180 110)" ]; }
wait_until 20 eval 'shot dropped; dropped dropped' || { echo "the horizontal half-drop did not show: $(shown dropped 130,30)"; cat "$work/app.log"; exit 1; }
echo "Repeat > Auto Repeat > Half Drop Horizontal shows the copies above and below 50 columns aside"

# A stroke down column 130 from row 110 in the unit to row 170 in the copy below.
xdotool mousemove $((ox + 130)) $((oy + 110)); sleep 0.3
xdotool mousedown 1; sleep 0.2
for y in $(seq 120 10 170); do xdotool mousemove $((ox + 130)) $((oy + y)); sleep 0.05; done
xdotool mouseup 1; sleep 1
twin_shown() {
  read -r inside twin <<<"$(shown "$1" 130,125 180,70 | tr '\n' ' ')"
  [ "$inside" != "$(pattern 130 125)" ] && [ "$twin" = "$inside" ]
}
wait_until 20 eval 'shot painted; twin_shown painted' || { echo "the stroke's twin does not show at the unit's top edge: $(shown painted 130,125 180,70 | tr '\n' ' ')"; exit 1; }
stroke=$(shown painted 130,125 | tr -d '\n')
echo "the stroke ($stroke) crosses the unit's bottom edge and shows at its top edge 50 columns aside"

# The automatic repeat tool ends when the work-area tool starts; the view stays.
work_area_button
work_area_button
# Repeat (the fourth usable entry without a selection), then Close: the
# sub-menu opens on Auto Repeat (Manual Repeat is off while the view is on).
popup close $(downs 4) Right Down Return
closed() { [ "$(shown "$1" 130,30 | tr -d '\n')" = "$(pattern 130 30)" ]; }
wait_until 20 eval 'shot closed; closed closed' || { echo "Repeat > Close did not end the view: $(shown closed 130,30)"; exit 1; }
echo "Repeat > Close ended the view"

# The unit is the selection again: released (Ctrl+Shift+A), Save As writes the whole design.
main_key ctrl+shift+a
sleep 0.5
copy="$work/closed.tfc"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
"$tool" row "$copy" 0 240 | python3 -c '
import sys
stroke = sys.argv[1]
rows = [line.split() for line in sys.stdin.read().splitlines()]
if len(rows) != 240 or any(len(r) != 320 for r in rows):
    sys.exit("the saved design is not 320 x 240")
pattern = lambda x, y: "000000" if x == y else "%02x%02x%02x" % (x * 255 // 320, y, 160)
if [y for y in range(115, 136) if rows[y][130] != stroke]:
    sys.exit("the stroke is missing inside the unit")
if [y for y in range(62, 80) if rows[y][180] != stroke]:
    sys.exit("the stroke'"'"'s twin is missing at the unit'"'"'s top edge in column 180")
outside = [(x, y) for y in range(240) for x in range(320)
           if not (100 <= x < 200 and 60 <= y < 140) and rows[y][x] != pattern(x, y)]
if outside:
    sys.exit(f"{len(outside)} pixels outside the unit changed, first at {outside[0]}")
print("the saved unit holds the stroke in column 130 and its twin in column 180; outside the unit the pattern stayed")
' "$stroke"
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "a horizontal half-drop painted across the unit's bottom edge, closed from the palette and saved"
