#!/usr/bin/env bash
# The reproportion's PULL and PERSP functions in the real program under Xvfb,
# on the 256-colour squares design of design_file_tool (320 x 240, index
# 2 + (x/32 + y/32*10) % 250):
#  1. the work-area tool selects (32, 32) - (160, 160); Ctrl+J and the PULL
#     button; a press on the bottom-right corner picks it, the mouse carries it
#     to (96, 160), a second press drops it, and the panel's ENTER draws the
#     picture into the dragged quadrilateral (the tool ends);
#  2. the work-area tool selects (200, 40) - (300, 200); Ctrl+J and PERSP, whose
#     angle 45 and distance come as their defaults, and ENTER gives the picture
#     a perspective receding upward.
# The saved design is compared with both runs worked out here: the pulled
# pixels well inside the quadrilateral and everything outside it, and every
# pixel of the perspective.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_made_session "$app" "$tool" make8 squares.tex

shot() { main_shot reproportion_pull "$1"; }
shot opened
read -r ox oy < <(find_colour opened 02fd0e 0 40 1280 1024) || { echo "the design was not found"; cat "$work/app.log"; exit 1; }
read -r px py < <(find_palette opened $((ox + 360))) || { echo "the palette was not found"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"
# The tool window stands right under the palette (78 pixels high), as wide as it.
tx=$((X + px)); ty=$((Y + py + 78))
design_point() { xdotool mousemove --sync $((X + ox + $1)) $((Y + oy + $2)); sleep 0.3; }
select_rect() {  # x0 y0 x1 y1
  main_key ctrl+w
  sleep 1
  design_point "$1" "$2"
  xdotool click 1; sleep 0.5
  design_point $((($1 + $3) / 2)) $((($2 + $4) / 2))
  design_point "$3" "$4"
  xdotool click 1; sleep 1
}
open_tool() {
  main_key ctrl+j
  sleep 1.5
}
repro_click() { xdotool mousemove --sync $((tx + $1)) $((ty + $2)); sleep 0.3; xdotool click 1; sleep 1; }
# The tool has ended when its window's place shows the workspace again.
tool_gone() {
  for _ in $(seq 20); do
    shot gone
    python3 - "$work/gone.ppm" $((px + 3)) $((py + 78 + 13)) <<'PY' && return 0
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
x0, y0 = map(int, sys.argv[2:])
row = [tuple(p[3 * (y0 * w + x):3 * (y0 * w + x) + 3]) for x in range(x0, x0 + 200)]
sys.exit(0 if len(set(row)) == 1 else 1)
PY
    sleep 0.5
  done
  return 1
}

select_rect 32 32 160 160
open_tool
repro_click 105 13   # PULL
shot pull
design_point 158 158
xdotool click 1; sleep 0.5
design_point 130 160
design_point 96 160
sleep 0.5
shot corner
xdotool click 1; sleep 0.5
repro_click 105 44   # ENTER of the PULL panel
tool_gone || { echo "the tool did not end after the pull"; exit 1; }

select_rect 200 40 300 200
open_tool
repro_click 174 13   # PERSP
shot persp
repro_click 105 67   # ENTER of the PERSP panel
tool_gone || { echo "the tool did not end after the perspective"; exit 1; }
shot done

main_key ctrl+shift+a
sleep 0.5
copy="$work/pulled.tex"
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
# Every row in one read, each line led by its number.
"$tool" rows256 "$copy" | awk '{print NR - 1, $0}' >"$work/rows.txt"
python3 - "$work/rows.txt" <<'PY'
import math
import sys
rows = {int(l.split()[0]): [int(v) for v in l.split()[1:]] for l in open(sys.argv[1])}
design = [[2 + (x // 32 + y // 32 * 10) % 250 for x in range(320)] for y in range(240)]
want = [r[:] for r in design]
check = [[True] * 320 for _ in range(240)]
# The pull: window (32, 32, 161, 161); corners P0 (32, 32), P1 (161, 32), P2 (96, 160), P3 (32, 161).
L, T, R, B = 32, 32, 161, 161
W, H = R - L, B - T
P = [(32, 32), (161, 32), (96, 160), (32, 161)]
def edge(p, q):
    a, b = q[1] - p[1], p[0] - q[0]
    c = q[0] * p[1] - p[0] * q[1]
    n = math.hypot(a, b)
    return lambda x, y: abs(a * x + b * y + c) / n
top, bottom, left, right = edge(P[1], P[0]), edge(P[3], P[2]), edge(P[0], P[3]), edge(P[2], P[1])
for y in range(T, B):
    for x in range(L, R):
        want[y][x] = 1
        # The right edge runs from (161, 32) to (96, 160); the bottom one lies on rows 160 and 161.
        edge_x = 161 + (96 - 161) * (y - 32) / (160 - 32)
        inside = x < edge_x - 2 and y < 158
        near = not inside and (x < edge_x + 2 or y >= 158)
        if near:
            check[y][x] = False
        elif inside:
            dT, dB, dL, dR = top(x, y), bottom(x, y), left(x, y), right(x, y)
            if dL == 0 and dR == 0: dR = 1
            if dT == 0 and dB == 0: dB = 1
            sx, sy = int((W - 1) * dL / (dL + dR)), int((H - 1) * dT / (dT + dB))
            want[y][x] = design[T + sy][L + sx]
# The perspective: window (200, 40, 301, 201), angle 45, the default distance, upward.
L, T, R, B = 200, 40, 301, 201
W, H = R - L, B - T
theta = math.radians(45)
t = math.tan(theta)
u = math.tan(math.atan(2 * t) - theta)
lo, hi = int(H * math.cos(theta) / (2 * t)), int(H / (t + u))
D = int(((math.cos(theta) * W) / (2 * t) + H / (t + u)) * 0.5)
if D < lo or D > hi:
    D = lo
copy = [[design[y][x] for x in range(L, R)] for y in range(T, B)]
for y in range(T, B):
    for x in range(L, R):
        want[y][x] = 1
a, b = D * t, D * u
cx, cy = L + W // 2, B - 1
i = 0
while i < a + b:
    psi = math.atan((i - a) / D)
    g = theta + psi
    h = int(H * math.tan(g) / (2 * t))
    k = H / (2 * t * math.cos(g))
    r = D / math.cos(psi)
    n = W * r / (2 * k)
    row, src = cy - i, cy - h - T
    j = 0
    while j < n:
        sx = int(j * k / r)
        for dx, c in ((cx + j, cx - L + sx), (cx - j, cx - L - sx)):
            if 0 <= dx < 320 and 0 <= row < 240 and 0 <= c < W and 0 <= src < H:
                want[row][dx] = copy[src][c]
        j += 1
    i += 1
bad = [(x, y) for y in range(240) for x in range(320) if check[y][x] and rows[y][x] != want[y][x]]
if bad:
    x, y = bad[0]
    sys.exit(f'{len(bad)} pixels differ, first ({x}, {y}): {rows[y][x]} for {want[y][x]}')
print('the pulled quadrilateral and the perspective as worked out; the rest of the design as it was')
PY
