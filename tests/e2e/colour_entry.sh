#!/usr/bin/env bash
# The user colour entry form in the real program: a right click on the first
# empty cell of a user colour library opens it; a name and a colour typed into
# its HLS boxes (hue 120, lightness 50, saturation 100: pure green) and Enter
# add the colour to the library, whose grid shows it; Save writes the library,
# and the file holds the new colour's name and its bytes.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
. "$(dirname "$0")/colour_session.sh"
shot_prefix=colour-entry

colour_folder="$work/home/.local/share/Ashgrove/Drapesmith4.0/Color"
mkdir -p "$colour_folder"
python3 - "$colour_folder/autumn.ucl" <<'PY'
import struct, sys
name, rgb = 'Rust', bytes.fromhex('b7410e')
record = struct.pack('<iBHHBBHHH', 1, 0, 0x5000, 0, 0, 0, 0, 0, 0) + bytes([rgb[2], rgb[1], rgb[0], 0])
record += struct.pack('<dddd', rgb[0], rgb[1], rgb[2], 999.0)
record += struct.pack('<H', len(name) + 1) + name.encode('utf-16-le') + b'\0\0'
open(sys.argv[1], 'wb').write(struct.pack('<ii', 501, 1) + record)
PY

start_pattern_session "$app" "$tool"
# The library panel, the user colour library (the list's last item) shown.
open_library_panel
show_library End
library=$(wait_window 'autumn\.ucl$')
eval "$(xdotool getwindowgeometry --shell "$library")"
lx=$X; ly=$Y; lw=$WIDTH; lh=$HEIGHT
shot library "$library"
at=$(find_colour library b7410e 0 0 "$lw" "$lh") || { echo "the library's colour is not shown"; exit 1; }
read -r cx cy <<<"$at"
# The cell right of the first colour: the first empty one.
click $((lx + cx + 150)) $((ly + cy + 40)) 3
form=$(wait_window '^User Color Data$')
xdotool windowactivate --sync "$form" 2>/dev/null || xdotool windowfocus --sync "$form" 2>/dev/null || true
sleep 0.5
shot form "$form"
eval "$(xdotool getwindowgeometry --shell "$form")"
fx=$X; fy=$Y
# The name box has the focus with its text selected.
xdotool type --delay 30 Fern
sleep 0.3
type_hls 120 50 100
shot filled "$form"
key Return
for _ in $(seq 50); do xdotool search --onlyvisible --name '^User Color Data$' >/dev/null 2>&1 || break; sleep 0.2; done
xdotool search --onlyvisible --name '^User Color Data$' >/dev/null 2>&1 && { echo "the entry form stayed open"; exit 1; }
shot added "$library"
find_colour added 00ff00 0 0 "$lw" "$lh" >/dev/null || { echo "the library does not show the new colour"; exit 1; }

# Save, then a double click on the library's file; OK to the question.
click $((lx + 120)) $((ly + 20))
xdotool mousemove $((lx + 30)) $((ly + 334)) click --repeat 2 --delay 80 1
question=$(wait_window '^Warning$') || { echo "saving over the library asked nothing"; exit 1; }
answer "$question" Return || { cat "$work/app.log"; exit 1; }
python3 - "$colour_folder/autumn.ucl" <<'PY'
import struct, sys, time
for _ in range(50):
    data = open(sys.argv[1], 'rb').read()
    if struct.unpack('<ii', data[:8]) == (501, 2):
        break
    time.sleep(0.2)
else:
    sys.exit('the saved library does not hold two colours')
if 'Fern'.encode('utf-16-le') not in data:
    sys.exit('the saved library does not name the new colour')
if bytes([0, 255, 0, 0]) not in data:
    sys.exit('the saved library does not hold the new colour')
PY
echo "a colour typed into the entry form added to a user library, shown in its grid and saved"
