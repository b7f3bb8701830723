#!/usr/bin/env bash
# The manual repeat's horizontal half-drop in Size mode in the real program
# under Xvfb, on the full-colour pattern design (320 x 240). The unit
# (10, 10)-(40, 30) is selected with the work-area tool and the tool started
# by its hot key (Ctrl+R); the key 3 chooses HALF DROP HOR, the drop list's
# second item "1/4" (by the arrow key in the drop box) gives a drop of a
# quarter of the width (7), Size is checked and the counts typed as 3 across
# and 2 down. The mouse far right of and below the unit's middle stretches the
# target by whole units only, and a click lays the repeat into
# (10, 10)-(100, 50). Save As writes the design, and the saved pixels are
# checked against the pattern with each band of the unit 7 pixels further
# right than the one above; nothing else changed.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot_prefix=manual_repeat_size
. "$(dirname "$0")/manual_repeat_session.sh"

# A spin edit of the preview panel (its middle at x, y of the window) typed over.
type_count() {  # x y value
  xdotool mousemove $((WX + $1)) $((WY + 78 + $2)) click 1; sleep 0.3
  xdotool key ctrl+a; sleep 0.2
  xdotool type --delay 60 "$3"; sleep 0.5
}

select_unit 10 10 39 29
start_tool
xdotool mousemove $((ox + 160)) $((oy + 220)); sleep 0.3
main_key 3
sleep 1
# The drop box: from no item, two steps down reach "1/4".
xdotool mousemove $((WX + 124)) $((WY + 78 + 92)) click 1; sleep 0.3
xdotool key Down; sleep 0.5
xdotool key Down; sleep 1
# Size, then 3 units across and 2 down.
xdotool mousemove $((WX + 104)) $((WY + 78 + 16)) click 1; sleep 0.5
type_count 150 41 3
type_count 212 41 2
window_shot window-size 190
apply_to 200 150
echo "HALF DROP HOR by a quarter laid into 3 x 2 units"

save_and_check repeated '
old = [row[:] for row in img]
for y in range(10, 50):
    for x in range(10, 100):
        img[y][x] = old[10 + (y - 10) % 20][10 + (x - 10 - 7 * ((y - 10) // 20)) % 30]
' "the horizontal half-drop by 7 over 3 x 2 units"
echo "manual repeat: horizontal half-drop in Size mode laid, saved and checked"
