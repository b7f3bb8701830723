#!/usr/bin/env bash
# Stamping a library item in the real program under Xvfb: the full-colour
# pattern design opened, View > Library, the window's Stamp button and a
# double click on the item (16 x 10, red left half, cyan right half) make it
# follow the mouse; each place it is carried to along row 100 of the design
# keeps a copy, and the click at the end puts down the last. The saved design
# must hold the item at every place and the pattern elsewhere on those rows.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
shot_prefix=library_stamp
. "$(dirname "$0")/library_session.sh"
start_library_session "$app" "$tool" tlf24 make pattern.tfc

shot() { main_shot library_stamp "$1"; }
shot opened
read -r ox oy px py < <(find_design_and_palette opened) || { echo "the design was not found"; cat "$work/app.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"
ox=$((X + ox)); oy=$((Y + oy))
echo "the design's top left is at $ox,$oy"

open_library
library_click 30 15   # Stamp
library_pick
# Carried along row 100: a copy at each place, the last put down by the click.
# Each move waits until the item shows at its place (off the cross-hair's
# lines), so no move is merged into the next one by a busy program.
shows_item() {  # x
  shot carried && python3 - "$work/carried.ppm" $((ox - X + $1 - 4)) $((oy - Y + 97)) <<'PY'
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
x, y = int(sys.argv[2]), int(sys.argv[3])
sys.exit(0 if bytes(p[3 * (y * w + x):3 * (y * w + x) + 3]).hex() in ('ff0000', '00ffff') else 1)
PY
}
stops="40 80 120 160 200"
for x in $stops 240; do
  xdotool mousemove --sync $((ox + x)) $((oy + 100))
  wait_until 40 shows_item "$x" || { echo "the item does not show at $x"; cat "$work/app.log"; exit 1; }
done
xdotool click 1; sleep 1
shot stamped

# The last copy put down is the selection; saving would ask about it.
main_key ctrl+shift+a
copy="$work/stamped.tfc"
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
"$tool" row "$copy" 90 20 >"$work/rows.txt"
python3 - "$work/rows.txt" $stops 240 <<'PY'
import sys
rows = [r.split() for r in open(sys.argv[1]).read().splitlines()]
stops = [int(v) for v in sys.argv[2:]]
pattern = lambda x, y: '000000' if x == y else f'{x * 255 // 320:02x}{y:02x}a0'
bad = []
for i, row in enumerate(rows):
    y = 90 + i
    for x in range(320):
        # The item's hot spot is its centre: it covers (x - 8, y - 5) to (x + 7, y + 4).
        at = [s for s in stops if s - 8 <= x < s + 8 and 95 <= y < 105]
        want = ('ff0000' if x < at[0] else '00ffff') if at else pattern(x, y)
        if row[x] != want:
            bad.append((x, y, row[x], want))
if bad:
    x, y, got, want = bad[0]
    sys.exit(f'{len(bad)} saved pixels differ; ({x}, {y}) is {got}, not {want}')
print(f'the item was stamped at {len(stops)} places along row 100, the pattern kept around them')
PY
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "a library item carried over the design left a copy at every place"
