#!/usr/bin/env bash
# Pattern fills in the real program under Xvfb, on a 256-colour design of
# 32-pixel squares (palette entry 2 + (column + 10 * row) % 250). A rectangle
# over four squares is selected with the work-area tool (Ctrl+W, two presses)
# and the tool left (Escape); Fill > Single to Pattern from the palette's
# pop-up makes the rectangle the pattern. The mouse over the design then shows
# the floating preview: the pattern centred on the mouse, the design showing
# through one pixel of three along each diagonal. A click into the top left
# quarter of the window's pattern picture hangs the pattern by that corner: the
# preview's top left follows the mouse. A click into square (5, 3) fills it
# with the pattern tiled from the click; the saved file must hold exactly that
# tiling in the square and the squares around it as they were.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
shot_prefix=fill_pattern
. "$(dirname "$0")/fill_session.sh"

# The squares' picture and the checks of this run, in python.
check() {  # what [args...]
  python3 - "$work" "$@" <<'PY'
import sys
from squares import square, colour, pattern, W, H, screen
work, what, *args = sys.argv[1:]
if what == 'preview':
    # Anchor 5 (centre): the preview's top left is the mouse less half its
    # size; anchor 1 (top left): the mouse.
    at, ox, oy, mx, my, anchor = screen(f'{work}/{args[0]}.ppm'), *(int(v) for v in args[1:6])
    left, top = (mx - W // 2, my - H // 2) if anchor == 5 else (mx, my)
    bad = []
    for py in range(H):
        for px in range(W):
            x, y = left + px, top + py
            want = square(x, y) if (px + py) % 3 == 0 else pattern(px, py)
            if at(ox + x, oy + y) != colour(want):
                bad.append((px, py))
    if bad:
        sys.exit(f'{len(bad)} preview pixels are not the hatched pattern, first {bad[0]}')
    # Beside it the design shows as it is.
    for x in (left - 2, left + W + 1):
        if at(ox + x, oy + my) != colour(square(x, my)):
            sys.exit(f'the design beside the preview at ({x}, {my}) is covered')
    print(f'the preview shows the pattern hung by anchor {anchor} on the mouse, the design through its hatch')
elif what == 'mark':
    # The pattern picture's anchor mark: a white square in a black frame, 10
    # pixels a side, right of the design; its centre is the picture's.
    w, h, p = __import__('ppm').read(f'{work}/{args[0]}.ppm')
    at = lambda x, y: bytes(p[3 * (y * w + x):3 * (y * w + x) + 3])
    black, white = bytes(3), bytes((255, 255, 255))
    for y in range(h - 10):
        for x in range(int(args[1]), w - 10):
            if at(x, y) == black and at(x + 9, y) == black and at(x, y + 9) == black and at(x + 9, y + 9) == black \
                    and all(at(x + i, y + i) == white for i in range(1, 9)) and at(x - 1, y + 4) != black:
                print(x + 5, y + 5)
                sys.exit(0)
    sys.exit('no anchor mark on the screen')
elif what == 'filled':
    rows = {int(l.split()[0]): [int(v) for v in l.split()[1:]] for l in open(f'{work}/{args[0]}')}
    cx, cy, anchor = int(args[1]), int(args[2]), int(args[3])
    sx, sy = cx // 32 * 32, cy // 32 * 32
    ox, oy = (int(cx - W * 0.5), int(cy - H * 0.5)) if anchor == 5 else (cx, cy)
    bad = []
    for y in rows:
        for x in range(320):
            inside = sx <= x < sx + 32 and sy <= y < sy + 32
            want = pattern((x - ox) % W, (y - oy) % H) if inside else square(x, y)
            if rows[y][x] != want:
                bad.append((x, y, rows[y][x], want, inside))
    if bad:
        x, y, got, want, inside = bad[0]
        sys.exit(f'{len(bad)} saved pixels differ ({sum(b[4] for b in bad)} in the square); ({x}, {y}) is {got}, '
                 f'not {want} ({"pattern" if inside else "as it was"}); row {y}: {rows[y][150:200]}')
    print(f'the saved square ({sx // 32}, {sy // 32}) holds the pattern tiled from ({ox}, {oy}), the rest as it was')
PY
}

open_squares_selected
# Fill > Single to Pattern from the palette's pop-up.
start_fill $((ox + 150)) $((oy + 150)) 2

# The preview follows the mouse (small steps, so the tool sees moves).
mx=200; my=170
for d in 20 10 0; do xdotool mousemove --sync $((ox + mx - d)) $((oy + my)); sleep 0.2; done
previewed() { shot preview && check preview preview "$ox" "$oy" "$mx" "$my" 5; }
wait_until 40 previewed || { echo "the floating preview is not the hatched pattern at the mouse"; cat "$work/app.log"; exit 1; }

# A click into the top left quarter of the pattern picture (80 x 60, its
# anchor mark at the centre) hangs the pattern by its top left corner.
read -r kx ky < <(check mark preview $((ox + 330))) || { echo "the pattern picture's anchor mark is not shown"; exit 1; }
xdotool mousemove --sync $((kx - 30)) $((ky - 20)); sleep 0.3; xdotool click 1; sleep 0.5
for d in 20 10 0; do xdotool mousemove --sync $((ox + mx - d)) $((oy + my)); sleep 0.2; done
cornered() { shot cornered && check preview cornered "$ox" "$oy" "$mx" "$my" 1; }
wait_until 40 cornered || { echo "the preview does not hang by its top left corner on the mouse"; cat "$work/app.log"; exit 1; }

# The fill press into square (5, 3).
cx=176; cy=112
xdotool mousemove --sync $((ox + cx)) $((oy + cy)); sleep 0.3; xdotool click 1; sleep 1
save_square_rows filled.tex
check filled rows.txt "$cx" "$cy" 1 || { cat "$work/app.log"; exit 1; }

kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "a pattern taken from a selection showed as a floating preview, filled a square and was saved"
