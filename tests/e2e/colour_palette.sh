#!/usr/bin/env bash
# The colour change tool's adjustment of a 256-colour palette in the real
# program under Xvfb: a 700 x 530 design whose pixel (x, y) holds index
# (x + 3y) mod 256 (entry i showing red i, green 255 - i, blue 7i), its
# palette using 10 colours, opened from the command line. The palette's
# pop-up Color Change > CMY opens the tool on its HLS/CMY page; two
# Shift+clicks pick the colours of a rectangle of four pixels of row 100
# (indices 144 to 147); Next gives them copies in entries 11 to 14 and points
# their pixels at the copies; yellow typed 50 above its shown value lowers
# the copies' blue by 50; Run keeps it and "1" leaves the page. The file
# saved under a new name must hold 11 to 14 where 144 to 147 were, every
# other index as it was, entries 11 to 14 in the colours of 144 to 147 with
# blue lowered by 50 (held at 0), and entries 144 to 147 as they were.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
trap '[ -n "${app_pid:-}" ] && kill -KILL "$app_pid" 2>/dev/null; cleanup' EXIT
QT_QPA_PLATFORM=offscreen "$tool" make256 "$work/wide.tex"
start_session "$app" "$work/wide.tex"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win" 2>/dev/null || true

shot() {
  screen_shot "$work/$1.png"
  gm convert "$work/$1.png" "$work/$1.ppm"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/colour_palette-$1.png"; fi
}
pick() {
  xdotool mousemove $((ox + $1)) $((oy + $2)); sleep 0.3
  xdotool keydown shift; sleep 0.2; xdotool click 1; sleep 0.2; xdotool keyup shift; sleep 0.8
}

shot opened
# The design's pixel (0, 0): index 0 with indices 1 and 2 right of it and 3 below.
read -r ox oy < <(python3 - "$work/opened.ppm" <<'PY'
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
colour = lambda i: bytes((i, 255 - i, (7 * i) & 255))
at = lambda x, y: bytes(p[3 * (y * w + x):3 * (y * w + x) + 3])
for y in range(h - 1):
    for x in range(w - 2):
        if at(x, y) == colour(0) and at(x + 1, y) == colour(1) and at(x + 2, y) == colour(2) and at(x, y + 1) == colour(3):
            print(x, y)
            sys.exit(0)
sys.exit(1)
PY
) || { echo "the design was not found"; cat "$work/app.log"; exit 1; }
echo "the design's top left is at $ox,$oy"

# Color Change is the pop-up's third usable entry; CMY the fourth of its sub-menu.
xdotool mousemove $((ox + 300)) $((oy + 300)) click 3; sleep 1
for k in Down Down Down Right Down Down Down Return; do xdotool key "$k"; sleep 0.3; done
sleep 1
# The tool window lies below the palette, whose title bar is the anchor.
anchor=""
for _ in $(seq 30); do
  shot page
  if read -r tx ty < <(find_colour page 308cc6 900 300 1280 1024); then anchor=1; break; fi
  sleep 0.5
done
[ -n "$anchor" ] || { echo "the tool palette was not found"; cat "$work/app.log"; exit 1; }
pick 100 100
pick 104 101
xdotool mousemove $((ox + 300)) $((oy + 300)); sleep 0.5
shot picked
# Next, below the list's buttons.
xdotool mousemove $((tx + 144)) $((ty + 229)) click 1; sleep 1
xdotool mousemove $((ox + 300)) $((oy + 300)); sleep 0.5
shot next
# The yellow edit, third of the three, shows 255 minus the base colour's blue.
xdotool mousemove $((tx + 149)) $((ty + 211)) click 1; sleep 0.3
xdotool key ctrl+a; sleep 0.2
xdotool key ctrl+c; sleep 0.2
shown=$(xclip -o -selection clipboard 2>/dev/null || true)
[ -n "$shown" ] || { echo "the yellow edit's value could not be read"; exit 1; }
echo "yellow shows $shown"
xdotool type --delay 80 "$((shown + 50))"; sleep 0.3
xdotool key Tab; sleep 1
# Run, below the edits.
xdotool mousemove $((tx + 144)) $((ty + 258)) click 1; sleep 1
xdotool mousemove $((ox + 300)) $((oy + 300)); sleep 0.3
main_key 1
sleep 1
shot adjusted

copy="$work/adjusted.tex"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
for y in 0 100 101 333 529; do echo "$y $("$tool" row256 "$copy" "$y")"; done >"$work/rows.txt"
"$tool" palette256 "$copy" >"$work/palette.txt"
python3 - "$work/rows.txt" "$work/palette.txt" <<'PY'
import sys
rows = {int(l.split()[0]): [int(v) for v in l.split()[1:]] for l in open(sys.argv[1])}
palette = [l.strip() for l in open(sys.argv[2])]
for y, row in rows.items():
    for x, v in enumerate(row):
        was = (x + 3 * y) & 255
        want = 11 + was - 144 if 144 <= was <= 147 else was
        if v != want:
            sys.exit(f'pixel ({x}, {y}) holds {v}, not {want}')
colour = lambda i: '%02x%02x%02x' % (i, 255 - i, (7 * i) & 255)
for i in range(144, 148):
    r, g, b = i, 255 - i, (7 * i) & 255
    want = '%02x%02x%02x' % (r, g, max(0, b - 50))
    if palette[11 + i - 144] != want:
        sys.exit(f'entry {11 + i - 144} is {palette[11 + i - 144]}, not {want}')
    if palette[i] != colour(i):
        sys.exit(f'entry {i} changed to {palette[i]}')
print('the saved file holds the copies 11 to 14 where 144 to 147 were, with blue lowered by 50, and the rest as it was')
PY
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "a CMY adjustment of four palette colours was run and saved"
