#!/usr/bin/env bash
# A library item as the after-processing tool's texture in the real program
# under Xvfb: the full-colour pattern design opened, the tool started from the
# palette's pop-up (After Processing > File), View > Library and a double
# click on the item (16 x 10, red left half, cyan right half: greys 85 and
# 170) add it to the tool's sources; Run applies it at the stored values
# (Reproportion 100, Concentration 50): lightness - 0.40 under the item's
# left halves, + 0.45 under its right halves, tiled from the design's corner.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
shot_prefix=library_afterprocess
. "$(dirname "$0")/library_session.sh"
start_library_session "$app" "$tool" tlf24 make pattern.tfc

main_shot library_afterprocess opened
read -r ox oy px py < <(find_design_and_palette opened) || { echo "the design or the palette was not found"; cat "$work/app.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"
design_point() { xdotool mousemove --sync $((X + ox + $1)) $((Y + oy + $2)); sleep 0.3; }
tx=$((X + px)); ty=$((Y + py + 78))

# The pop-up's After Processing sub-menu, counted from the end of the menu; its second entry.
design_point 150 10
xdotool click 3; sleep 1
for _ in $(seq "${AFTER_FROM_END:-8}"); do xdotool key Up; sleep 0.2; done
xdotool key Right; sleep 0.5
xdotool key Down; sleep 0.3
xdotool key Return; sleep 2
table=$(wait_window '^After Processing Table$') || { echo "the tool did not start"; cat "$work/app.log"; exit 1; }

# Below the design, clear of the tool's window under the palette.
open_library 420 470
library_pick
shot listed
xdotool mousemove --sync $((tx + 100)) $((ty + 190)); sleep 0.3; xdotool click 1; sleep 2   # Run
shot run

copy="$work/textured.tfc"
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
"$tool" row "$copy" 0 240 >"$work/rows.txt"
python3 - "$work/rows.txt" <<'PY'
import sys
from lightness import check
check(sys.argv[1], lambda x, y: -0.40 if x % 16 < 8 else 0.45, 'library item')
PY
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "a library item picked while the after-processing tool was up textured the design"
