#!/usr/bin/env bash
# The colour separation tool in the real program under Xvfb: a 256-colour
# design of 32-pixel squares (palette entry 2 + column + 10 * row of the
# square) opened from the command line. The tool starts from the palette's
# pop-up (Color Separate); two Shift+clicks on the design pick the colours of
# a rectangle over the first three squares of the top row (entries 2, 3, 4);
# the overlap is raised to 2 with the Up key and Enter on the design runs the
# separation. The window's Print prints the plate through the common printer
# dialog's PDF entry: one page. The design saved under a new name holds the
# three colours widened by 2 pixels right and down (the right-hand colour
# growing into the left-hand one), index 1 everywhere else.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_made_session "$app" "$tool" make8 squares.tex

shot() {
  screen_shot "$work/$1.png" ${2:-}
  gm convert "$work/$1.png" "$work/$1.ppm"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/separation-$1.png"; fi
}
pick() {
  xdotool mousemove $((ox + $1)) $((oy + $2)); sleep 0.3
  xdotool keydown shift; sleep 0.2; xdotool click 1; sleep 0.2; xdotool keyup shift; sleep 0.8
}

shot opened
read -r ox oy < <(find_colour opened 02fd0e 0 60 900 900) || { echo "the design was not found"; cat "$work/app.log"; exit 1; }
echo "the design's top left is at $ox,$oy"

# Color Separate is the twelfth usable entry of the pop-up.
xdotool mousemove $((ox + 150)) $((oy + 150)) click 3; sleep 1
for _ in $(seq 12); do xdotool key Down; sleep 0.2; done
shot menu
xdotool key Return; sleep 1
# The window opens below the palette with the overlap edit focused: two
# presses of Up make the overlap 2.
sleep 2
shot started
xdotool key Up; sleep 0.3
xdotool key Up; sleep 0.5
pick 5 5
pick 70 20
shot chosen
xdotool mousemove $((ox + 200)) $((oy + 200)); sleep 0.3
xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool key Return; sleep 2
shot separated
# Print: the window's Print button lies below the palette, at a fixed place
# from the palette's title bar; the printer dialog's last entry is the PDF
# file, whose name is typed into the file box; Return is OK.
shot printing
read -r tx ty < <(find_colour printing 308cc6 900 300 1280 700) || { echo "the palette was not found"; exit 1; }
xdotool mousemove $((tx + 170)) $((ty + 197)) click 1; sleep 1
dialog=$(wait_window '^Print$') || { echo "the printer dialog did not open"; cat "$work/app.log"; exit 1; }
xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus --sync "$dialog" 2>/dev/null || true
sleep 0.5
xdotool key --clearmodifiers End; sleep 0.3
xdotool key Tab; sleep 0.3
xdotool key Tab; sleep 0.3
xdotool key --clearmodifiers ctrl+a; sleep 0.3
xdotool type --delay 30 "$work/plate.pdf"; sleep 0.3
xdotool key Return
for _ in $(seq 150); do [ -s "$work/plate.pdf" ] && break; sleep 0.2; done
sleep 1
pages=$(python3 -c "import re,sys; d=open(sys.argv[1],'rb').read(); print(len(re.findall(rb'/Type\s*/Page[^s]', d)))" "$work/plate.pdf" 2>/dev/null || echo 0)
[ "$pages" = 1 ] || { echo "the plate printed $pages pages"; cat "$work/app.log"; exit 1; }
echo "the plate printed into one PDF page"

copy="$work/plate.tex"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
for y in 0 10 31 33 34 100; do echo "$y $("$tool" row256 "$copy" "$y")"; done >"$work/rows.txt"
python3 - "$work/rows.txt" <<'PY'
import sys
rows = {int(l.split()[0]): [int(v) for v in l.split()[1:]] for l in open(sys.argv[1])}
for y, row in rows.items():
    for x, v in enumerate(row):
        if y <= 33 and x <= 97:
            # The last chosen source within 2 pixels, in row-major order.
            want = 2 + min(2, (x + 2) // 32)
        else:
            want = 1
        if v != want:
            sys.exit(f'row {y} column {x} holds {v}, not {want}')
print('the saved plate holds entries 2, 3 and 4 widened by 2 pixels and index 1 elsewhere')
PY

kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "the separation tool made a plate of three picked colours and printed it"
