#!/usr/bin/env bash
# The colour combination tool's page commands in the real program under
# Xvfb, on the 256-colour squares of entries 2 to 20 (entry i showing red i,
# green 255 - i, blue 7i). On page 1 of the Color Combo window a drag over the
# first two squares draws a rubber band (the pixels under its edge inverted);
# "Block Colors" chooses the band's colours, entries 2 and 3; Run takes the
# band off. In hue mode, with entry 20 chosen in the palette window and the
# first chip of page 1 chosen, "Insert Color" gives that chip entry 20's
# colour. "Save" writes the colourway as a palette file (checked entry by
# entry), "Before" gives the page the design's colours back, "Open" reads
# the file again, and "Print" prints the four pages into a PDF file.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_made_session "$app" "$tool" make8few squares.tex

shot_prefix=colourway-commands
. "$(dirname "$0")/colourway_session.sh"
# A file dialog with this caption: the path typed into its name box, Return.
file_dialog() {  # caption path
  local dialog
  dialog=$(wait_window "$1") || { echo "no dialog '$1'"; cat "$work/app.log"; exit 1; }
  xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  sleep 0.5
  xdotool type --delay 30 "$2"
  xdotool key Return; sleep 1
}

start_colourway_tool
# Page 1's picture: the design at 1:1, entry 2's square at its top left.
read -r ax ay < <(find_colour started "$(entry 2)" $cx $cy $((cx + 470)) $((cy + 320))) || { echo "page 1 does not show the design"; exit 1; }
rx=$((ax - cx)); ry=$((ay - cy))
echo "page 1's picture is at $ax,$ay"

# A drag over the first two squares of page 1.
xdotool mousemove --sync $((ax + 5)) $((ay + 5)); sleep 0.3
xdotool mousedown 1; sleep 0.2
for d in 10 20 30 40 50; do xdotool mousemove $((ax + 5 + d)) $((ay + 5 + d / 4)); sleep 0.1; done
xdotool mouseup 1; sleep 1
wshot "$combo" band
inverse=$(printf '%02x%02x%02x' 253 2 241)
expect_colour band $((rx + 5)) $((ry + 10)) "$inverse" "the band's left edge"
expect_colour band $((rx + 20)) $((ry + 10)) "$(entry 2)" "inside the band"
# Block Colors: entries 2 and 3 chosen, the first two chips of page 1 show them, the third none.
click $((tx + 49)) $((ty + 163))
wshot "$combo" blocked
expect_colour blocked 20 338 "$(entry 2)" "chip 1 of page 1"
expect_colour blocked 45 338 "$(entry 3)" "chip 2 of page 1"
expect_colour blocked 70 338 ffffff "chip 3 of page 1"
# Run takes the band off.
click $((tx + 33)) $((ty + 189))
wshot "$combo" run
expect_colour run $((rx + 5)) $((ry + 10)) "$(entry 2)" "where the band was"
echo "the band chose entries 2 and 3 and Run took it off"

# Hue mode; entry 20 chosen in the palette window; chip 1 of page 1 chosen; Insert Color.
click $((tx + 148)) $((ty + 62))
click $((cx + 20)) $((cy + 338))
xdotool windowfocus --sync "$win" 2>/dev/null || true
palette=$(xdotool search --onlyvisible --name "^Palette$" 2>/dev/null | head -n1 || true)
if [ -z "$palette" ]; then
  key_to "$win" alt+v; sleep 0.5; xdotool key p; sleep 1
  palette=$(wait_window "^Palette$") || { echo "the palette window did not open"; exit 1; }
fi
sleep 1
xwd -id "$palette" -silent | gm convert - "$work/palette.ppm"
read -r ex ey < <(python3 - "$work/palette.ppm" "$(entry 20)" <<'PY'
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
cells = [(x, y) for y in range(h) for x in range(w) if bytes(p[3 * (y * w + x):3 * (y * w + x) + 3]).hex() == sys.argv[2]]
if not cells:
    sys.exit('no cell of entry 20')
xs = sorted(x for x, y in cells)
ys = sorted(y for x, y in cells)
print(xs[len(xs) // 2], ys[len(ys) // 2])
PY
) || { echo "entry 20 is not in the palette window"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$palette")"
click $((X + ex)) $((Y + ey))
click $((tx + 148)) $((ty + 163))
wshot "$combo" inserted
expect_colour inserted $((rx + 5)) $((ry + 5)) "$(entry 20)" "page 1's first square after Insert Color"
expect_colour inserted $((rx + 37)) $((ry + 5)) "$(entry 3)" "page 1's second square"
echo "Insert Color gave chip 1 of page 1 entry 20's colour"

# Save writes the colourway; Before gives the design's colours back; Open reads the file.
way="$work/way.fcr"
click $((tx + 125)) $((ty + 216))
file_dialog "^Save Colourway$" "$way"
for _ in $(seq 25); do [ -s "$way" ] && break; sleep 0.2; done
"$tool" fcr "$way" >"$work/way.txt" || { echo "the colourway file cannot be read"; exit 1; }
[ "$(sed -n 3p "$work/way.txt")" = "$(entry 20)" ] || { echo "entry 2 of the file is $(sed -n 3p "$work/way.txt")"; exit 1; }
[ "$(sed -n 4p "$work/way.txt")" = "$(entry 3)" ] || { echo "entry 3 of the file is $(sed -n 4p "$work/way.txt")"; exit 1; }
click $((tx + 25)) $((ty + 216))
wshot "$combo" before
expect_colour before $((rx + 5)) $((ry + 5)) "$(entry 2)" "page 1's first square after Before"
click $((tx + 75)) $((ty + 216))
file_dialog "^Open Colourway$" "$way"
wshot "$combo" reopened
expect_colour reopened $((rx + 5)) $((ry + 5)) "$(entry 20)" "page 1's first square after Open"
echo "the colourway was saved, taken back and read again"

# Print: the common printer dialog's last printer is the PDF file.
pdf="$work/colourways.pdf"
click $((tx + 175)) $((ty + 216))
dialog=$(wait_window '^Print$') || { echo "no printer dialog"; exit 1; }
xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus --sync "$dialog" 2>/dev/null || true
sleep 0.5
xdotool key End Tab Tab ctrl+a; sleep 0.3
xdotool type --delay 30 "$pdf"
xdotool key Return
for _ in $(seq 100); do [ -s "$pdf" ] && break; sleep 0.2; done
sleep 1
pages=$(python3 -c "import re,sys; d=open(sys.argv[1],'rb').read(); print(len(re.findall(rb'/Type\s*/Page[^s]', d)))" "$pdf")
[ "$pages" -ge 1 ] || { echo "the PDF holds $pages pages"; exit 1; }
echo "the colourways printed into a PDF of $pages page(s)"
