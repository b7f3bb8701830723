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
trap '[ -n "${app_pid:-}" ] && kill -KILL "$app_pid" 2>/dev/null; cleanup' EXIT
QT_QPA_PLATFORM=offscreen "$tool" make8 "$work/squares.tex"
start_session "$app" "$work/squares.tex"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win" 2>/dev/null || true

wait_until() {  # tries command...
  local tries=$1
  shift
  for _ in $(seq $((tries - 1))); do "$@" 2>/dev/null && return 0; sleep 0.4; done
  "$@"
}
shot() {
  screen_shot "$work/$1.png"
  gm convert "$work/$1.png" "$work/$1.ppm"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/fill_rotate-$1.png"; fi
}
check() {  # what [args...]
  python3 - "$work" "$@" <<'PY'
import sys
import ppm
work, what, *args = sys.argv[1:]
square = lambda x, y: 2 + (x // 32 + y // 32 * 10) % 250
colour = lambda i: bytes((i, 255 - i, (i * 7) & 255))
L, T, R, B = 16, 16, 81, 49
W, H = R - L, B - T
pattern = lambda px, py: square(L + px, T + py)
if what == 'outlined':
    w, h, p = ppm.read(f'{work}/{args[0]}.ppm')
    ox, oy = int(args[1]), int(args[2])
    at = lambda x, y: bytes(p[3 * (y * w + x):3 * (y * w + x) + 3])
    if sum(at(ox + x, oy + T) != colour(square(x, T)) for x in range(L + 4, R - 4)) < 10:
        sys.exit('no outline on the selection top')
elif what == 'turned':
    # The pattern's colours (entries 2 to 4 and 12 to 14) around the place: their
    # bounding box stands upright, about the pattern's height wide and its width tall.
    w, h, p = ppm.read(f'{work}/{args[0]}.ppm')
    ox, oy, cx, cy = (int(v) for v in args[1:5])
    at = lambda x, y: bytes(p[3 * (y * w + x):3 * (y * w + x) + 3])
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
shown_windows() {
  local n=0 id
  for id in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
    [ "$(xdotool getwindowpid "$id" 2>/dev/null || true)" = "$app_pid" ] || continue
    xwininfo -id "$id" | grep -q 'Map State: IsViewable' && n=$((n + 1))
  done
  echo "$n"
}

shot opened
read -r ox oy < <(find_colour opened 02fd0e 0 60 900 900) || { echo "the design was not found"; cat "$work/app.log"; exit 1; }
main_key ctrl+w
xdotool mousemove --sync $((ox + 16)) $((oy + 16)); sleep 0.3; xdotool click 1; sleep 0.3
xdotool mousemove --sync $((ox + 48)) $((oy + 32)); sleep 0.2
xdotool mousemove --sync $((ox + 80)) $((oy + 48)); sleep 0.3; xdotool click 1
xdotool mousemove --sync $((ox + 200)) $((oy + 220))
outlined() { shot selected && check outlined selected "$ox" "$oy"; }
wait_until 30 outlined || { echo "no selection outline after two presses"; cat "$work/app.log"; exit 1; }
main_key Escape

# Fill (the twelfth entry with a selection), its third entry: Single to Rotated Pattern.
before=$(shown_windows)
xdotool mousemove --sync $((ox + 150)) $((oy + 150)); sleep 0.3
xdotool click 3
menu_open() { [ "$(shown_windows)" -gt "$before" ]; }
wait_until 30 menu_open || { echo "the palette's pop-up did not open"; exit 1; }
sleep 0.5
for _ in $(seq 12); do xdotool key Down; sleep 0.2; done
xdotool key Right; sleep 0.8
xdotool key Down; sleep 0.2
xdotool key Down; sleep 0.2
xdotool key Return
sleep 1

# Place, turn to the left of the place and rest, fix the angle, fill.
cx=176; cy=112
xdotool mousemove --sync $((ox + cx)) $((oy + cy)); sleep 0.3; xdotool click 1; sleep 0.5
for d in 10 20 30 40 50; do xdotool mousemove --sync $((ox + cx - d)) $((oy + cy)); sleep 0.1; done
sleep 1
turned() { shot turned && check turned turned "$ox" "$oy" "$cx" "$cy"; }
wait_until 30 turned || { echo "no upright turned preview once the mouse rested"; cat "$work/app.log"; exit 1; }
xdotool click 1; sleep 0.5
xdotool mousemove --sync $((ox + cx)) $((oy + cy)); sleep 0.3; xdotool click 1; sleep 1

copy="$work/turned.tex"
main_key ctrl+shift+a
sleep 0.5
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
for y in $(seq 94 129); do echo "$y $("$tool" row256 "$copy" "$y")"; done >"$work/rows.txt"
check filled rows.txt "$cx" "$cy" || { cat "$work/app.log"; exit 1; }
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "a pattern placed, turned with the mouse (its preview shown once the mouse rested), fixed and filled, and saved"
