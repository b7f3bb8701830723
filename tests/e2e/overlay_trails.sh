#!/usr/bin/env bash
# Overlays leave no trail, on a 256-colour and on a full-colour design: the pen
# cursor follows the mouse over the design; the wheel scrolls the view, which
# repaints whole under the cursor, and the mouse moves on. Afterwards the
# design window must differ from its picture without the cursor (the mouse
# taken off the design) only around the cursor's last place. The 256-colour
# design is opened from the command line: its colours are not each other's
# inverse, so an overlay inverted in palette indices and removed in screen
# colours would stay behind.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
trap '[ -n "${app_pid:-}" ] && kill -KILL "$app_pid" 2>/dev/null; cleanup' EXIT
QT_QPA_PLATFORM=offscreen "$tool" make8 "$work/squares.tex"
start_session "$app" "$work/squares.tex"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win" 2>/dev/null || true

shot() {
  screen_shot "$work/$1.png"
  gm convert "$work/$1.png" "$work/$1.ppm"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/overlay-$1.png"; fi
}

run_depth() {  # name colour-of-the-design's-top-left
  local name=$1 ox oy tries
  # A loaded machine may show a new design, or paint the cursor, after the
  # picture is taken: then the design is looked for again, the mouse goes back
  # in, and both pictures are taken again.
  for tries in 1 2 3; do
    shot "$name-start"
    if ! read -r ox oy < <(find_colour "$name-start" "$2" 0 60 900 900); then
      [ "$tries" = 3 ] && { echo "the $name design was not found"; cat "$work/app.log"; exit 1; }
      pause 2
      continue
    fi
    # Into the design, the wheel (once), then on to the last place.
    for step in 0 1 2 3; do xdotool mousemove $((ox + 60 + step * 4)) $((oy + 60 + step * 3)); pause 0.3; done
    if [ "$tries" = 1 ]; then xdotool click 5; pause 1; fi
    for step in 0 1 2 3 4 5; do xdotool mousemove $((ox + 90 + step * 20)) $((oy + 80 + step * 12)); pause 0.3; done
    local cx=$((ox + 190)) cy=$((oy + 140))
    pause 0.5
    shot "$name-cursor"
    # Off the design: the window repaints without the cursor.
    xdotool mousemove 5 5
    pause 1
    shot "$name-clean"
    compare_cursor "$name" "$ox" "$oy" "$cx" "$cy" && return 0
    [ $? = 3 ] || exit 1
    pause 1.5
  done
  exit 1
}

# 0 when the cursor showed and left no trail; 3 when no cursor was shown.
compare_cursor() {  # name ox oy cx cy
  python3 - "$work" "$@" <<'PY'
import sys
import ppm
work, name = sys.argv[1], sys.argv[2]
ox, oy, cx, cy = (int(v) for v in sys.argv[3:7])
w, h, shown = ppm.read(f'{work}/{name}-cursor.ppm')
_, _, clean = ppm.read(f'{work}/{name}-clean.ppm')
# Pixels the cursor picture changed away from the cursor's last place; the
# mouse stayed inside this rectangle of the design.
trail, changed = [], 0
for y in range(oy, min(h, oy + 220)):
    row = 3 * w * y
    for x in range(ox, min(w, ox + 300)):
        i = row + 3 * x
        if shown[i:i + 3] != clean[i:i + 3]:
            changed += 1
            if abs(x - cx) > 48 or abs(y - cy) > 48:
                trail.append((x, y))
print(f'{name}: {changed} pixels differ with the cursor shown, {len(trail)} of them away from it')
if not changed:
    print(f'{name}: no cursor was shown')
    sys.exit(3)
if trail:
    sys.exit(f'{name}: the overlays left a trail, first at {trail[0]}')
PY
}

# Palette entry 2, the design's top-left square.
run_depth 256 02fd0e
# The 256-colour design closed (Ctrl+F4), a new full-colour canvas (white).
main_key ctrl+F4
main_key ctrl+shift+n
dialog=$(wait_window "New Canvas")
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
key Return
pause 1.5
run_depth full ffffff

echo "the pen cursor leaves no trail on 256-colour and full-colour designs"
