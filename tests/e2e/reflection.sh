#!/usr/bin/env bash
# The mirror reflection in the real program under Xvfb: a full-colour pattern
# design opened from the command line, the reflection tool started from the
# tool palette and run with its default choice (vertical axis, working part on
# the right), through the palette's pop-up menu on the design. The design
# window must show the right half and, left of the
# axis, its mirror; the tool opened again applies it, so the design's left
# half becomes the mirror of its right half; Ctrl+Z brings the left half back.
# While the reflection shows, select all (Ctrl+A) takes the working half only.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

. "$(dirname "$0")/reflection_tool.sh"

start_tool 285AC8 6
press 0
shot running
check mirrored running "$ox" "$oy" || { echo "the design window does not show the reflection"; cat "$work/app.log"; exit 1; }
echo "the reflection shows the right half and its mirror"

# Select all (Ctrl+A) with the reflection shown: the working half only.
main_key ctrl+a
for _ in $(seq 20); do shot whole; check working whole "$ox" "$oy" 2>/dev/null && break; sleep 0.3; done
check working whole "$ox" "$oy" || { echo "select all did not keep to the working half"; cat "$work/app.log"; exit 1; }
echo "select all takes the working half"

start_tool BCBCBC 4
press 1
xdotool mousemove $((mx + 5)) $((my + mh - 5)); sleep 1
shot applied
check mirrored applied "$ox" "$oy" || { echo "the mirror was not written into the design"; cat "$work/app.log"; exit 1; }
echo "applied: the left half is the mirror of the right half"

main_key ctrl+z
sleep 1
shot undone
check original undone "$ox" "$oy" || { echo "undo did not bring the left half back"; exit 1; }

kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "a reflection run on an opened design, applied and undone"
