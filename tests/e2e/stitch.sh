#!/usr/bin/env bash
# The stitch tool in the real program under Xvfb: a full-colour pattern design
# opened from the command line (red follows the column, green the row), the
# tool started from the tool palette's pop-up menu with a Stitch.ini of an
# earlier use (Line1 dashes, the centre line a zigzag, Line3 crosses, 5 pen
# widths apart). A segment is placed with two presses, the second after a
# move that shows the preview, and X ends the stroke; the window's draw-type
# combo then chooses curves, and three presses (start, end, bend) stitch a
# curve below. The saved file must hold the three lines along the segment in
# their patterns, and the curve's lines by its bend, none on its chord.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_display
settings="$HOME/.local/share/Ashgrove/Drapesmith4.0/Drapesmith"
mkdir -p "$settings"
cat >"$settings/Stitch.ini" <<'INI'
[Space]
First=3
Second=3
[Kind]
Line1=0
Line2=1
Line3=3
[Value]
Dot[0]=3
Gap[0]=1
Dot[1]=8
Gap[1]=3
Dot[2]=3
Gap[2]=1
[DrawType]
First=0
Second=0
INI
trap '[ -n "${app_pid:-}" ] && kill -KILL "$app_pid" 2>/dev/null; cleanup' EXIT
design="$work/pattern.tfc"
QT_QPA_PLATFORM=offscreen "$tool" make "$design"
start_app "$app" "$design"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win" 2>/dev/null || true

shot() {
  screen_shot "$work/$1.png"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/stitch-$1.png"; fi
}
found=""
for _ in $(seq 15); do
  shot opened
  if read -r ox oy < <(find_pattern_origin opened); then found=1; break; fi
  sleep 1
done
[ -n "$found" ] || { echo "the opened design was not found"; cat "$work/app.log"; exit 1; }
echo "design at $ox,$oy"
press() { xdotool mousemove --sync $((ox + $1)) $((oy + $2)); sleep 0.4; xdotool click 1; sleep 0.8; }

# The tool from the palette's pop-up on the design: Stitch is its 19th entry,
# 390 pixels below the pop-up's top (Scratch, 4 entries further, is at 478).
stitch_menu() {
  xdotool mousemove $((ox + 150)) $((oy + 120)) click 3; sleep 1.5
  xdotool mousemove $((ox + 190)) $((oy + 120 + 390)); sleep 0.5
  xdotool click 1; sleep 1.5
}
stitch_menu
shot started
gm convert "$work/started.png" "$work/started.ppm"
read -r _ _ px py < <(find_design_and_palette started) || { echo "the palette was not found"; exit 1; }
echo "palette at $px,$py"
# The rows of a saved copy, and their checks: the ink's runs on a row.
save_rows() {  # name
  copy="$work/$1.tfc"
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
  "$tool" row "$copy" 0 240 >"$work/$1.txt"
}
check() {  # rows-file python-checks
  python3 - "$1" "$2" <<'PY'
import sys
rows = [r.split() for r in open(sys.argv[1]).read().splitlines()]
pattern = lambda x, y: '%02x%02x%02x' % (x * 255 // 320, y, 160) if x != y else '000000'
inked = lambda y: [x for x in range(320) if rows[y][x] != pattern(x, y)]
def runs(y):
    out = []
    for x in inked(y):
        if out and x <= out[-1][1] + 2:  # the pattern's black diagonal may hide one pixel of black ink
            out[-1][1] = x
        else:
            out.append([x, x])
    return out
def near(x, y, d):
    return any(rows[j][i] != pattern(i, j) for j in range(max(0, y - d), min(240, y + d + 1))
               for i in range(max(0, x - d), min(320, x + d + 1)))
exec(sys.argv[2])
PY
}

# The window's shape combo, left of the palette near its bottom.
shape_combo() { echo $((px - 40)) $((py + 322)); }

# A straight segment: the start, a move that shows the preview, the end; X
# ends the stroke.
press 30 50
xdotool mousemove --sync $((ox + 200)) $((oy + 50)); sleep 0.3
xdotool mousemove --sync $((ox + 290)) $((oy + 50)); sleep 1
shot preview
press 290 50
main_key x
# Curves: the shape combo's second item, chosen by the wheel over the combo
# (its list would take the focus from the program under a bare X server).
read -r cx cy < <(shape_combo)
xdotool mousemove --sync "$cx" "$cy"; sleep 0.3; xdotool click 5; sleep 1
shot curve-chosen
# The start, the end, the bend, with a move before it that shows the curve.
press 30 230
press 290 230
xdotool mousemove --sync $((ox + 150)) $((oy + 170)); sleep 0.3
xdotool mousemove --sync $((ox + 160)) $((oy + 160)); sleep 1
shot curve-preview
press 160 160
main_key x
shot stitched
save_rows stitched
# The pen is 12 pixels wide. The segment along row 50: Line1 (dashes of 3
# and 1 pen widths) 36 pixels above it, Line3 (crosses) 36 below, the centre
# a zigzag whose corners lie 12 pixels to either side.
check "$work/stitched.txt" '
dashes = runs(14)
if not 4 <= len(dashes) <= 7 or any(not 30 <= b - a + 1 <= 42 for a, b in dashes[:-1]):
    sys.exit(f"row 14 is not dashes of about 36 pixels: {dashes}")
print(f"Line1: dashes on row 14 at {dashes}")
top, bottom = runs(39), runs(61)
sides = "".join(s for _, s in sorted([((a + b) / 2, "t") for a, b in top] + [((a + b) / 2, "b") for a, b in bottom]))
if len(top) < 2 or len(bottom) < 2 or "tt" in sides or "bb" in sides:
    sys.exit(f"the zigzag corners do not alternate: row 39 {top}, row 61 {bottom}")
print(f"the centre zigzag turns alternately above and below: {sides}")
crosses, arms = runs(86), runs(73)
if len(crosses) < 4 or len(arms) < 2 * len(crosses) - 2:
    sys.exit(f"row 86 {crosses} and row 73 {arms} are not crosses")
print(f"Line3: {len(crosses)} crosses on row 86, {len(arms)} arms on row 73")
if inked(26):
    sys.exit(f"row 26 between Line1 and the zigzag changed: {runs(26)}")
# The curve from (30, 230) through the bend (160, 160) to (290, 230): the
# centre zigzag by the bend and by the parabola at columns 95 and 225, Line1
# 36 pixels outside the bend, Line3 36 inside, nothing on the chord.
for what, x, y, d, want in (("the centre line at the bend", 160, 160, 14, True),
                            ("the centre line by the curve", 95, 178, 20, True),
                            ("the centre line by the curve", 225, 178, 20, True),
                            ("Line1 outside the bend", 160, 124, 14, True),
                            ("Line3 inside the bend", 160, 196, 14, True),
                            ("the chord", 160, 232, 6, False)):
    if near(x, y, d) != want:
        sys.exit(f"{what}: {x},{y} is " + ("not stitched" if want else "stitched"))
print("the curve passes its bend with its three lines; its chord is clear")
'
echo "a straight stitch and a curve placed with the mouse, found in the saved file"
