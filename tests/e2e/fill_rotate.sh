#!/usr/bin/env bash
# The rotated pattern fill in the real program under Xvfb, on the 256-colour
# squares design of fill_pattern.sh: the rectangle (16, 16)-(80, 48) selected
# and the work-area tool left; Fill > Single to Rotated Pattern from the
# palette's pop-up. A press places the pattern at the middle of square (5, 3);
# the mouse turns it to the left of the place, and once the mouse rests the
# turned preview shows there, standing upright (taller than wide); a second
# press fixes the angle (a quarter turn) and a third fills the square with the
# turned pattern about the press. The saved file must hold exactly that.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
shot_prefix=fill_rotate
. "$(dirname "$0")/fill_session.sh"

check() {  # what [args...]
  python3 - "$work" "$@" <<'PY'
import sys
from squares import square, colour, pattern, W, H, screen
work, what, *args = sys.argv[1:]
if what == 'turned':
    # The pattern's colours (entries 2 to 4 and 12 to 14) around the place: their
    # bounding box stands upright, about the pattern's height wide and its width tall.
    at = screen(f'{work}/{args[0]}.ppm')
    ox, oy, cx, cy = (int(v) for v in args[1:5])
    ours = {colour(i) for i in (2, 3, 4, 12, 13, 14)}
    found = [(x, y) for y in range(max(cy - 60, 0), min(cy + 60, 240)) for x in range(max(cx - 60, 0), min(cx + 60, 320))
             if at(ox + x, oy + y) in ours]
    if not found:
        sys.exit('no turned preview near the place')
    bw = max(x for x, _ in found) - min(x for x, _ in found) + 1
    bh = max(y for _, y in found) - min(y for _, y in found) + 1
    if not (abs(bw - H) <= 2 and abs(bh - W) <= 2):
        sys.exit(f'the preview is {bw} x {bh}, not about {H} x {W}')
    print(f'the turned preview stands {bw} x {bh} about the place')
elif what == 'filled':
    rows = {int(l.split()[0]): [int(v) for v in l.split()[1:]] for l in open(f'{work}/{args[0]}')}
    sx, sy = int(args[1]), int(args[2])
    qx, qy = sx // 32 * 32, sy // 32 * 32
    # A quarter turn: the fill's turn is 2 pi less the angle, sine -1 and
    # cosine 0; the press point is the tile's centre (32, 16).
    bad = []
    for y in rows:
        for x in range(320):
            inside = qx <= x < qx + 32 and qy <= y < qy + 32
            u, v = -(y - sy), x - sx
            want = pattern((u - W // 2) % W, (v - H // 2) % H) if inside else square(x, y)
            if rows[y][x] != want:
                bad.append((x, y, rows[y][x], want, inside))
    if bad:
        x, y, got, want, inside = bad[0]
        sys.exit(f'{len(bad)} saved pixels differ ({sum(b[4] for b in bad)} in the square); ({x}, {y}) is {got}, not {want}')
    print('the saved square holds the pattern turned a quarter about the press, the rest as it was')
PY
}
open_squares_selected
# Fill > Single to Rotated Pattern from the palette's pop-up.
start_fill $((ox + 150)) $((oy + 150)) 3

# Place, turn to the left of the place and rest, fix the angle, fill.
cx=176; cy=112
xdotool mousemove --sync $((ox + cx)) $((oy + cy)); sleep 0.3; xdotool click 1; sleep 0.5
for d in 10 20 30 40 50; do xdotool mousemove --sync $((ox + cx - d)) $((oy + cy)); sleep 0.1; done
sleep 1
turned() { shot turned && check turned turned "$ox" "$oy" "$cx" "$cy"; }
wait_until 30 turned || { echo "no upright turned preview once the mouse rested"; cat "$work/app.log"; exit 1; }
xdotool click 1; sleep 0.5
xdotool mousemove --sync $((ox + cx)) $((oy + cy)); sleep 0.3; xdotool click 1; sleep 1

save_square_rows turned.tex
check filled rows.txt "$cx" "$cy" || { cat "$work/app.log"; exit 1; }
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "a pattern placed, turned with the mouse (its preview shown once the mouse rested), fixed and filled, and saved"
