#!/usr/bin/env bash
# Selection gestures in the real program under Xvfb, on the full-colour
# pattern design of design_file_tool:
#  1. a damaged private clipboard block (sides of 2^32 - 1 in 36 bytes) is
#     pasted: an error box refuses it ("The clipboard content could not be
#     read.", kept in the screenshots), the
#     design on screen is unchanged and, with no step recorded, the program
#     closes without asking to save;
#  2. a rectangle is dragged with the work-area tool: while the button is
#     held, its dotted outline (black and white in turn) is on the screen;
#  3. that rectangle is stored in the work-area library (View > WorkArea >
#     Save), a small selection is made, the stored area is chosen in the
#     library window and placed with a click: the copy (Ctrl+C) of the new
#     selection has the stored area's size and the design's pixels around the
#     clicked point.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
. "$(dirname "$0")/selection.sh"
prefix=gestures

# ---- 1. a hostile clipboard block is refused --------------------------------
open_pattern
python3 - "$work/hostile.bin" <<'EOF'
import struct, sys
# Kind 2, 15 bits a pixel, sides of 2^32 - 1, then 8 bytes: 36 in all.
block = struct.pack('<B3xIIIIIB3x', 2, 7, 15, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0) + struct.pack('<I', 0xFFFFFF) + b'\x11' * 4
open(sys.argv[1], 'wb').write(block)
EOF
xclip -selection clipboard -t application/x-drapesmith-warpin -i "$work/hostile.bin"
sleep 0.5
main_key ctrl+v
box=$(wait_window "Drapesmith") || { echo "no message after pasting a damaged block"; cat "$work/app.log"; exit 1; }
xdotool windowfocus --sync "$box" 2>/dev/null || true
sleep 0.5
if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then screen_shot "$DRAPESMITH_SCREENSHOT_DIR/gestures-refusal.png"; fi
# The refusal is an error box (its red sign) over the design.
xwd -id "$box" -silent | gm convert - "$work/box.ppm"
python3 - "$work/box.ppm" <<'PY' || { echo "the message after the paste is no error box"; exit 1; }
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
red = sum(1 for i in range(0, len(p), 3) if p[i] > 180 and p[i + 1] < 80 and p[i + 2] < 80)
sys.exit(0 if red > 40 else 1)
PY
key Return
unchanged() { main_shot "$prefix" refused && pattern_check "pattern.shows(work + '/refused.ppm', $ox, $oy)"; }
wait_until 10 unchanged || { echo "the refused paste changed the design"; exit 1; }
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
# No step recorded: the design is unchanged, so the program closes without a question.
end_session
echo "damaged clipboard block refused; design and history unchanged"
stop_xvfb

# ---- 2. the dotted outline follows a drag ----------------------------------
open_pattern
x0=80; y0=60; x1=240; y1=180
main_key ctrl+w
sleep 1
design_point $x0 $y0
xdotool mousedown 1; sleep 0.4
design_point $(((x0 + x1) / 2)) $(((y0 + y1) / 2))
design_point $x1 $y1
dragging() { main_shot "$prefix" dragging && pattern_check "pattern.dotted(work + '/dragging.ppm', $ox, $oy, $x0, $y0, $x1, $y1)"; }
wait_until 20 dragging || { echo "the dragged rectangle shows no dotted outline"; cat "$work/app.log"; exit 1; }
xdotool mouseup 1; sleep 0.3
xdotool click 1; sleep 1
echo "the dotted outline follows the drag"

# ---- 3. a stored area placed with a click ------------------------------------
key_to "$win" alt+v; sleep 0.5; xdotool key w; sleep 0.3; xdotool key s; sleep 0.8
# A small selection in its place.
design_point 10 10; xdotool click 1; sleep 0.3
design_point 40 30; xdotool click 1; sleep 0.5
open_from_menu "Window Library" alt+v w l
lib=$opened
xdotool windowmove --sync "$lib" 850 560 2>/dev/null || true
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$lib")"
# The first stored area: a double click on its picture starts placing it.
xdotool mousemove --sync $((X + 55)) $((Y + 100)); sleep 0.3
xdotool click --repeat 2 --delay 80 1; sleep 0.8
eval "$(xdotool getwindowgeometry --shell "$win")"
cx=170; cy=110
design_point $((cx - 20)) $((cy - 10))
design_point $cx $cy
xdotool click 1; sleep 1
main_shot "$prefix" placed
w=$((x1 + 1 - x0)); h=$((y1 + 1 - y0))
left=$((cx - w / 2)); top=$((cy - h / 2))
copy_selection $left $top $((left + w)) $((top + h)) 0 ||
  { echo "the placed selection is not the stored area at the click"; cat "$work/app.log"; exit 1; }
size="${w}x${h}"
echo "stored area placed at $left,$top: $size"
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "hostile paste refused, dotted outline shown while dragging, stored area placed by a click"
