#!/usr/bin/env bash
# The manual repeat tool in the real program under Xvfb, on the full-colour
# pattern design (320 x 240). The unit (10, 10)-(40, 30) is selected with the
# work-area tool and the tool started by its hot key (Ctrl+R) three times;
# each click on the design makes the filled target the selection, so it is
# the next start's unit:
#  - NORMAL: the mouse stretches the target to (99, 59) and a click lays the
#    unit repeated into it;
#  - HALF DROP VER: the window's button, the drop typed into its box (7), the
#    target stretched to (309, 159), a click;
#  - MATCH NORMAL by the key 4, then a click on the window's forward cell: the
#    unit (10, 10)-(310, 160) has its quarters moved (D B over C A).
# Save As writes the design, and the saved pixels are checked against the
# pattern moved by each step's geometry; nothing else changed.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot_prefix=manual_repeat
. "$(dirname "$0")/manual_repeat_session.sh"

# NORMAL, the function the tool starts with.
select_unit 10 10 39 29
start_tool
window_shot window-normal 190
xdotool mousemove $((ox + 99)) $((oy + 59)); sleep 1
[ -z "${DRAPESMITH_SCREENSHOT_DIR:-}" ] || shot stretched
apply_to 99 59
echo "NORMAL laid into (10, 10)-(100, 60)"

# HALF DROP VER by the window's button (left column, second row), the drop typed.
start_tool
xdotool mousemove $((WX + 62)) $((WY + 37)) click 1; sleep 1
xdotool mousemove $((WX + 134)) $((WY + 78 + 92)) click 1; sleep 0.3
xdotool key ctrl+a; sleep 0.2
xdotool type --delay 60 7; sleep 1
window_shot window-halfdrop 190
apply_to 309 159
echo "HALF DROP VER by 7 laid into (10, 10)-(310, 160)"

# MATCH NORMAL by its key, then the forward cell.
start_tool
xdotool mousemove $((ox + 160)) $((oy + 220)); sleep 0.3
main_key 4
sleep 1
window_shot window-match 177
xdotool mousemove $((WX + 140)) $((WY + 78 + 34)) click 1; sleep 1.5
tool_shown || { echo "the match step ended the tool"; exit 1; }
window_shot window-matched 177

save_and_check repeated '
def step(img, rect, at):  # every pixel of rect takes the pixel at(x, y) of the image before
    old = [row[:] for row in img]
    l, t, r, b = rect
    for y in range(t, b):
        for x in range(l, r):
            img[y][x] = old[at(x, y)[1]][at(x, y)[0]]
step(img, (10, 10, 100, 60), lambda x, y: (10 + (x - 10) % 30, 10 + (y - 10) % 20))
step(img, (10, 10, 310, 160), lambda x, y: (10 + (x - 10) % 90, 10 + (y - 10 - 7 * ((x - 10) // 90)) % 50))
step(img, (10, 10, 310, 160), lambda x, y: (10 + (x - 10 - 150) % 300, 10 + (y - 10 - 75) % 150))
' "the normal repeat, the half-drop by 7 over it and the matched unit"
echo "manual repeat: normal, half-drop and match laid, saved and checked"
