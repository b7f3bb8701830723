#!/usr/bin/env bash
# The fill tool while the design shows an automatic repeat, in the real
# program under Xvfb, on the full-colour pattern of design_file_tool: the
# unit (100, 60)-(199, 139) is selected and the repeat started by its hot key
# (Ctrl+Shift+R); inside the unit the rectangle (120, 70)-(139, 89) is
# selected and the fill tool started from the palette's pop-up (Fill >
# Single to Single). With the fill window's "Before Color" toggle down, a
# click inside the selection fills it, lets the selection go and carries the
# fill to the unit's copies in the band half a unit wide around it. The
# repeat's Exit writes the unit back; the saved file holds the filled
# rectangle inside the unit and the pattern elsewhere. The Shift+click that
# takes the fill colour reaches the colour pick of a full-colour design while
# the palette window is hidden.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot() {
  screen_shot "$work/$1.png"
  gm convert "$work/$1.png" "$work/$1.ppm"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/fill_repeat-$1.png"; fi
}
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
in_view() { shot view; [ "$(shown view 60,100 | tr -d '\n')" = "$(pattern 160 100)" ]; }
wait_until 30 in_view || { echo "the repeat view did not show the unit's copies"; cat "$work/app.log"; exit 1; }
echo "the automatic repeat shows the unit's copies around it"

select_rect 120 70 139 89
xdotool mousemove $((ox - 20)) $((oy + 300)); sleep 0.5
shot selected
read -r px py < <(find_palette selected) || { echo "the tool palette was not found"; exit 1; }
# The work-area tool ends by its palette button (the first under the
# palette's caption) and the selection stays; then the palette's pop-up.
xdotool mousemove --sync $((px + 14)) $((py + 24)); sleep 0.3; xdotool click 1; sleep 1
# With a selection on a full-colour design, Fill is the pop-up's twelfth
# usable entry (after Capture Overwrite, Invert Region, Transform Region,
# Zoom, Window, Move/Copy, Color Change, Clear, Repeat, Draw and
# Reproportion); its sub-menu opens on Single to Single.
design_point 150 200
xdotool click 3; sleep 1
for _ in $(seq 12); do xdotool key Down; sleep 0.2; done
xdotool key Right; sleep 0.5
xdotool key Return; sleep 1.5
shot fill
# The selection's outline runs along the rectangle's top row (y 70) in
# black and white dashes until the fill lets it go.
outline=$(for x in $(seq 120 139); do printf '%s,70 ' "$x"; done)
# grep reads every line: with -q it could leave before the writer ends,
# whose broken pipe then fails the check under pipefail.
outlined() { shown "$1" $outline | grep ffffff >/dev/null; }
outlined fill || { echo "the selection's outline is not shown: $(shown fill $outline | tr '\n' ' ')"; exit 1; }

# Shift+click: the colour of (110, 110), black on the pattern's diagonal,
# becomes the fill colour. The fill window sits at the main window's bottom
# right, its "Before Color" toggle last in the airbrush row.
design_point 110 110
xdotool keydown shift; sleep 0.2; xdotool click 1; sleep 0.2; xdotool keyup shift; sleep 0.5
# The main window: the largest of the program's windows named "Drapesmith"
# (the tool windows' names end in it too).
main=$(xwininfo -root -children | awk '/"Drapesmith": \(/ {split($(NF-1), g, /[x+]/); print g[1] * g[2], $1}' | sort -n | tail -n1 | cut -d' ' -f2)
eval "$(xdotool getwindowgeometry --shell --prefix MAIN_ "$main")"
xdotool mousemove --sync $((MAIN_X + MAIN_WIDTH - 52)) $((MAIN_Y + MAIN_HEIGHT - 114)); sleep 0.3
xdotool click 1; sleep 1
shot toggled
design_point 130 80
xdotool click 1; sleep 1.5
xdotool mousemove $((ox - 20)) $((oy + 300)); sleep 0.5
# The rectangle and its copies in the half-unit band around the unit (the
# copy on the right at columns 220-239, the one below at rows 150-169) are black.
filled() {
  shot filled
  [ "$(shown filled 121,71 138,88 221,71 238,88 121,151 138,168 | tr '\n' ' ')" = "000000 000000 000000 000000 000000 000000 " ] && ! outlined filled
}
wait_until 30 filled || { echo "the fill did not reach the unit's copy or kept the selection: $(shown filled 121,71 138,88 221,71 238,88 121,151 138,168 | tr '\n' ' ') / $(shown filled $outline | tr '\n' ' ')"; exit 1; }
echo "the fill lets the selection go and its copies beside and below the unit show it"

# The automatic repeat comes back by its hot key and its Exit (the last entry
# of the design's pop-up menu) writes the unit back.
main_key ctrl+shift+r
sleep 1
design_point 150 200
xdotool click 3; sleep 1
xdotool key Up; sleep 0.3
xdotool key Return; sleep 1.5
unit_only() { shot stopped; [ "$(shown stopped 60,100 | tr -d '\n')" = "$(pattern 60 100)" ]; }
wait_until 30 unit_only || { echo "the repeat did not stop"; exit 1; }
# The unit's selection comes back with the stop; it goes before the save.
main_key ctrl+shift+a
sleep 0.5
copy="$work/filled.tfc"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
"$tool" row "$copy" 0 240 >"$work/rows.txt"
python3 - "$work/rows.txt" <<'PY'
import sys
rows = [r.split() for r in open(sys.argv[1]).read().splitlines()]
pattern = lambda x, y: '000000' if x == y else '%02x%02x%02x' % (x * 255 // 320, y, 160)
want = lambda x, y: '000000' if 120 <= x < 140 and 70 <= y < 90 else pattern(x, y)
bad = [(x, y) for y in range(240) for x in range(320) if rows[y][x] != want(x, y)]
if bad:
    x, y = bad[0]
    sys.exit(f'{len(bad)} pixels differ from the expected design, first ({x}, {y}): {rows[y][x]} for {want(x, y)}')
print('the saved design holds the filled rectangle inside the unit and the pattern everywhere else')
PY
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "a fill spread over the repeat lets the selection go and reaches the unit's copies"
