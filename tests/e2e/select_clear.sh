#!/usr/bin/env bash
# The selection in the real program under Xvfb: a full-colour pattern design
# opened from the command line, a rectangle selected on it with the work-area
# tool (Ctrl+W, two presses), copied (Ctrl+C) and cleared inside (Delete).
# The clipboard must hold the rectangle's pixels; the screenshot of the main
# window must show one colour inside the rectangle and the design unchanged
# around it; Ctrl+Z must bring the pixels back.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
command -v xclip >/dev/null || { echo "xclip is missing (scripts/setup.sh installs it)"; exit 1; }
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

# The main window as a binary PPM (and a PNG when screenshots are kept).
shot() { main_shot select "$1"; }
# Checks on the screenshots; the design's pixel (x, y) is
# (x * 255 / 320, y, 160), black where x == y (design_file_tool's pattern).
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
    # The screen place of the design's pixel (0, 0): left of the only (0, 0, 160) pixel.
    w, h, at = load('opened')
    for y in range(h):
        for x in range(1, w):
            if at(x, y) == (0, 0, 160):
                ox, oy = x - 1, y
                bad = [(dx, dy) for dx in range(0, 320, 7) for dy in range(0, 240, 7)
                       if ox + dx >= w or oy + dy >= h or at(ox + dx, oy + dy) != design(dx, dy)]
                if bad:
                    print(f'the design shows wrong at {len(bad)} sampled pixels, first {bad[0]}', file=sys.stderr)
                    sys.exit(1)
                print(ox, oy)
                sys.exit(0)
    print('the design is not on the screen', file=sys.stderr)
    sys.exit(1)

if what == 'cleared':
    # Inside the rectangle one colour; around it (past the outline) the design as before.
    ox, oy, x0, y0, x1, y1 = args
    w, h, at = load('cleared')
    inside = {at(ox + x, oy + y) for x in range(x0 + 3, x1 - 3) for y in range(y0 + 3, y1 - 3)}
    if len(inside) != 1:
        print(f'{len(inside)} colours inside the cleared rectangle', file=sys.stderr)
        sys.exit(1)
    colour = inside.pop()
    if colour == design(x0 + 10, y0 + 20):
        print('the inside still shows the design', file=sys.stderr)
        sys.exit(1)
    changed = [(x, y) for x in range(0, 320, 3) for y in range(0, 240, 3)
               if not (x0 - 4 <= x <= x1 + 4 and y0 - 4 <= y <= y1 + 4) and at(ox + x, oy + y) != design(x, y)]
    if changed:
        print(f'{len(changed)} sampled pixels outside the rectangle changed, first {changed[0]}', file=sys.stderr)
        sys.exit(1)
    print('#%02x%02x%02x' % colour)
    sys.exit(0)

if what == 'restored':
    # The design whole again inside the rectangle (the outline aside).
    ox, oy, x0, y0, x1, y1 = args
    w, h, at = load('undone')
    wrong = [(x, y) for x in range(x0 + 3, x1 - 3, 2) for y in range(y0 + 3, y1 - 3, 2)
             if at(ox + x, oy + y) != design(x, y)]
    if wrong:
        print(f'{len(wrong)} sampled pixels inside the rectangle were not restored, first {wrong[0]}', file=sys.stderr)
        sys.exit(1)
    sys.exit(0)

if what == 'copied':
    # The clipboard's picture is the rectangle of the design (corners within a pixel).
    x0, y0, x1, y1 = args
    w, h, at = load('clipboard')
    if abs(w - (x1 - x0)) > 2 or abs(h - (y1 - y0)) > 2:
        print(f'the clipboard holds {w}x{h}, the rectangle is {x1 - x0}x{y1 - y0}', file=sys.stderr)
        sys.exit(1)
    for x, y in [(w // 4, 3 * h // 4), (3 * w // 4, h // 4), (w // 2, 2)]:
        got, want = at(x, y), design(x0 + x, y0 + y)
        if any(abs(a - b) > 3 for a, b in zip(got, want)):
            print(f'clipboard pixel {x},{y} is {got}, the design has {want}', file=sys.stderr)
            sys.exit(1)
    print(f'{w}x{h}')
    sys.exit(0)
EOF
}

shot opened
read -r ox oy < <(check find) || { echo "the opened design was not found"; cat "$work/app.log"; exit 1; }
echo "the design's top left is at $ox,$oy of the main window"
eval "$(xdotool getwindowgeometry --shell "$win")"
# The rectangle in design pixels.
x0=80; y0=60; x1=240; y1=180

# The work-area tool, then two presses on the design: one at each corner.
main_key ctrl+w
sleep 1
xdotool mousemove --sync $((X + ox + x0)) $((Y + oy + y0)); sleep 0.3
xdotool click 1; sleep 0.5
xdotool mousemove --sync $((X + ox + (x0 + x1) / 2)) $((Y + oy + (y0 + y1) / 2)); sleep 0.3
xdotool mousemove --sync $((X + ox + x1)) $((Y + oy + y1)); sleep 0.3
xdotool click 1; sleep 1
shot selected

# Copy: the clipboard holds the rectangle's picture.
main_key ctrl+c
sleep 0.5
timeout 10 xclip -selection clipboard -o -t image/png >"$work/clipboard.png" ||
  { echo "nothing was copied to the clipboard"; cat "$work/app.log"; exit 1; }
gm convert "$work/clipboard.png" "$work/clipboard.ppm"
size=$(check copied "$x0" "$y0" "$x1" "$y1") || { echo "the copy is not the selected rectangle"; exit 1; }
echo "copied picture: $size"

# Delete clears the inside to the background colour.
main_key Delete
sleep 1
shot cleared
colour=$(check cleared "$ox" "$oy" "$x0" "$y0" "$x1" "$y1") || { echo "the selection was not cleared as it should"; cat "$work/app.log"; exit 1; }
echo "inside cleared to $colour, the design around it unchanged"

# Undo brings the pixels back.
main_key ctrl+z
sleep 1
shot undone
check restored "$ox" "$oy" "$x0" "$y0" "$x1" "$y1" || { echo "undo did not restore the cleared pixels"; exit 1; }

kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "a rectangle selected in an opened design, copied and cleared inside; undo restores it"
