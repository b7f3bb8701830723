#!/usr/bin/env bash
# The move and copy tool while the design shows an automatic repeat, in the
# real program under Xvfb, on the full-colour pattern of design_file_tool:
# the unit (100, 60)-(199, 139) is selected and the repeat started by its hot
# key (Ctrl+Shift+R); inside the unit a 20 x 20 piece is selected, the move
# and copy tool started by its key (Ctrl+M), moving (F2), and the piece placed
# across the unit's right edge. The copies of the unit around it show the
# moved piece and its cleared source at once; the automatic repeat's Exit
# (STOP) writes the unit back, and the saved file holds, inside the unit, the
# cleared source, the piece and the part of it that fell in the right copy at
# the unit's left edge, and the pattern everywhere outside the unit.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot() {
  screen_shot "$work/$1.png"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/move_copy_repeat-$1.png"; fi
}
# A busy machine may show the design a while after the window.
opened() { shot opened && read -r ox oy < <(find_pattern_origin opened); }
wait_until 30 opened || { echo "the opened design was not found"; cat "$work/app.log"; exit 1; }
design_point() { xdotool mousemove --sync $((ox + $1)) $((oy + $2)); sleep 0.3; }
select_rect() {  # left top right bottom, both corners included
  main_key ctrl+w
  sleep 1
  design_point "$1" "$2"
  xdotool click 1; sleep 0.5
  # Near the far corner: the size label beside the pointer would take the click.
  design_point $(($3 - 3)) $(($4 - 3))
  design_point "$3" "$4"
  xdotool click 1; sleep 1
}

select_rect 100 60 199 139
main_key ctrl+shift+r
# The copy of the unit left of it shows the unit's columns 100 further right.
in_view() { shot view; [ "$(shown view 60,100 | tr -d '\n')" = "$(pattern 160 100)" ]; }
wait_until 30 in_view || { echo "the repeat view did not show the unit's copies"; cat "$work/app.log"; exit 1; }
echo "the automatic repeat shows the unit's copies around it"

# The piece (120, 70)-(139, 89), moved with the pointer at (200, 120): the
# floating image hangs by its centre, so its top left lands at (190, 110).
select_rect 120 70 139 89
shot piece
main_key ctrl+m
sleep 1
main_key F2
shot tool
design_point 195 115
design_point 200 120
sleep 0.5
xdotool click 1; sleep 1
# Away from the design, so the shot shows it without the floating image.
xdotool mousemove $((ox - 20)) $((oy + 300)); sleep 0.5
# The copies left of and below the unit: the piece's right half at columns
# 90-99, the source cleared at (220-239, 70-89) and (120-139, 150-169); the
# unit's left edge holds the piece's right half too.
samples="95,115 225,75 125,155 105,115"
moved() {
  shot moved
  [ "$(shown moved $samples | tr '\n' ' ')" = "$(pattern 125 75) ffffff ffffff $(pattern 135 75) " ]
}
wait_until 30 moved || { echo "the copies of the unit do not follow the move: $(shown moved $samples | tr '\n' ' ')"; exit 1; }
echo "the copies beside and below the unit show the moved piece and its cleared source"

# The tool ends (Ctrl+M), the selection goes, the automatic repeat comes back
# and its Exit (the last entry of the design's pop-up menu) writes the unit back.
main_key ctrl+m
sleep 0.5
main_key ctrl+shift+a
sleep 0.5
main_key ctrl+shift+r
sleep 1
design_point 150 200
xdotool click 3; sleep 1
xdotool key Up; sleep 0.3
xdotool key Return; sleep 1.5
unit_only() { shot stopped; [ "$(shown stopped 60,100 | tr -d '\n')" = "$(pattern 60 100)" ]; }
wait_until 30 unit_only || { echo "the repeat did not stop"; exit 1; }
main_key ctrl+shift+a
sleep 0.5
copy="$work/repeated.tfc"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
"$tool" row "$copy" 0 240 >"$work/rows.txt"
python3 - "$work/rows.txt" <<'PY'
import sys
rows = [r.split() for r in open(sys.argv[1]).read().splitlines()]
pattern = lambda x, y: '000000' if x == y else '%02x%02x%02x' % (x * 255 // 320, y, 160)
want = {(x, y): pattern(x, y) for y in range(240) for x in range(320)}
for y in range(70, 90):
    for x in range(120, 140):
        want[(x, y)] = 'ffffff'
# The piece at (190, 110); its columns past 199 lie in the right copy, whose
# twin in the unit is 100 columns to the left.
for y in range(20):
    for x in range(20):
        tx = 190 + x
        want[(tx if tx < 200 else tx - 100, 110 + y)] = pattern(120 + x, 70 + y)
bad = [(x, y) for y in range(240) for x in range(320) if rows[y][x] != want[(x, y)]]
if bad:
    x, y = bad[0]
    sys.exit(f'{len(bad)} pixels differ from the expected design, first ({x}, {y}): {rows[y][x]} for {want[(x, y)]}')
print('the unit holds the cleared source, the piece at (190, 110) and its right half at (100, 110); '
      'the pattern everywhere else')
PY
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "a piece moved across the unit's edge while the design shows a repeat reaches the unit's copies"
