#!/usr/bin/env bash
# The clear tool's Whole on a 256-colour design of one layer in the real
# program under Xvfb: the tool started with its key (Ctrl+D), its Whole
# button pressed; the design saved afterwards holds palette index 1 in every
# pixel; Ctrl+Z brings the squares back, saved again.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
trap '[ -n "${app_pid:-}" ] && kill -KILL "$app_pid" 2>/dev/null; cleanup' EXIT

design="$work/squares.tex"
QT_QPA_PLATFORM=offscreen "$tool" make8 "$design"
before=$(QT_QPA_PLATFORM=offscreen "$tool" indices "$design" | wc -l)
[ "$before" -gt 1 ] || { echo "the made design has $before colours"; exit 1; }
start_session "$app" "$design"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win" 2>/dev/null || true
eval "$(xdotool getwindowgeometry --shell "$win")"
mx=$X; my=$Y; mw=$WIDTH; mh=$HEIGHT

main_key ctrl+d
# The tool palette stands among the tool windows at the main window's right
# edge with the clear tool's window under it: found by the palette's title
# bar; Whole is the window's first button.
# (The palette is a window of its own: the check reads the screen's capture.)
for _ in $(seq 20); do
  xwd -root -silent | gm convert - "$work/tool.ppm"
  read -r bar_x bar_y < <(find_colour tool 308CC6 $((mx + mw - 220)) "$my" $((mx + mw)) $((my + mh))) && break
  sleep 0.3
done
[ -n "${bar_x:-}" ] || { echo "the tool palette was not found"; cat "$work/app.log"; exit 1; }
xdotool mousemove $((bar_x + 49)) $((bar_y + 92)) click 1
sleep 1
if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then screen_shot "$DRAPESMITH_SCREENSHOT_DIR/clear-whole.png"; fi

saved() {  # path: saves, then prints the design's indices
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  save_as "$1" >/dev/null || return 1
  QT_QPA_PLATFORM=offscreen "$tool" indices "$1"
}
after=$(saved "$work/cleared.tex") || { echo "the cleared design was not saved"; cat "$work/app.log"; exit 1; }
[ "$after" = "1" ] || { echo "after Whole the design holds indices $(echo $after)"; cat "$work/app.log"; exit 1; }
echo "Whole: every pixel of the saved design is index 1"

main_key ctrl+z
undone=$(saved "$work/undone.tex" | wc -l) || { echo "the undone design was not saved"; exit 1; }
[ "$undone" -eq "$before" ] || { echo "undo brought back $undone colours of $before"; exit 1; }
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "Whole cleared a 256-colour design to index 1; undo brought its $before colours back"
