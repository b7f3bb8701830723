#!/usr/bin/env bash
# The selection in the real program under Xvfb: a full-colour pattern design
# opened from the command line, a rectangle selected on it with the work-area
# tool (Ctrl+W, two presses), copied (Ctrl+C) and cleared inside (Delete).
# The clipboard must hold the rectangle's pixels; the screenshot of the main
# window must show one colour inside the rectangle and the design unchanged
# around it; Ctrl+Z must bring the pixels back. Every step waits for what it
# brings about on the screen or the clipboard, not for a fixed time.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
. "$(dirname "$0")/selection.sh"
prefix=select
open_pattern
pattern_check "pattern.shows(work + '/opened.ppm', $ox, $oy, step=7)" || { echo "the opened design does not show as it is"; exit 1; }
echo "the design's top left is at $ox,$oy of the main window"
# The rectangle in design pixels.
x0=80; y0=60; x1=240; y1=180

select_rectangle $x0 $y0 $x1 $y1 || { echo "no selection outline after two presses"; cat "$work/app.log"; exit 1; }
copy_selection $x0 $y0 $x1 $y1 2 || { echo "the copy is not the selected rectangle"; cat "$work/app.log"; exit 1; }
echo "copied the selected rectangle"

# Delete clears the inside to the background colour: one colour inside, the
# design as before around it (past the outline).
cleared() { main_shot "$prefix" cleared && pattern_check "pattern.cleared(work + '/cleared.ppm', $ox, $oy, $x0, $y0, $x1, $y1)"; }
main_key Delete
wait_until 30 cleared || { echo "the selection was not cleared as it should"; cat "$work/app.log"; exit 1; }
echo "inside cleared, the design around it unchanged"

# Undo brings the pixels back.
restored() { main_shot "$prefix" undone && pattern_check "pattern.restored(work + '/undone.ppm', $ox, $oy, $x0, $y0, $x1, $y1)"; }
main_key ctrl+z
wait_until 30 restored || { echo "undo did not restore the cleared pixels"; exit 1; }

kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "a rectangle selected in an opened design, copied and cleared inside; undo restores it"
