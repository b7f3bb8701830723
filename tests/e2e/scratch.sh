#!/usr/bin/env bash
# The scratch tool in the real program under Xvfb: a full-colour pattern
# design (red follows the column, green the row) opened from the command line;
# the tool started from the tool palette's pop-up menu, Enter in the design window runs
# the effect with the fresh settings (angle 0, density 3, length 3, width 3).
# The saved file must show horizontal strokes: many pixels changed, each to
# the colour of a pixel of its own row at most two columns away. Then the
# angle box set to 90 and the window's button: vertical strokes, each changed
# pixel taking a colour of its own column at most two rows away. Ending the
# tool writes Scratch.ini with the angle.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

shot() {
  screen_shot "$work/$1.png"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/scratch-$1.png"; fi
}
# The scratch window's "Angle" label: the first pure blue right of the design in a shot.
scratch_label() {  # shot
  python3 - "$work/$1.png" <<'PY'
import subprocess, sys
import ppm
subprocess.run(['gm', 'convert', sys.argv[1], sys.argv[1] + '.ppm'], check=True)
w, h, pixels = ppm.read(sys.argv[1] + '.ppm')
blue = [(x, y) for y in range(300, h) for x in range(600, w) if pixels[3 * (y * w + x):3 * (y * w + x) + 3] == b'\x00\x00\xff']
if not blue:
    sys.exit(1)
print(min(x for x, _ in blue), min(y for _, y in blue))
PY
}
# Starts the tool from the palette's pop-up on the design (a second time it
# ends the tool). The pop-up opens at the pointer; Scratch is its 23rd entry,
# 478 pixels below its top (the tools' own entries are added at its end).
scratch_menu() {
  xdotool mousemove $((ox + 150)) $((oy + 120)) click 3; sleep 1.5
  xdotool mousemove $((ox + 190)) $((oy + 120 + 478)); sleep 0.5
  xdotool click 1; sleep 1.5
}
shot opened
read -r ox oy < <(find_pattern_origin opened) || { echo "the opened design was not found"; exit 1; }

scratch_menu
shot started
# The window lies by the palette: its "Angle" label is the first pure blue on the right of the screen.
read -r lx ly < <(scratch_label started) || { echo "the scratch window did not open"; cat "$work/app.log"; exit 1; }
echo "the scratch window's first label is at $lx,$ly"
# Enter in the design window runs the effect.
xdotool mousemove $((ox + 150)) $((oy + 120)) click 1; sleep 0.5
xdotool key Return; sleep 1.5
shot scratched
copy="$work/scratched.tfc"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
"$tool" row "$copy" 0 240 >"$work/first.txt"

check() {  # rows-file direction(h|v)
  python3 - "$1" "$2" <<'PY'
import sys
rows = [r.split() for r in open(sys.argv[1]).read().splitlines()]
horizontal = sys.argv[2] == 'h'
pattern = lambda x, y: '%02x%02x%02x' % (x * 255 // 320, y, 160) if x != y else '000000'
changed = bad = 0
for y in range(240):
    for x in range(320):
        if rows[y][x] == pattern(x, y):
            continue
        changed += 1
        near = [pattern(x + d, y) if horizontal else pattern(x, y + d) for d in (-2, -1, 1, 2)
                if 0 <= (x + d if horizontal else y + d) < (320 if horizontal else 240)]
        if rows[y][x] not in near:
            bad += 1
            if bad < 4:
                print(f'pixel {x},{y} is {rows[y][x]}, not a colour within two pixels along the stroke')
if bad:
    sys.exit(f'{bad} of {changed} changed pixels are not strokes of the chosen direction')
if changed < 320 * 240 // 20:
    sys.exit(f'only {changed} pixels changed')
print(f'{changed} pixels scratched, each with a colour from two pixels along the {"rows" if horizontal else "columns"} at most')
PY
}
check "$work/first.txt" h

# Undo the first run (Ctrl+Z in the design window), so the second shows on
# the pattern alone. Save As activated the design anew, which ended the tool:
# it is started again.
main_key ctrl+z
shot saved
scratch_label saved >/dev/null || scratch_menu
shot again
read -r lx ly < <(scratch_label again) || { echo "the scratch window did not open again"; exit 1; }
# Angle 90 typed into the window's first box (right of its label), then the
# window's button below the boxes.
xdotool mousemove $((lx + 60)) $((ly + 4)) click 1; sleep 0.3
xdotool key ctrl+a; xdotool type --delay 50 90; xdotool key Tab; sleep 0.5
xdotool mousemove $((lx + 95)) $((ly + 55)) click 1; sleep 1.5
shot vertical
copy2="$work/vertical.tfc"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy2" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
"$tool" row "$copy2" 0 240 >"$work/second.txt"
check "$work/second.txt" v

# Ending the tool (Save As activating the design again, or the pop-up's
# Scratch once more) writes its settings.
shot saved2
if scratch_label saved2 >/dev/null; then scratch_menu; fi
ini="$HOME/.local/share/Ashgrove/Drapesmith4.0/Drapesmith/Scratch.ini"
for _ in $(seq 20); do [ -s "$ini" ] && break; sleep 0.2; done
grep -q '^Angle=90' "$ini" || { echo "Scratch.ini does not hold the angle"; cat "$ini" 2>/dev/null; exit 1; }
echo "the scratch tool's strokes follow its angle in the saved files; Scratch.ini keeps the angle"
