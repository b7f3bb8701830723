#!/usr/bin/env bash
# The Multi Color Way view's pop-up commands in the real program under Xvfb,
# on the 256-colour squares of entries 2 to 20 (entry i showing red i, green
# 255 - i, blue 7i). With the chips of entries 2 and 3 chosen, the large
# image's "Send to UserColor" shows the user colour library with those two
# colours added. Two colourways kept by double clicks; the column's "View
# Color Chip " shows the first small image as the strip of its chosen colours
# (entry 3's colour on its right half, where its picture shows a square of
# entry 9); "Select All" then "Delete" empty the column.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_made_session "$app" "$tool" make8few squares.tex
shot_prefix=colourway-column
. "$(dirname "$0")/colourway_session.sh"
start_colourway_tool
open_multi_colourway

click $((cx + 10)) $((cy + 5))
click $((cx + 50)) $((cy + 5))
# The large image's menu: Refresh, Select, Send to UserColor, Open New Canvas.
click $((ix + 100)) $((iy + 100)) 3
for k in Down Down Down Return; do xdotool key "$k"; sleep 0.3; done
library=$(wait_window "noname.ucl$") || { echo "the user colour library did not show"; cat "$work/app.log"; exit 1; }
sleep 1
wshot "$library" library
python3 - "$work/library.ppm" "$(entry 2)" "$(entry 3)" <<'PY' || { echo "the library does not show the two colours"; exit 1; }
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
counts = {c: 0 for c in sys.argv[2:]}
for i in range(0, len(p), 3):
    c = bytes(p[i:i + 3]).hex()
    if c in counts:
        counts[c] += 1
if min(counts.values()) < 500:
    sys.exit(f'pixels of each colour: {counts}')
PY
echo "Send to UserColor added entries 2 and 3 to the user colour library"

# The view back in front; two colourways kept; the first small image as its chips.
xdotool windowraise "$view"; sleep 0.5
xdotool mousemove --sync $((ix + 100)) $((iy + 100)); sleep 0.3
for _ in 1 2; do xdotool click --repeat 2 --delay 80 1; sleep 0.6; done
wshot "$view" kept
expect_colour kept 108 26 "$(entry 9)" "the first small image's picture"
# The column's menu: Select All, Release All, Open New Canvas, View Image, View Color Chip , View All, Delete, Delete All.
click $((vx + 70)) $((vy + vh - 40)) 3
for k in Down Down Down Down Down Return; do xdotool key "$k"; sleep 0.3; done
wshot "$view" chips
expect_colour chips 108 26 "$(entry 3)" "the first small image as its chips"
expect_colour chips 30 26 "$(entry 2)" "the first small image's first chip"
click $((vx + 70)) $((vy + vh - 40)) 3
for k in Down Return; do xdotool key "$k"; sleep 0.3; done
click $((vx + 70)) $((vy + vh - 40)) 3
for k in Up Up Return; do xdotool key "$k"; sleep 0.3; done
wshot "$view" deleted
seen=$(colour_at deleted 108 26)
case "$seen" in
  "$(entry 3)" | "$(entry 9)") echo "the column still shows a small image ($seen)"; exit 1 ;;
esac
echo "View Color Chip showed the chips; Select All and Delete emptied the column"
