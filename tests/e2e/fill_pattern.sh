#!/usr/bin/env bash
# Pattern fills in the real program under Xvfb, on a 256-colour design of
# 32-pixel squares (palette entry 2 + (column + 10 * row) % 250). A rectangle
# over four squares is selected with the work-area tool (Ctrl+W, two presses)
# and the tool left (Escape); Fill > Single to Pattern from the palette's
# pop-up makes the rectangle the pattern. The mouse over the design then shows
# the floating preview: the pattern centred on the mouse, the design showing
# through one pixel of three along each diagonal. A click into square (5, 3)
# fills it with the pattern tiled from the click, its centre on the click; the
# saved file must hold exactly that tiling in the square and the squares around
# it as they were.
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
    # Anchor 5: the preview's top left is the mouse less half its size.
    at, ox, oy, mx, my = screen(f'{work}/{args[0]}.ppm'), *(int(v) for v in args[1:5])
    left, top = mx - W // 2, my - H // 2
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
    print('the preview shows the pattern centred on the mouse with the design through its hatch')
elif what == 'filled':
    rows = {int(l.split()[0]): [int(v) for v in l.split()[1:]] for l in open(f'{work}/{args[0]}')}
    cx, cy = int(args[1]), int(args[2])
    sx, sy = cx // 32 * 32, cy // 32 * 32
    ox, oy = int(cx - W * 0.5), int(cy - H * 0.5)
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
previewed() { shot preview && check preview preview "$ox" "$oy" "$mx" "$my"; }
wait_until 40 previewed || { echo "the floating preview is not the hatched pattern at the mouse"; cat "$work/app.log"; exit 1; }

# The fill press into square (5, 3).
cx=176; cy=112
xdotool mousemove --sync $((ox + cx)) $((oy + cy)); sleep 0.3; xdotool click 1; sleep 1
save_square_rows filled.tex
check filled rows.txt "$cx" "$cy" || { cat "$work/app.log"; exit 1; }

kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "a pattern taken from a selection showed as a floating preview, filled a square and was saved"
