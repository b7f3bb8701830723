#!/usr/bin/env bash
# The colour change tool's adjustment of a full-colour design in the real
# program under Xvfb: the pattern design (red across, green down, blue 160,
# a black diagonal) opened from the command line; Ctrl+H starts the tool and
# "3" opens its HLS/CMY page; its menu button switches to CMY, and "1" and
# "3" open the page again, so the edits show the design's average colour.
# Cyan typed 100 below its shown value raises red by 100 (held at 255) over
# the whole design; a press on the magenta bar dragged out below its bottom
# sets magenta to 0, raising green by the magenta shown before (held at 255).
# Run keeps it, "1" leaves the page. The file saved under a new name must hold
# every pixel's red and green raised so and its blue as it was.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot() {
  screen_shot "$work/$1.png"
  gm convert "$work/$1.png" "$work/$1.ppm"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/colour_adjust-$1.png"; fi
}

shot opened
read -r ox oy < <(find_pattern_origin opened) || { echo "the design was not found"; cat "$work/app.log"; exit 1; }
away() { xdotool mousemove $((ox + 150)) $((oy + 150)); sleep 0.3; }
away
main_key ctrl+h
main_key 3
# The tool window lies below the palette, whose title bar is the anchor.
anchor=""
for _ in $(seq 30); do
  shot page
  if read -r tx ty < <(find_colour page 308cc6 900 300 1280 1024); then anchor=1; break; fi
  sleep 0.5
done
[ -n "$anchor" ] || { echo "the tool palette was not found"; cat "$work/app.log"; exit 1; }
# The menu button under the page radios: its second item is CMY.
xdotool mousemove $((tx + 54)) $((ty + 124)) click 1; sleep 1
xdotool key Down Down Return; sleep 1
away
main_key 1
main_key 3
shot cmy
read_edit() {  # x y
  xdotool mousemove $((tx + $1)) $((ty + $2)) click 1; sleep 0.3
  xdotool key ctrl+a; sleep 0.2
  xdotool key ctrl+c; sleep 0.2
  xclip -o -selection clipboard 2>/dev/null || true
}
# The cyan edit, first of the three, shows 255 minus the average red (read
# again while a busy machine has not shown it yet).
cyan_read() { shown=$(read_edit 144 153); [ -n "$shown" ]; }
wait_until 10 cyan_read || { echo "the cyan edit's value could not be read"; exit 1; }
echo "cyan shows $shown"
xdotool type --delay 80 "$((shown - 100))"; sleep 0.3
xdotool key Tab; sleep 1
# The magenta edit, second of the three; then its bar, the second left of the edits.
# The magenta edit follows the cyan one once the application has taken it
# in, which a busy machine may delay: read until two reads a second apart agree.
magenta_settled() {
  local first
  first=$(read_edit 144 182); sleep 1; magenta=$(read_edit 144 182)
  [ -n "$magenta" ] && [ "$magenta" = "$first" ]
}
wait_until 8 magenta_settled || { echo "the magenta edit's value could not be read, or did not settle"; exit 1; }
echo "magenta shows $magenta"
xdotool key Tab; sleep 0.5
xdotool mousemove $((tx + 44)) $((ty + 230)); sleep 0.3
xdotool mousedown 1; sleep 0.3
for d in 10 20 30 40; do xdotool mousemove $((tx + 44)) $((ty + 230 + d)); sleep 0.1; done
xdotool mouseup 1; sleep 1
# A busy machine may show the bar's value a little after the drag.
edit_shows() { [ "$(read_edit "$1" "$2")" = "$3" ]; }  # x y value
wait_until 10 edit_shows 144 182 0 || { echo "the magenta edit shows '$(read_edit 144 182)' after the drag, not 0"; exit 1; }
xdotool key Tab; sleep 0.5
# Run, right of the one-colour box.
xdotool mousemove $((tx + 144)) $((ty + 258)) click 1; sleep 1
away
main_key 1
sleep 1
shot adjusted

copy="$work/adjusted.tfc"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
"$tool" row "$work/pattern.tfc" 0 240 >"$work/before.txt"
"$tool" row "$copy" 0 240 >"$work/after.txt"
python3 - "$work/before.txt" "$work/after.txt" "$magenta" <<'PY'
import sys
before = [l.split() for l in open(sys.argv[1])]
after = [l.split() for l in open(sys.argv[2])]
if len(before) != 240 or len(after) != 240:
    sys.exit(f'{len(before)} and {len(after)} rows read')
for y, (a, b) in enumerate(zip(before, after)):
    for x, (p, q) in enumerate(zip(a, b)):
        r, g, bl = int(p[0:2], 16), int(p[2:4], 16), int(p[4:6], 16)
        want = '%02x%02x%02x' % (min(255, r + 100), min(255, g + int(sys.argv[3])), bl)
        if q != want:
            sys.exit(f'pixel ({x}, {y}) is {q}, not {want} (it was {p})')
print('every pixel of the saved file has its red raised by 100, its green by the magenta shown before the drag, its blue as it was')
PY
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "a CMY adjustment of a full-colour design was run and saved"
