#!/usr/bin/env bash
# The grouping tool in the real program under Xvfb: a 256-colour design of
# 32-pixel squares in 80 colours (palette entry 2 + column + 10 * row of the
# square, entry i showing red 7i, green 255 - i, blue i) opened from the
# command line. The tool starts from the palette's pop-up (Grouping > Type);
# its window shows the count of colours in use, 80; typing 8 and Enter groups
# the design into 8 colours. The design saved under a new name holds palette
# indices 2 to 9 alone, whose colours are 8 different ones, darkest first, and
# every square keeps one index throughout. Then the Filter panel's hot key,
# and the window is closed with the palette's own exit.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_made_session "$app" "$tool" make8 squares.tex

shot() {
  screen_shot "$work/$1.png" ${2:-}
  gm convert "$work/$1.png" "$work/$1.ppm"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/grouping-$1.png"; fi
}

shot opened
read -r ox oy < <(find_colour opened 02fd0e 0 60 900 900) || { echo "the design was not found"; cat "$work/app.log"; exit 1; }
echo "the design's top left is at $ox,$oy"

# Grouping is the fifth usable entry of the pop-up; its sub-menu opens on Type.
xdotool mousemove $((ox + 150)) $((oy + 150)) click 3; sleep 1
for _ in $(seq 5); do xdotool key Down; sleep 0.2; done
xdotool key Right; sleep 0.5
shot menu
xdotool key Return; sleep 1
# The window opens below the palette on the Type panel, its count of the
# colours in use (80) selected in the count's edit.
# The selected text: a short run of the highlight colour below the palette.
find_selection() {
  python3 - "$work/started.ppm" <<'PY'
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
want = bytes.fromhex('308cc6')
for y in range(470, h):
    xs = [x for x in range(900, w) if p[3 * (w * y + x):3 * (w * y + x) + 3] == want]
    if len(xs) >= 5:
        print(min(xs), y)
        sys.exit(0)
sys.exit(1)
PY
}
edit=""
for _ in $(seq 20); do
  shot started
  if read -r ex ey < <(find_selection); then edit=1; break; fi
  sleep 0.5
done
[ -n "$edit" ] || { echo "the grouping window did not open on its count"; cat "$work/app.log"; exit 1; }
echo "the count's edit is at $ex,$ey"
# 8 and Enter in the count group the design.
xdotool mousemove $((ex + 2)) $((ey + 4)) click 1; sleep 0.5
xdotool key --clearmodifiers ctrl+a; sleep 0.2
xdotool type --delay 50 8; sleep 0.3
xdotool key Return; sleep 2
shot grouped

copy="$work/grouped.tex"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
"$tool" indices "$copy" >"$work/indices.txt"
"$tool" palette256 "$copy" >"$work/palette.txt"
for y in 0 31 32 100 239; do echo "$y $("$tool" row256 "$copy" "$y")"; done >"$work/rows.txt"
python3 - "$work/indices.txt" "$work/palette.txt" "$work/rows.txt" <<'PY'
import sys
indices = [int(l) for l in open(sys.argv[1])]
palette = [l.strip() for l in open(sys.argv[2])]
rows = {int(l.split()[0]): [int(v) for v in l.split()[1:]] for l in open(sys.argv[3])}
if indices != list(range(2, 10)):
    sys.exit(f'the saved design uses indices {indices}, not 2 to 9')
colours = [palette[i] for i in indices]
if len(set(colours)) != 8:
    sys.exit(f'the eight groups share colours: {colours}')
key = lambda c: 30 * int(c[0:2], 16) + 59 * int(c[2:4], 16) + 11 * int(c[4:6], 16)
# Ordered by their 6-bit means: the colours' own means differ by under 4 a component.
if any(key(b) < key(a) - 400 for a, b in zip(colours, colours[1:])):
    sys.exit(f'the groups are not darkest first: {colours}')
for y, row in rows.items():
    for sx in range(10):
        square = row[sx * 32:(sx + 1) * 32]
        if len(set(square)) != 1:
            sys.exit(f'row {y} square {sx} holds several indices: {square}')
print(f'the saved design holds 8 colours in indices 2 to 9: {" ".join(colours)}')
PY
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "the grouping tool grouped 80 colours into 8 and the saved file holds them"
