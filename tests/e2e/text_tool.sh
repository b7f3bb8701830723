#!/usr/bin/env bash
# The text tool in the real program under Xvfb: a full-colour pattern design
# opened from the command line, the tool started from the palette's pop-up
# with a settings file that sizes the text in pixels (40 high, 2 apart) and
# chooses the straight shape. Two clicks on the design place the baseline
# from (30, 150) towards (280, 150); the word typed into the tool's edit box
# previews on the design, Return keeps it, and starting another tool (the
# spread fill) ends the text tool. The design saved under a new name must hold the word's pixels right
# of the start above the baseline, and the pattern everywhere else.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"

start_pattern_session "$app" "$tool"
# Read when the tool starts.
settings="$XDG_DATA_HOME/Ashgrove/Drapesmith4.0/Drapesmith"
mkdir -p "$settings"
printf '[Font]\nUnit=Dot\nSize=40\nInterval=2\nShape=0\nSizeType=0\n' >"$settings/Text.ini"

shot() {
  screen_shot "$work/$1.png"
  gm convert "$work/$1.png" "$work/$1.ppm"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/text-$1.png"; fi
}
wait_for() {  # tries command...
  local tries=$1
  shift
  for _ in $(seq $((tries - 1))); do "$@" 2>/dev/null && return 0; sleep 0.3; done
  "$@"
}

found=""
for _ in $(seq 15); do
  shot opened
  if read -r ox oy < <(find_pattern_origin opened) && read -r bar_x bar_y < <(find_colour opened 308CC6 700 0 1280 1024); then
    found=1
    break
  fi
  sleep 1
done
[ -n "$found" ] || { echo "the design or the palette was not found"; cat "$work/app.log"; exit 1; }
echo "the design's top left is at $ox,$oy, the palette's caption at $bar_x,$bar_y"

# An entry of the palette's pop-up on the design, by its place below the
# pop-up's top (the tools' own entries are added at its end): Text 412
# pixels down, Spread Fill 234.
palette_entry() {  # pixels below the top
  xdotool mousemove $((ox + 150)) $((oy + 120)) click 3; sleep 1.5
  xdotool mousemove $((ox + 190)) $((oy + 120 + $1)); sleep 0.5
  xdotool click 1; sleep 1.5
}
text_menu() { palette_entry 412; }
# The tool's window opens below the palette, over the grey of the main window.
text_window() { shot window; ! all_of window 9f9f9f $((bar_x + 20)) $((bar_y + 90)) $((bar_x + 150)) $((bar_y + 200)) 2>/dev/null; }
text_menu
wait_for 20 text_window || { echo "the text tool's window did not open"; cat "$work/app.log"; exit 1; }
shot started
echo "the text tool's window is open"

# The baseline: a click at its start, one towards its end (snapped to the row).
xdotool mousemove $((ox + 30)) $((oy + 150)); sleep 0.3; xdotool click 1; sleep 0.5
xdotool mousemove $((ox + 200)) $((oy + 152)); sleep 0.3
xdotool mousemove $((ox + 280)) $((oy + 153)); sleep 0.3; xdotool click 1; sleep 1
# The word into the edit box, which the placement gave the focus.
xdotool type --delay 120 "HITE"; sleep 1
shot typed
xdotool key Return; sleep 1
palette_entry 234
shot kept

copy="$work/text.tfc"
xdotool windowfocus --sync "$win" 2>/dev/null || true
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
"$tool" row "$copy" 0 240 >"$work/rows.txt"
python3 - "$work/rows.txt" <<'PY'
import sys
rows = [line.split() for line in open(sys.argv[1])]
pattern = lambda x, y: '%02x%02x%02x' % (x * 255 // 320, y, 160) if x != y else '000000'
changed = [(x, y) for y, row in enumerate(rows) for x, v in enumerate(row) if v != pattern(x, y)]
if len(changed) < 150:
    sys.exit(f'only {len(changed)} pixels changed')
xs = [x for x, _ in changed]
ys = [y for _, y in changed]
print(f'{len(changed)} pixels changed in columns {min(xs)}..{max(xs)}, rows {min(ys)}..{max(ys)}')
# The word: right of the start, above the baseline, no taller than the text.
if min(xs) < 30 or max(xs) > 30 + 4 * 45 or min(ys) < 150 - 45 or max(ys) > 149:
    sys.exit('pixels changed outside the word')
inks = {rows[y][x] for x, y in changed}
if len(inks) != 1:
    sys.exit(f'the word has more than one colour: {sorted(inks)[:5]}')
# Four letters apart: at least three groups of columns (two may touch).
cols = sorted(set(xs))
groups = 1 + sum(1 for a, b in zip(cols, cols[1:]) if b - a > 1)
if groups < 3:
    sys.exit(f'{groups} letters, not 4')
print(f'the word "HITE" ({inks.pop()}) lies right of the start above the baseline, {groups} column groups')
PY
