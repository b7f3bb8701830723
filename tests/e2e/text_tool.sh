#!/usr/bin/env bash
# The text tool in the real program under Xvfb: a full-colour pattern design
# opened from the command line, the tool started from the palette's pop-up
# with a settings file that sizes the text in pixels (40 high, 2 apart) and
# chooses the straight shape. Two clicks on the design place the baseline
# from (30, 150) towards (280, 150); the word typed into the tool's edit box
# previews on the design, Return keeps it, and starting another tool (the
# spread fill) ends the text tool. The design saved under a new name must
# hold the word's pixels right of the start above the baseline, and the
# pattern everywhere else.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"

shot_prefix=text
. "$(dirname "$0")/text_session.sh"
text_with 0 0 40
echo "the text tool's window is open"

# The baseline: a click at its start, one towards its end (snapped to the row).
design_click 30 150
xdotool mousemove $((ox + 200)) $((oy + 152)); sleep 0.3
design_click 280 153
# The word into the edit box, which the placement gave the focus.
xdotool type --delay 120 "HITE"; sleep 1
shot typed
xdotool key Return; sleep 1
palette_entry 234
shot kept

save_rows text.tfc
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
