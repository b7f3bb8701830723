#!/usr/bin/env bash
# The grouping workshop's runs in the real program under Xvfb, on the
# full-colour pattern design (320 x 240: red rising to the right, green
# downwards, blue 160, a black diagonal). The workshop's backup list of
# grouping colours holds eight colours of the pattern from an earlier session
# (a text file in the user's data folder). Ctrl+G starts the workshop; its
# Grouping function and Last recall the eight colours and RUN groups the copy.
# Shift+S saves the grouping file, whose header and closing colour lists are
# checked byte by byte. The Halftone function with the four colours of the
# top half picked by Shift and a click turns them into a dither of the first
# and the last; the texture clean-up with all colours listed evens the dither
# out. "Finish (256)" makes a new 256-colour design, saved under a
# new name: its pixels hold only the listed colours, the halftone's middle
# two no more.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
. "$(dirname "$0")/grouping_workshop_session.sh"
trap '[ -n "${app_pid:-}" ] && kill -KILL "$app_pid" 2>/dev/null; cleanup' EXIT

open_pattern_with_grouping_list "$app" "$tool"

shot() {
  screen_shot "$work/$1.png"
  gm convert "$work/$1.png" "$work/$1.ppm"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/workshop-runs-$1.png"; fi
}
wait_until() {  # tries command...
  local tries=$1
  shift
  for _ in $(seq $((tries - 1))); do "$@" 2>/dev/null && return 0; sleep 0.3; done
  "$@"
}
# Whether the pixel at x y of a fresh shot has this colour (rrggbb).
pixel_is() {  # x y colour
  shot probe
  python3 - "$work/probe.ppm" "$1" "$2" "$3" <<'PY'
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
x, y = int(sys.argv[2]), int(sys.argv[3])
sys.exit(0 if p[3 * (w * y + x):3 * (w * y + x) + 3].hex() == sys.argv[4] else 1)
PY
}

# The workshop's right column (its buttons at fixed places in the window).
grouping_button="933 174"; finish256="815 647"
last_button="851 290"; run_button="947 289"

main_key ctrl+g
# The workshop shows its function buttons: the Finish (256) button's face
# stands where the design's empty background was.
shot before
wait_until 40 pixel_is 790 640 fbfbfb || { echo "the workshop did not open"; cat "$work/app.log"; exit 1; }
shot opened

xdotool mousemove $grouping_button click 1; sleep 0.5
xdotool mousemove $last_button click 1; sleep 0.5
shot listed
xdotool mousemove $run_button click 1
# Grouping repaints the copy: its top left pixel becomes the first colour (30, 50, 160).
wait_until 60 pixel_is 1 21 1e32a0 || { echo "the copy was not grouped"; cat "$work/app.log"; exit 1; }
shot grouped

# Shift+S saves the grouping file.
ngf="$work/work.ngf"
xdotool key --clearmodifiers shift+s
dialog=$(wait_window "Grouping File")
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
sleep 0.5
xdotool type --delay 30 "$work/work"
key Return
for _ in $(seq 50); do [ -s "$ngf" ] && break; sleep 0.2; done
[ -s "$ngf" ] || { echo "no grouping file was written"; cat "$work/app.log"; exit 1; }
python3 - "$ngf" <<'PY'
import struct
import sys
data = open(sys.argv[1], 'rb').read()
version, width, height = struct.unpack_from('<Iii', data, 0)
if (version, width, height) != (130, 320, 240):
    sys.exit(f'grouping file header {version} {width} {height}')
listed = [0xA0321E, 0xA03264, 0xA032AA, 0xA032F0, 0xA0B41E, 0xA0B464, 0xA0B4AA, 0xA0B4F0]
# The tail: G grouping colours, then C colours in image.
for c in range(1, 9):
    tail = data[len(data) - 4 * (1 + c):]
    if struct.unpack_from('<I', tail, 0)[0] != c:
        continue
    inimage = list(struct.unpack_from(f'<{c}I', tail, 4))
    head = data[len(data) - 4 * (1 + c) - 4 * 9:len(data) - 4 * (1 + c)]
    count, *grouping = struct.unpack('<9I', head)
    if count == 8 and grouping == listed and set(inimage) <= set(listed):
        print(f'grouping file: 130 320 240, eight grouping colours, {c} colours in the image')
        sys.exit(0)
sys.exit('the grouping file does not close with the eight grouping colours and the colours in the image')
PY

