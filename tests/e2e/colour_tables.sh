#!/usr/bin/env bash
# The colour table browser in the real program: the palette's library panel
# chooses the printer colour guide and shows it; a double click on a guide
# colour puts that colour into the palette's chosen entry, and the palette
# window shows it; the guide's Next Page shows the next page's colours. Closing
# the guide windows releases the palette's buttons that showed them.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
. "$(dirname "$0")/colour_session.sh"
shot_prefix=colour-tables

start_pattern_session "$app" "$tool"
pixel() {  # shot x y: the colour there as rrggbb
  gm convert "$work/$1.png" "$work/$1.ppm"
  python3 - "$work/$1.ppm" "$2" "$3" <<'PY'
import sys
import ppm
w, h, pixels = ppm.read(sys.argv[1])
x, y = int(sys.argv[2]), int(sys.argv[3])
print(pixels[3 * (y * w + x):3 * (y * w + x) + 3].hex())
PY
}
# The library panel, the printer colour guide (the list's second item) shown.
open_library_panel
show_library Home Down
guide=$(wait_window '^Printer Colour Guide$')
shot guide "$guide"
eval "$(xdotool getwindowgeometry --shell "$guide")"
gx=$X; gy=$Y
# The chip of the guide's third colour column, second row.
colour=$(pixel guide $((50 + 84 * 2 + 42)) $((22 + 40 + 10)))
[ "$colour" != ffffff ] || { echo "the guide shows no chip"; exit 1; }
shot before
eval "$(xdotool getwindowgeometry --shell "$palette")"
if find_colour before "$colour" "$X" "$Y" $((X + WIDTH)) $((Y + HEIGHT)) >/dev/null; then
  echo "the palette shows the guide colour before it was taken"; exit 1
fi
xdotool mousemove $((gx + 50 + 84 * 2 + 42)) $((gy + 22 + 40 + 10)) click --repeat 2 --delay 80 1
sleep 1
# Closed as a window manager closes it: the display button comes up with it.
close_guide() {  # window
  python3 "$(dirname "$0")/close_window.py" "$1"
  for _ in $(seq 50); do xdotool search --onlyvisible --name 'Colour Guide$' >/dev/null 2>&1 || return 0; sleep 0.2; done
  echo "the guide did not close"; return 1
}
close_guide "$guide"
shot palette
eval "$(xdotool getwindowgeometry --shell "$palette")"
find_colour palette "$colour" "$X" "$Y" $((X + WIDTH)) $((Y + HEIGHT)) >/dev/null ||
  { echo "the palette does not show the guide colour $colour"; exit 1; }

# The colour guide button (G) shows the design's colour guide; closing it
# releases the button, so one more click shows the guide again.
click $((px + 13)) $((py + 144))
guide=$(wait_window '^Colour Guide$')
shot colour-guide "$guide"
close_guide "$guide"
click $((px + 13)) $((py + 144))
wait_window '^Colour Guide$' >/dev/null || { echo "the guide button stayed down after the guide was closed"; exit 1; }
echo "a printer guide colour taken into the palette by a double click and shown there; the guide windows closed and shown again"
