# Helpers of the manual repeat's end-to-end runs, sourced after
# start_pattern_session: pictures named after the run ($shot_prefix), the
# pattern design's origin (ox, oy) and the tool palette (bar_x, bar_y), a
# rectangle selected with the work-area tool, and the tool window started by
# Ctrl+R, found, pictured and ended by a click on the design.
shot() {
  screen_shot "$work/$1.png"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/${shot_prefix}-$1.png"; fi
}

shot opened
read -r ox oy < <(find_pattern_origin opened) || { echo "the opened design was not found"; cat "$work/app.log"; exit 1; }
read -r bar_x bar_y < <(find_colour opened 308CC6 900 300 1280 1000) || { echo "the tool palette was not found"; exit 1; }
echo "the design's top left is at $ox,$oy"

# A rectangle selected with the work-area tool: a press at each corner pixel.
select_unit() {  # left top right bottom (inclusive)
  xdotool mousemove $((bar_x + 16)) $((bar_y + 30)) click 1; sleep 1
  xdotool mousemove $((ox + $1)) $((oy + $2)); sleep 0.3
  xdotool click 1; sleep 0.5
  xdotool mousemove $((ox + ($1 + $3) / 2)) $((oy + ($2 + $4) / 2)); sleep 0.3
  xdotool mousemove $((ox + $3)) $((oy + $4)); sleep 0.3
  xdotool click 1; sleep 1
  xdotool mousemove $((bar_x + 16)) $((bar_y + 30)) click 1; sleep 1
}
# The tool window stands inside the main window right under the palette (78
# pixels high), its right edge at the palette's: its top left WX, WY on the
# screen, found once it shows (its first row of buttons left of the palette).
WY=$((bar_y - 1 + 78)) WX=$((bar_x - 2))
eval "$(xdotool getwindowgeometry --shell "$win")"
MX=$X MY=$Y
find_tool_left() {  # shot of the main window
  python3 - "$work/$1.ppm" $((WY + 13 - MY)) $((bar_x - MX)) "$MX" <<'PY'
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
y, right = int(sys.argv[2]), int(sys.argv[3])
at = lambda x: tuple(p[3 * (y * w + x):3 * (y * w + x) + 3])
grey = at(right - 300)
print(int(sys.argv[4]) + next(x for x in range(right - 300, right) if at(x) != grey))
PY
}
# Whether the tool window shows: its first row of buttons, not the workspace's flat grey.
# (The main window alone holds it: a picture of that is quicker than of the screen.)
tool_shown() {
  xwd -id "$win" -silent | gm convert - "$work/probe.ppm"
  python3 - "$work/probe.ppm" $((WX + 3 - MX)) $((WY + 13 - MY)) <<'PY'
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
x0, y0 = map(int, sys.argv[2:])
row = [tuple(p[3 * (y0 * w + x):3 * (y0 * w + x) + 3]) for x in range(x0, x0 + 200)]
sys.exit(0 if len(set(row)) > 3 else 1)
PY
}
# The tool window alone, as <name>.png (height: the function's).
window_shot() {  # name height
  [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ] || return 0
  xwd -id "$win" -silent | gm convert - -crop "246x$2+$((WX - MX))+$((WY - MY))" +repage \
    "$DRAPESMITH_SCREENSHOT_DIR/${shot_prefix}-$1.png"
}
# Ctrl+R on the design starts the tool.
start_tool() {
  xdotool mousemove $((ox + 160)) $((oy + 120)); sleep 0.3
  main_key ctrl+r
  for _ in $(seq 20); do tool_shown && break; sleep 0.5; done
  tool_shown || { shot not-open; echo "the manual repeat window did not open"; cat "$work/app.log"; exit 1; }
  WX=$(find_tool_left probe)
}
gone() {
  for _ in $(seq 20); do tool_shown || return 0; sleep 0.5; done
  return 1
}
# The position cells of the match panels: the back cell left, the forward cell right.
forward_cell() { xdotool mousemove $((WX + 140)) $((WY + 78 + 34)) click 1; sleep 1.5; }
back_cell() { xdotool mousemove $((WX + 52)) $((WY + 78 + 34)) click 1; sleep 1.5; }
# The drop box of the Ver and Hor panels, typed over.
type_drop() {  # value
  xdotool mousemove $((WX + 196)) $((WY + 78 + 82)) click 1; sleep 0.3
  xdotool key ctrl+a; sleep 0.2
  xdotool type --delay 60 "$1"; sleep 1
}
# The mouse stretches the target to (x, y) and a click lays the repeat; the tool ends.
apply_to() {  # x y
  xdotool mousemove $((ox + $1 - 20)) $((oy + $2 - 20)); sleep 0.3
  xdotool mousemove $((ox + $1)) $((oy + $2)); sleep 0.8
  xdotool click 1
  gone || { echo "the click did not end the tool"; exit 1; }
  sleep 0.5
}

# Save As writes the design to $work/<name>.tfc, and its pixels are checked
# against the pattern as the Python lines given change it (`img`: rows of
# "rrggbb" by y, then x); nothing else may have changed.
save_and_check() {  # name python-lines what-the-design-holds
  main_key ctrl+shift+a
  sleep 0.5
  local copy="$work/$1.tfc"
  save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
  "$tool" row "$copy" 0 240 | python3 -c '
import sys
rows = [line.split() for line in sys.stdin.read().splitlines()]
if len(rows) != 240 or any(len(r) != 320 for r in rows):
    sys.exit("the saved design is not 320 x 240")
img = [["000000" if x == y else "%02x%02x%02x" % (x * 255 // 320, y, 160) for x in range(320)] for y in range(240)]
exec(sys.argv[1])
bad = [(x, y) for y in range(240) for x in range(320) if rows[y][x] != img[y][x]]
if bad:
    x, y = bad[0]
    sys.exit(f"{len(bad)} saved pixels differ, first at {bad[0]}: {rows[y][x]}, not {img[y][x]}")
print(f"the saved design holds {sys.argv[2]}; nothing else changed")
' "$2" "$3"
  kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
}
