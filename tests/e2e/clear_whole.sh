#!/usr/bin/env bash
# The clear tool's Whole on a 256-colour design of one layer in the real
# program under Xvfb: the tool started with its key (Ctrl+D), its Whole
# button pressed; the design saved afterwards holds palette index 1 in every
# pixel, and the navigator shows the cleared design at once; Ctrl+Z brings the
# squares back, saved again.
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

# The navigator shows the design (View > Full View unless it is up already).
nav=$(xdotool search --onlyvisible --name "Full View" 2>/dev/null | head -n1 || true)
if [ -z "$nav" ]; then open_from_menu "Full View" alt+v u; nav=$opened; fi
# Share of the navigator's picture (at 4, 4, the design reduced by a whole
# factor) in index 1's colour (1, 254, 7): none of the squares has it.
navigator_cleared() {  # name
  xwd -id "$nav" -silent | gm convert - "$work/$1.ppm"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then gm convert "$work/$1.ppm" "$DRAPESMITH_SCREENSHOT_DIR/clear-whole-$1.png"; fi
  python3 - "$work/$1.ppm" <<'PY'
import sys
import ppm
w, h, pixels = ppm.read(sys.argv[1])
at = lambda x, y: tuple(pixels[3 * (y * w + x):3 * (y * w + x) + 3])
close = lambda a: all(abs(p - q) <= 3 for p, q in zip(a, (1, 254, 7)))
best = 0.0
for f in range(1, 17):
    fw, fh = 320 // f, 240 // f
    if fw + 4 > w or fh + 4 > h:
        continue
    points = [(4 + x, 4 + y) for x in range(1, fw - 1, 2) for y in range(1, fh - 1, 2)]
    best = max(best, sum(close(at(x, y)) for x, y in points) / len(points))
print(f'{best:.2f}')
PY
}
share=$(navigator_cleared nav-before)
awk -v s="$share" 'BEGIN { exit !(s < 0.1) }' || { echo "before Whole the navigator shows $share of index 1"; exit 1; }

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
# The navigator follows the clear without any other step.
share=$(navigator_cleared nav-after)
echo "navigator after Whole: $share of its picture in index 1's colour"
awk -v s="$share" 'BEGIN { exit !(s >= 0.9) }' || { echo "the navigator still shows the old design"; exit 1; }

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
