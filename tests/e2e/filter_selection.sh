#!/usr/bin/env bash
# An image filter on a selection in the real program under Xvfb: the
# full-colour pattern design opened from the command line, a rectangle
# selected with the work-area tool, Image > Solarize (threshold 0: every
# channel above 0 inverted) and its dialog's OK. The design saved under a new
# name must hold the inverted pattern inside the selection and the pattern
# as it was outside it. (The Image menu serves full-colour designs; the
# 256-colour smoothing has its own run, smooth_selection.sh.)
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
. "$(dirname "$0")/selection.sh"
prefix=filter-selection
x0=80; y0=60; x1=240; y1=180
open_pattern
echo "the design's top left is at $ox,$oy of the main window"
select_rectangle $x0 $y0 $x1 $y1 || { echo "no selection outline after two presses"; cat "$work/app.log"; exit 1; }

# Image > Solarize, its second entry: the dialog, then OK (Return).
open_from_menu "Solarize" alt+i Down Return
dialog=$opened
sleep 1
screen_shot "$work/dialog.png" "$dialog"
if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/dialog.png" "$DRAPESMITH_SCREENSHOT_DIR/$prefix-dialog.png"; fi
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
key Return
for _ in $(seq 50); do xdotool search --onlyvisible --name "^Solarize" >/dev/null 2>&1 || break; sleep 0.2; done
if xdotool search --onlyvisible --name "^Solarize" >/dev/null 2>&1; then echo "the filter dialog did not close"; exit 1; fi
main_shot "$prefix" filtered

# The selection goes (Ctrl+Shift+A), so the whole design is saved.
save_full_colour "$work/filtered.tfc"
python3 - "$work/rows.txt" $x0 $y0 $x1 $y1 <<'PY'
import sys
rows = [l.split() for l in open(sys.argv[1])]
x0, y0, x1, y1 = (int(v) for v in sys.argv[2:6])
def pattern(x, y):
    return (0, 0, 0) if x == y else (x * 255 // 320, y, 160)
def solarized(c):
    return tuple(255 - v if v > 0 else v for v in c)
def hexed(c):
    return '%02x%02x%02x' % c
changed = [(x, y) for y in range(240) for x in range(320) if rows[y][x] != hexed(pattern(x, y))]
if not changed:
    sys.exit('nothing changed')
outside = [(x, y) for x, y in changed if not (x0 - 1 <= x <= x1 + 1 and y0 - 1 <= y <= y1 + 1)]
if outside:
    sys.exit(f'{len(outside)} pixels changed outside the selection, the first at {outside[0]}')
wrong = [(x, y) for y in range(y0 + 1, y1) for x in range(x0 + 1, x1) if rows[y][x] != hexed(solarized(pattern(x, y)))]
if wrong:
    x, y = wrong[0]
    sys.exit(f'{len(wrong)} pixels inside are not solarized, the first at {(x, y)}: {rows[y][x]}')
print(f'{len(changed)} pixels solarized, all inside the selection')
PY
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "a filter on a selection changed the saved design only inside it"
