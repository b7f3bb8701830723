#!/usr/bin/env bash
# The work-area tool started from the palette's button on an opened design, a
# rectangle selected, then the design's unit changed with its unit button: the
# tool window's size label must change with each unit (and nothing else on
# it), and come back to its first picture when the units have gone round to
# the first one again. Then the unit changed in the settings (Tools >
# Environment): the tool started again over the same rectangle shows the
# label in the unit chosen there, as the unit button showed it.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot() {
  xwd -id "$win" -silent >"$work/$1.xwd"
  gm convert "$work/$1.xwd" "$work/$1.ppm"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then gm convert "$work/$1.xwd" "$DRAPESMITH_SCREENSHOT_DIR/unit-$1.png"; fi
}
check() {
  python3 - "$work" "$@" <<'PY'
import sys
import ppm
work, what, args = sys.argv[1], sys.argv[2], [int(a) for a in sys.argv[3:]]

def load(name):
    w, h, pixels = ppm.read(f'{work}/{name}.ppm')
    return w, h, lambda x, y: tuple(pixels[3 * (y * w + x):3 * (y * w + x) + 3])

if what == 'find':
    # The design's pixel (0, 0): left of the only (0, 0, 160) pixel (design_file_tool's pattern).
    w, h, at = load('opened')
    design = None
    for y in range(h):
        for x in range(1, w):
            if at(x, y) == (0, 0, 160):
                design = (x - 1, y)
                break
        if design:
            break
    # The tool palette: its caption strip, 200 pixels of one strong colour
    # (the highlight) two pixels in from the palette's left edge.
    palette = None
    for y in range(h):
        x = 0
        while x < w and not palette:
            c = at(x, y)
            end = x
            while end + 1 < w and at(end + 1, y) == c:
                end += 1
            if 190 <= end - x + 1 <= 202 and max(c) - min(c) > 60:
                palette = (x - 2, y - 1)
            x = end + 1
        if palette:
            break
    if not design or not palette:
        print(f'design {design}, palette {palette}', file=sys.stderr)
        sys.exit(1)
    print(*design, *palette)
    sys.exit(0)

# The tool window's area below the palette (the column along the right edge).
px, py, ox = args[0], args[1], args[2]
x0, x1, y0, y1 = px, px + 204, py + 45, py + 400

def area(name):
    w, h, at = load(name)
    return [at(x, y) for y in range(y0, min(h, y1)) for x in range(x0, x1)]

if what == 'changed':
    a, b = area('selected'), area('unit1')
    diff = sum(1 for p, q in zip(a, b) if p != q)
    if diff == 0:
        print('the tool window did not change with the unit', file=sys.stderr)
        sys.exit(1)
    print(diff)
    sys.exit(0)
if what in ('same', 'settings'):
    first, second = ('selected', 'unit3') if what == 'same' else ('unit2', 'settings')
    a, b = area(first), area(second)
    diff = sum(1 for p, q in zip(a, b) if p != q)
    if diff:
        print(f'{diff} pixels of the tool window differ between {first} and {second}', file=sys.stderr)
        sys.exit(1)
    if what == 'settings' and area('settings') == area('unit3'):
        print('the tool window shows the unit it had before the settings changed it', file=sys.stderr)
        sys.exit(1)
    sys.exit(0)
if what == 'selection':
    # The tool window shows more once a rectangle is selected (its size label).
    a, b = area('tool'), area('selected')
    if a == b:
        print('the tool window did not show the selection', file=sys.stderr)
        sys.exit(1)
    sys.exit(0)
PY
}

shot opened
read -r ox oy px py < <(check find) || { echo "the design or the palette was not found"; cat "$work/app.log"; exit 1; }
echo "design at $ox,$oy, palette at $px,$py of the main window"
eval "$(xdotool getwindowgeometry --shell "$win")"

# The work-area tool from its palette button (sbWindow: 7,5 below the 16-pixel caption).
start_tool() {
  xdotool mousemove --sync $((X + px + 17)) $((Y + py + 31)); sleep 0.3
  xdotool click 1; sleep 1
}
# A rectangle: one press at each corner.
select_rectangle() {
  xdotool mousemove --sync $((X + ox + 60)) $((Y + oy + 50)); sleep 0.3
  xdotool click 1; sleep 0.5
  xdotool mousemove --sync $((X + ox + 120)) $((Y + oy + 100)); sleep 0.3
  xdotool mousemove --sync $((X + ox + 200)) $((Y + oy + 150)); sleep 0.3
  xdotool click 1; sleep 1
}
start_tool
shot tool
select_rectangle
shot selected
check selection "$px" "$py" "$ox" || { cat "$work/app.log"; exit 1; }

# The design's unit button: the left end of the window's 20-pixel bottom row.
# The window of the 240-pixel design is 362 pixels high from the top of its
# 24-pixel ruler band, the least that holds its button column.
unit_click() {
  xdotool mousemove --sync $((X + ox - 24 + 45)) $((Y + oy - 24 + 362 - 20 + 9)); sleep 0.3
  xdotool click 1; sleep 1
}
unit_click
shot unit1
changed=$(check changed "$px" "$py" "$ox") || { cat "$work/app.log"; exit 1; }
echo "the tool window changed in $changed pixels with the unit"
unit_click
shot unit2
unit_click
shot unit3
check same "$px" "$py" "$ox" || exit 1
echo "back at the first unit the tool window is as it was"

# The unit in the settings: Tools > Environment, its second page, "Main Image
# Unit" set to Inch (the unit the button gave second), OK. The dialog ends the
# tool; started again, the same rectangle selected, its label reads in inches.
# A busy machine may open the menu late: the key is tried again until the dialog shows.
dialog=""
for _ in 1 2 3; do
  main_key alt+t
  key e
  for _ in $(seq 25); do
    dialog=$(xdotool search --onlyvisible --name "Environment" 2>/dev/null | grep -vx "$win" | head -n1 || true)
    [ -n "$dialog" ] && break 2
    sleep 0.2
  done
  key Escape
done
[ -n "$dialog" ] || { echo "Tools > Environment showed no dialog"; cat "$work/app.log"; exit 1; }
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
key ctrl+Tab
# The radio button "Inch": the second of the group, 41,245 into the dialog.
eval "$(xdotool getwindowgeometry --shell "$dialog" | sed 's/^/dialog_/')"
xdotool mousemove --sync $((dialog_X + 41)) $((dialog_Y + 245)); sleep 0.3
xdotool click 1; sleep 0.5
if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then
  xwd -id "$dialog" -silent | gm convert xwd:- "$DRAPESMITH_SCREENSHOT_DIR/unit-environment.png"
fi
key Return
for _ in $(seq 50); do xdotool search --onlyvisible --name "Environment" >/dev/null 2>&1 || break; sleep 0.2; done
xdotool windowactivate --sync "$win" 2>/dev/null || true
start_tool
select_rectangle
shot settings
check settings "$px" "$py" "$ox" || { cat "$work/app.log"; exit 1; }
echo "the unit set in the settings shows in the tool window's label, as the unit button showed it"
