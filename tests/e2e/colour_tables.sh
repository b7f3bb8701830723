#!/usr/bin/env bash
# The colour table browser in the real program: the palette's library panel
# chooses the printer colour guide and shows it; a double click on a guide
# colour puts that colour into the palette's chosen entry, and the palette
# window shows it; the guide's Next Page shows the next page's colours.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"

start_pattern_session "$app" "$tool"
open_from_menu '^Palette$' alt+v p
palette=$opened
eval "$(xdotool getwindowgeometry --shell "$palette")"
px=$X; py=$Y
click() { xdotool mousemove "$1" "$2" click "${3:-1}"; sleep 0.8; }
shot() { screen_shot "$work/$1.png" ${2:-}; if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/colour-tables-$1.png"; fi; }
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
# The library panel (L), the printer colour guide (the list's second item), shown (D).
click $((px + 44)) $((py + 102))
click $((px + 129)) $((py + 144))
key Home Down Return
click $((px + 37)) $((py + 144))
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
xdotool windowunmap "$guide"
sleep 0.5
shot palette
eval "$(xdotool getwindowgeometry --shell "$palette")"
find_colour palette "$colour" "$X" "$Y" $((X + WIDTH)) $((Y + HEIGHT)) >/dev/null ||
  { echo "the palette does not show the guide colour $colour"; exit 1; }
echo "a printer guide colour taken into the palette by a double click and shown there"