# Halftone: the four colours of the top half picked with Shift and the left
# button, darkest red first; RUN lays them out as a dither of the first and
# the last of them after the tone of the prepared source.
halftone_button="933 224"
xdotool mousemove $halftone_button click 1; sleep 0.5
for x in 20 110 190 290; do
  xdotool mousemove "$x" 30 keydown shift click 1 keyup shift; sleep 0.3
done
shot picked
xdotool mousemove $run_button click 1
# The second colour's area (x 110) becomes the first or the last colour.
halftoned() { shot probe; python3 - "$work/probe.ppm" <<'PY'
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
band = {p[3 * (w * 30 + x):3 * (w * 30 + x) + 3].hex() for x in range(80, 150)}
sys.exit(0 if band <= {'1e32a0', 'f032a0'} else 1)
PY
}
wait_until 60 halftoned || { echo "the halftone left other colours in the second colour's area"; cat "$work/app.log"; exit 1; }
shot halftoned

# Filter: the outline clean-up with the first colour as the outline colour
# (picked as one pixel with "Pick a block" down) takes pixels of the thin
# diagonal line of that colour out from between the lower colours.
# The pixels of the first colour in the lower half, where only its thin line runs.
line_pixels() { shot probe; python3 - "$work/probe.ppm" <<'PY'
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
print(sum(p[3 * (w * y + x):3 * (w * y + x) + 3].hex() == '1e32a0' for y in range(150, 240) for x in range(100, 230)))
PY
}
before_filter=$(line_pixels)
fewer() { [ "$(line_pixels)" -lt "$before_filter" ]; }
[ "$before_filter" -gt 0 ] || { echo "no diagonal line of the first colour before the clean-up"; exit 1; }
filter_button="820 224"; block_pick="932 342"; outline_choice="932 288"; filter_run="947 369"
xdotool mousemove $filter_button click 1; sleep 0.5
xdotool mousemove $outline_choice click 1; sleep 0.3
xdotool mousemove $block_pick click 1; sleep 0.3
xdotool mousemove 20 30 keydown shift click 1 keyup shift; sleep 0.3
shot filter
xdotool mousemove $filter_run click 1
wait_until 60 fewer || { echo "the outline clean-up left the diagonal line as it was"; cat "$work/app.log"; exit 1; }
echo "outline clean-up: $before_filter pixels of the line before, $(line_pixels) after"
shot filtered

# Filter: the texture clean-up (small regions) with All the copy's colours
# listed evens out the halftone's dither in the second colour's area: fewer
# changes of colour along its rows.
changes() { shot probe; python3 - "$work/probe.ppm" <<'PY'
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
at = lambda x, y: p[3 * (w * y + x):3 * (w * y + x) + 3]
print(sum(at(x, y) != at(x + 1, y) for y in (30, 40, 50) for x in range(85, 145)))
PY
}
before_texture=$(changes)
smoother() { [ "$(changes)" -lt "$before_texture" ]; }
texture_choice="816 312"; all_button="781 393"
xdotool mousemove $texture_choice click 1; sleep 0.3
xdotool mousemove $all_button click 1; sleep 0.3
shot texture
xdotool mousemove $filter_run click 1
wait_until 60 smoother || { echo "the texture clean-up left the dither as it was ($before_texture changes)"; cat "$work/app.log"; exit 1; }
echo "texture clean-up: $before_texture changes of colour along the dither's rows before, $(changes) after"
shot textured

# Finish (256): a new design of the grouped copy, saved under a new name.
xdotool mousemove $finish256 click 1; sleep 2
shot finished
copy="$work/grouped.tfc"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
"$tool" indices "$copy" >"$work/indices.txt"
"$tool" palette256 "$copy" >"$work/palette.txt"
python3 - "$work/indices.txt" "$work/palette.txt" <<'PY'
import sys
indices = [int(l) for l in open(sys.argv[1])]
palette = [l.strip().lower() for l in open(sys.argv[2])]
colours = {palette[i] for i in indices}
listed = {'1e32a0', '6432a0', 'aa32a0', 'f032a0', '1eb4a0', '64b4a0', 'aab4a0', 'f0b4a0'}
print(f'the saved design holds {len(colours)} colours: {sorted(colours)}')
if len(colours) > 8 or not colours <= listed:
    sys.exit('the saved design holds colours outside the eight grouping colours')
if len(colours) < 4:
    sys.exit('the saved design lost most of the grouping colours')
if colours & {'6432a0', 'aa32a0'} or not {'1e32a0', 'f032a0'} <= colours:
    sys.exit('the halftone did not turn the top half into its first and last colours')
PY
echo "grouping workshop: eight colours recalled, grouped, saved as a grouping file and finished into a 256-colour design"
