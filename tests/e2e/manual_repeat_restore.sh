#!/usr/bin/env bash
# The manual repeat's own pop-up menu and its remembered match state in the
# real program under Xvfb, on the full-colour pattern design (320 x 240). The
# unit (10, 10)-(40, 30) is selected with the work-area tool and the tool
# started by its hot key (Ctrl+R):
#  - a right click on the design opens the tool's pop-up menu, whose third
#    entry chooses the horizontal half-drop (by half the width, 15); the
#    target stretched to (99, 59) and a click lay it, and the target is the
#    selection;
#  - started again on that selection: MATCH HOR by the key 6, the drop 13
#    typed, one click on the forward cell; the tool ended by starting the
#    work-area tool (and that ended in turn);
#  - started a third time on the same selection: the window comes back in
#    MATCH HOR with the drop 13 and its counter, so one more click on the
#    forward cell makes the second step by 13.
# Save As writes the design, and the saved pixels are checked against the
# half-drop and then two horizontal match steps by 13; nothing else changed.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot_prefix=manual_repeat_restore
. "$(dirname "$0")/manual_repeat_session.sh"

select_unit 10 10 39 29
start_tool
# The tool's pop-up: Normal, Half drop Ver., Half drop Hor., Match ...
xdotool mousemove $((ox + 160)) $((oy + 220)); sleep 0.3
xdotool click 3; sleep 1
[ -z "${DRAPESMITH_SCREENSHOT_DIR:-}" ] || shot popup
for _ in 1 2 3; do xdotool key Down; sleep 0.3; done
xdotool key Return; sleep 1
window_shot window-popup-hor 190
apply_to 99 59
echo "Half drop Hor. from the tool's pop-up laid into (10, 10)-(100, 60)"

start_tool
xdotool mousemove $((ox + 160)) $((oy + 220)); sleep 0.3
main_key 6
sleep 1
type_drop 13
forward_cell
tool_shown || { echo "the match step ended the tool"; exit 1; }
echo "MATCH HOR by 13: one step"
# The work-area tool started ends this one, and is ended in turn: no tool window stays.
xdotool mousemove $((bar_x + 16)) $((bar_y + 30)) click 1; sleep 1
xdotool mousemove $((bar_x + 16)) $((bar_y + 30)) click 1; sleep 1
gone || { echo "starting and ending the work-area tool left a tool window"; exit 1; }

start_tool
window_shot window-restored 210
forward_cell
tool_shown || { echo "the match step ended the tool"; exit 1; }
echo "started again: MATCH HOR by 13 restored, a second step"

save_and_check restored '
old = [row[:] for row in img]
for y in range(10, 60):
    for x in range(10, 100):
        img[y][x] = old[10 + (y - 10) % 20][10 + (x - 10 - 15 * ((y - 10) // 20)) % 30]
L, T, w, h = 10, 10, 90, 50
hw, hh, rw, rh = w // 2, h // 2, w - w // 2, h - h // 2
def step(source):  # unit pixel (i, j) takes unit pixel source(i, j) of the unit before
    old = [row[:] for row in img]
    for j in range(h):
        for i in range(w):
            si, sj = source(i, j)
            img[T + j][L + i] = old[T + sj][L + si]
for _ in range(2):
    step(lambda i, j: ((i - rw) % w, j + hh) if j < rh else ((i - (13 - hw)) % w, j - rh))
' "the horizontal half-drop and two horizontal match steps by 13"
echo "manual repeat: a function from its pop-up, and the match state carried to the next start, saved and checked"
