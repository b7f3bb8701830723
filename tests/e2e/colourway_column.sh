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
# On a busy machine the menu can open after the first keys: each command waits
# for the menu, and is given again once when its effect does not show.
column_command() {  # keys...
  click $((vx + 70)) $((vy + vh - 40)) 3
  sleep 1
  for k in "$@"; do xdotool key "$k"; sleep 0.3; done
  sleep 0.5
}
shows_chips() { wshot "$view" chips && [ "$(colour_at chips 108 26)" = "$(entry 3)" ]; }
column_command Down Down Down Down Down Return
wait_until 10 shows_chips || { column_command Down Down Down Down Down Return; wait_until 20 shows_chips; } || true
expect_colour chips 108 26 "$(entry 3)" "the first small image as its chips"
expect_colour chips 30 26 "$(entry 2)" "the first small image's first chip"
emptied() {
  wshot "$view" deleted
  seen=$(colour_at deleted 108 26)
  case "$seen" in
    "$(entry 3)" | "$(entry 9)") return 1 ;;
  esac
}
column_command Down Return
column_command Up Up Return
wait_until 10 emptied || { column_command Down Return; column_command Up Up Return; wait_until 20 emptied; } ||
  { echo "the column still shows a small image ($seen)"; exit 1; }
echo "View Color Chip showed the chips; Select All and Delete emptied the column"
