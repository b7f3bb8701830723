#!/usr/bin/env bash
# The manual repeat's match steps in the real program under Xvfb, on the
# full-colour pattern design (320 x 240), with a unit of odd sides (61 x 41 at
# (10, 10)), selected with the work-area tool; the tool is started by its hot
# key (Ctrl+R):
#  - MATCH HOR by the key 6, the drop 13 typed into its box (below half the
#    width: quarter A is split), one click on the forward cell;
#  - MATCH VER by the key 5, the drop 27 typed (above half the height:
#    quarter B is split), two clicks on the forward cell and one on the back
#    cell, so one step stays.
# Save As writes the design, and the saved pixels are checked against the
# pattern with the unit's bottom band put first and its top band 13 pixels
# right of it, then its right column first and its left column 27 pixels
# below it; nothing else changed.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot_prefix=manual_repeat_match
. "$(dirname "$0")/manual_repeat_session.sh"

choose() {  # key
  xdotool mousemove $((ox + 160)) $((oy + 220)); sleep 0.3
  main_key "$1"
  sleep 1
}

select_unit 10 10 70 50
start_tool
choose 6
type_drop 13
window_shot window-match-hor 210
forward_cell
tool_shown || { echo "the match step ended the tool"; exit 1; }
echo "MATCH HOR by 13: one step forward"

choose 5
type_drop 27
window_shot window-match-ver 210
forward_cell
forward_cell
back_cell
tool_shown || { echo "the match steps ended the tool"; exit 1; }
window_shot window-match-ver-stepped 210
echo "MATCH VER by 27: two steps forward, one back"

save_and_check matched '
L, T, w, h = 10, 10, 61, 41
hw, hh, rw, rh = w // 2, h // 2, w - w // 2, h - h // 2
def step(source):  # unit pixel (i, j) takes unit pixel source(i, j) of the unit before
    old = [row[:] for row in img]
    for j in range(h):
        for i in range(w):
            si, sj = source(i, j)
            img[T + j][L + i] = old[T + sj][L + si]
# Hor: the bottom band first, moved right by the larger half; the top band below it, HorzDrop right of it.
step(lambda i, j: ((i - rw) % w, j + hh) if j < rh else ((i - (13 - hw)) % w, j - rh))
# Ver: the right column first, moved down by the larger half; the left column right of it, VertDrop below it.
step(lambda i, j: (i + hw, (j - rh) % h) if i < rw else (i - rw, (j - (27 - hh)) % h))
' "the unit matched horizontally by 13 and vertically by 27"
echo "manual repeat: horizontal and vertical match steps, forward and back, saved and checked"
