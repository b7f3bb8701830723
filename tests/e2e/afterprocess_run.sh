#!/usr/bin/env bash
# The after-processing run in the real program under Xvfb, on the full-colour
# pattern design of design_file_tool, with a table of 20 x 10 (value 52 in its
# left half, 2 in its right) in the treatment folder the registry names:
#  1. the palette's pop-up chooses After Processing > File; in the table
#     window a double click on the table adds it to the tool's list;
#  2. the tool's Run applies it at its stored values (Reproportion 100,
#     Concentration 50: lightness + 0.26 under the left halves of the tiles,
#     - 0.24 under the right halves, clamped).
# The saved design's pixels are checked against those lightness changes.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
trap '[ -n "${app_pid:-}" ] && kill -KILL "$app_pid" 2>/dev/null; cleanup' EXIT
start_display
mkdir -p "$work/treatment" "$XDG_CONFIG_HOME/Ashgrove/Drapesmith"
cat >"$XDG_CONFIG_HOME/Ashgrove/Drapesmith/registry.ini" <<INI
[Software\\Ashgrove\\Drapesmith\\4.0\\Directory]
Treatment=$work/treatment
INI
QT_QPA_PLATFORM=offscreen "$tool" makeapt "$work/treatment/halves.apt"
QT_QPA_PLATFORM=offscreen "$tool" make "$work/pattern.tfc"
start_app "$app" "$work/pattern.tfc"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win" 2>/dev/null || true

shot() { main_shot afterprocess_run "$1"; }
shot opened
read -r ox oy px py < <(find_design_and_palette opened) || { echo "the design or the palette was not found"; cat "$work/app.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"
design_point() { xdotool mousemove --sync $((X + ox + $1)) $((Y + oy + $2)); sleep 0.3; }
tx=$((X + px)); ty=$((Y + py + 78))
window_click() { xdotool mousemove --sync $((tx + $1)) $((ty + $2)); sleep 0.3; xdotool click 1; sleep 1; }

# The pop-up's After Processing sub-menu, counted from the end of the menu; its second entry.
design_point 150 10
xdotool click 3; sleep 1
for _ in $(seq "${AFTER_FROM_END:-8}"); do xdotool key Up; sleep 0.2; done
xdotool key Right; sleep 0.5
xdotool key Down; sleep 0.3
xdotool key Return; sleep 2
table=$(wait_window '^After Processing Table$') || { echo "the table window did not open"; cat "$work/app.log"; exit 1; }
sleep 1
if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then xwd -id "$table" -silent | gm convert - "$DRAPESMITH_SCREENSHOT_DIR/afterprocess_run-table.png"; fi
eval "$(xdotool getwindowgeometry --shell "$table" | sed 's/^/T/')"
# The grid's first cell: right of the 180-pixel folder tree, below the name row.
xdotool mousemove --sync $((TX + 240)) $((TY + 110)); sleep 0.3
xdotool click --repeat 2 --delay 80 1; sleep 1.5
shot listed
window_click 100 190   # Run
sleep 1
shot run

copy="$work/textured.tfc"
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
"$tool" row "$copy" 0 240 >"$work/rows.txt"
python3 - "$work/rows.txt" <<'PY'
import sys
from lightness import check
check(sys.argv[1], lambda x, y: 0.26 if x % 20 < 10 else -0.24, 'table')
PY
