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
command -v xclip >/dev/null || { echo "xclip is missing (scripts/setup.sh installs it)"; exit 1; }
. "$(dirname "$0")/session.sh"

shot() { main_shot gestures "$1"; }
# The design's pixel (x, y) is (x * 255 / 320, y, 160), black where x == y.
check() {
  python3 - "$work" "$@" <<'EOF'
import sys
import ppm
work, what, args = sys.argv[1], sys.argv[2], [int(a) for a in sys.argv[3:]]

def load(name):
    w, h, pixels = ppm.read(f'{work}/{name}.ppm')
    return w, h, lambda x, y: tuple(pixels[3 * (y * w + x):3 * (y * w + x) + 3])

def design(x, y):
    return (0, 0, 0) if x == y else (x * 255 // 320, y, 160)

if what == 'find':
    w, h, at = load(sys.argv[3] if len(sys.argv) > 3 else 'opened')
    for y in range(h):
        for x in range(1, w):
            if at(x, y) == (0, 0, 160):
                print(x - 1, y)
                sys.exit(0)
    print('the design is not on the screen', file=sys.stderr)
    sys.exit(1)

if what == 'same':
    # The design shows as opened: every third pixel of it.
    ox, oy = args
    w, h, at = load('refused')
    bad = [(x, y) for x in range(0, 320, 3) for y in range(0, 240, 3) if at(ox + x, oy + y) != design(x, y)]
    if bad:
        print(f'{len(bad)} sampled pixels of the design changed, first {bad[0]}', file=sys.stderr)
        sys.exit(1)
    sys.exit(0)

if what == 'dotted':
    # Along each edge of the rectangle (x0, y0)-(x1, y1), a line within a pixel
    # of it alternates black and white: at least a quarter of each.
    ox, oy, x0, y0, x1, y1 = args
    w, h, at = load('dragging')
    def dotted(points):
        black = sum(at(*p) == (0, 0, 0) for p in points)
        white = sum(at(*p) == (255, 255, 255) for p in points)
        return black >= len(points) // 4 and white >= len(points) // 4
    edges = {
        'top': [[(ox + x, oy + y0 + d) for x in range(x0 + 4, x1 - 4)] for d in (-1, 0, 1)],
        'bottom': [[(ox + x, oy + y1 + d) for x in range(x0 + 4, x1 - 4)] for d in (0, 1, 2)],
        'left': [[(ox + x0 + d, oy + y) for y in range(y0 + 4, y1 - 4)] for d in (-1, 0, 1)],
        'right': [[(ox + x1 + d, oy + y) for y in range(y0 + 4, y1 - 4)] for d in (0, 1, 2)],
    }
    missing = [name for name, lines in edges.items() if not any(dotted(line) for line in lines)]
    if missing:
        print(f'no dotted outline along the {", ".join(missing)} edge', file=sys.stderr)
        sys.exit(1)
    # Inside, the design as it is.
    inside = [(x, y) for x in range(x0 + 6, x1 - 6, 5) for y in range(y0 + 6, y1 - 6, 5)
              if at(ox + x, oy + y) != design(x, y)]
    if inside:
        print(f'{len(inside)} pixels inside the outline changed, first {inside[0]}', file=sys.stderr)
        sys.exit(1)
    sys.exit(0)

if what == 'copied':
    # The clipboard's picture is the rectangle (x0, y0)-(x1, y1) of the design.
    x0, y0, x1, y1 = args
    w, h, at = load('clipboard')
    if (w, h) != (x1 - x0, y1 - y0):
        print(f'the clipboard holds {w}x{h}, the placed area is {x1 - x0}x{y1 - y0}', file=sys.stderr)
        sys.exit(1)
    for x, y in [(w // 4, 3 * h // 4), (3 * w // 4, h // 4), (w // 2, 2), (1, h - 2)]:
        got, want = at(x, y), design(x0 + x, y0 + y)
        if any(abs(a - b) > 3 for a, b in zip(got, want)):
            print(f'clipboard pixel {x},{y} is {got}, the design has {want}', file=sys.stderr)
            sys.exit(1)
    print(f'{w}x{h}')
    sys.exit(0)
EOF
}
design_point() { xdotool mousemove --sync $((X + ox + $1)) $((Y + oy + $2)); sleep 0.3; }

# ---- 1. a hostile clipboard block is refused --------------------------------
start_pattern_session "$app" "$tool"
shot opened
read -r ox oy < <(check find) || { echo "the opened design was not found"; cat "$work/app.log"; exit 1; }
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
sleep 0.5
shot refused
check same "$ox" "$oy" || { echo "the refused paste changed the design"; exit 1; }
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
# No step recorded: the design is unchanged, so the program closes without a question.
end_session
echo "damaged clipboard block refused; design and history unchanged"
kill "$xvfb_pid" 2>/dev/null || true

# ---- 2. the dotted outline follows a drag ----------------------------------
start_pattern_session "$app" "$tool"
shot opened
read -r ox oy < <(check find) || { echo "the opened design was not found"; cat "$work/app.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"
x0=80; y0=60; x1=240; y1=180
main_key ctrl+w
sleep 1
design_point $x0 $y0
xdotool mousedown 1; sleep 0.4
design_point $(((x0 + x1) / 2)) $(((y0 + y1) / 2))
design_point $x1 $y1
sleep 0.5
shot dragging
check dotted "$ox" "$oy" "$x0" "$y0" "$x1" "$y1" ||
  { echo "the dragged rectangle shows no dotted outline"; cat "$work/app.log"; exit 1; }
xdotool mouseup 1; sleep 0.3
xdotool click 1; sleep 1
echo "the dotted outline follows the drag"

# ---- 3. a stored area placed with a click ------------------------------------
xdotool key --window "$win" alt+v; sleep 0.5; xdotool key w; sleep 0.3; xdotool key s; sleep 0.8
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
shot placed
main_key ctrl+c
sleep 0.5
timeout 10 xclip -selection clipboard -o -t image/png >"$work/clipboard.png" ||
  { echo "nothing was copied after placing"; cat "$work/app.log"; exit 1; }
gm convert "$work/clipboard.png" "$work/clipboard.ppm"
w=$((x1 + 1 - x0)); h=$((y1 + 1 - y0))
left=$((cx - w / 2)); top=$((cy - h / 2))
size=$(check copied $left $top $((left + w)) $((top + h))) ||
  { echo "the placed selection is not the stored area at the click"; exit 1; }
echo "stored area placed at $left,$top: $size"
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "hostile paste refused, dotted outline shown while dragging, stored area placed by a click"
