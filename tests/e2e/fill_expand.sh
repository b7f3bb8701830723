#!/usr/bin/env bash
# A resized pattern fill in the real program under Xvfb, on the 256-colour
# squares design (squares.py): Fill.ini keeps the Expansion button down from
# an earlier run; the rectangle (16, 16)-(80, 48) selected and Fill > Single to
# Pattern chosen. The mouse then drags the pattern's size from the rectangle's
# top left: a press at (146, 81) fixes it at twice the rectangle's size, and a
# press into square (5, 3) fills the square with the doubled pattern tiled from
# the press, its centre on it. The saved file must hold exactly that.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
shot_prefix=fill_expand
. "$(dirname "$0")/fill_session.sh"

open_squares_selected
# The settings folder of this run's user holds Fill.ini: the Expansion button down.
settings=$(find "$XDG_DATA_HOME/Ashgrove" -mindepth 2 -maxdepth 2 -type d -name Drapesmith | head -n1)
[ -n "$settings" ] || { echo "no settings folder"; exit 1; }
printf '[AirBrush]\nExpansion=1\n' >"$settings/Fill.ini"
start_fill $((ox + 150)) $((oy + 150)) 2

# The drag: moves away from the rectangle's corner to (146, 81), then the press.
for x in 100 120 140 146; do xdotool mousemove --sync $((ox + x)) $((oy + x - 65)); sleep 0.2; done
dragged() {
  shot dragged && python3 - "$work/dragged.ppm" "$ox" "$oy" <<'PY'
import sys
from squares import colour, pattern, screen
at, ox, oy = screen(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
# The preview of the doubled pattern hangs from the rectangle's top left; the
# selection's outline is drawn over it.
outline = lambda x, y: x in (0, 1, 63, 64, 65, 66) or y in (0, 1, 31, 32, 33, 34)
bad = [(x, y) for y in range(65) for x in range(130)
       if (x + y) % 3 and not outline(x, y) and at(ox + 16 + x, oy + 16 + y) != colour(pattern(x * 65 // 130, y * 33 // 65))]
if bad:
    sys.exit(f'{len(bad)} pixels of the dragged preview are not the doubled pattern, first {bad[0]}')
print('the dragged preview shows the pattern at twice its size')
PY
}
wait_until 40 dragged || { echo "no doubled preview while dragging"; cat "$work/app.log"; exit 1; }
xdotool click 1; sleep 0.5

cx=176; cy=112
for d in 20 10 0; do xdotool mousemove --sync $((ox + cx - d)) $((oy + cy)); sleep 0.2; done
xdotool click 1; sleep 1
save_square_rows expanded.tex
python3 - "$work/rows.txt" "$cx" "$cy" <<'PY' || { cat "$work/app.log"; exit 1; }
import sys
from squares import square, pattern
rows = {int(l.split()[0]): [int(v) for v in l.split()[1:]] for l in open(sys.argv[1])}
cx, cy = int(sys.argv[2]), int(sys.argv[3])
W, H = 130, 65
ox, oy = int(cx - W * 0.5), int(cy - H * 0.5)
sized = lambda px, py: pattern(int(px * 65 / W), int(py * 33 / H))
bad = []
for y in rows:
    for x in range(320):
        inside = 160 <= x < 192 and 96 <= y < 128
        want = sized((x - ox) % W, (y - oy) % H) if inside else square(x, y)
        if rows[y][x] != want:
            bad.append((x, y, rows[y][x], want))
if bad:
    sys.exit(f'{len(bad)} saved pixels differ, first {bad[0]}')
print(f'the saved square holds the doubled pattern tiled from ({ox}, {oy}), the rest as it was')
PY
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "a pattern resized by a drag filled a square and was saved"
