# Shared by the image assembly's runs (after session.sh, once a design is
# open): gestures on the design and the tool window, and the tool started
# from the palette's pop-up. Sets ox, oy (the design in the main window),
# px, py (the tool palette), mx, my (the main window) and tx, ty (the tool
# window) for the gestures.
shot() { main_shot image_assemble "$1"; }
# A picture only kept for looking at (DRAPESMITH_SCREENSHOT_DIR); the run checks none of it.
keep_shot() { if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then shot "$1"; fi; }
design_point() { xdotool mousemove --sync $((mx + ox + $1)) $((my + oy + $2)); sleep 0.3; }
design_click() { design_point "$1" "$2"; xdotool click 1; sleep 0.6; }
design_drag() {  # x0 y0 x1 y1
  design_point "$1" "$2"
  xdotool mousedown 1; sleep 0.3
  for k in 1 2 3 4; do xdotool mousemove --sync $((mx + ox + $1 + ($3 - $1) * k / 4)) $((my + oy + $2 + ($4 - $2) * k / 4)); sleep 0.1; done
  xdotool mouseup 1; sleep 0.8
}
select_rectangle() {  # x0 y0 x1 y1: the work-area tool, a press at each corner
  main_key ctrl+w
  sleep 1
  design_click "$1" "$2"
  design_point $((($1 + $3) / 2)) $((($2 + $4) / 2))
  design_click "$3" "$4"
  sleep 0.5
}
# A control of the tool window at its place in the window.
window_click() { xdotool mousemove --sync $((tx + $1)) $((ty + $2)); sleep 0.3; xdotool click 1; sleep 0.8; }

# The rectangle x0 y0 x1 y1 selected with the work-area tool, then the
# image assembly started; fails the run when its window does not open.
start_image_assembly() {  # x0 y0 x1 y1
  shot opened
  read -r ox oy px py < <(find_design_and_palette opened) || { echo "the design or the palette was not found"; cat "$work/app.log"; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$win")"
  mx=$X; my=$Y
  select_rectangle "$@"
  # The work-area tool ends with its palette button (sbWindow: 7,5 below the
  # 16-pixel caption); the palette's pop-up on the design then starts the
  # image assembly from its last entry.
  xdotool mousemove --sync $((mx + px + 17)) $((my + py + 31)); sleep 0.3
  xdotool click 1; sleep 1
  design_point 150 200
  xdotool click 3; sleep 1
  xdotool key Up; sleep 0.3
  xdotool key Return; sleep 1.5
  # The tool window stands right under the palette (78 pixels high), as wide as it.
  tx=$((mx + px)); ty=$((my + py + 78))
  shot started
  python3 - "$work/started.ppm" $((px + 3)) $((py + 78 + 6)) <<'PY' || { echo "the tool window did not open"; cat "$work/app.log"; exit 1; }
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
x0, y0 = map(int, sys.argv[2:])
at = lambda x, y: tuple(p[3 * (y * w + x):3 * (y * w + x) + 3])
# The two mode buttons: 200 pixels of buttons, not the workspace's flat grey.
row = [at(x, y0 + 11) for x in range(x0, x0 + 200)]
sys.exit(0 if len(set(row)) > 3 else 1)
PY
}

# Grid Modify on the rectangle (220, 150) - (299, 219) selected with the
# tool's own selection (its work-area button pressed): the grid laid on it,
# a click adds the line x = 260, both its nodes are dragged 10 pixels left,
# and Run squeezes the left cell into 30 columns and stretches the right one
# over 50.
warp_grid() {
  window_click 150 17
  design_click 220 150
  design_point 260 185
  design_click 299 219
  window_click 57 56
  design_click 260 180
  window_click 84 56
  design_drag 260 150 250 150
  design_drag 260 220 250 220
  keep_shot grid
  window_click 160 59
  keep_shot warped
}
