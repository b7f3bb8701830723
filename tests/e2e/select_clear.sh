#!/usr/bin/env bash
# A new canvas in the real program under Xvfb is darkened (Image > Solarize),
# a rectangle is selected on it with the work-area tool, copied and cleared
# inside; the screenshot must show the background colour inside the rectangle
# and the dark design around it.
set -euo pipefail
app=${1:?path to drapesmith}
. "$(dirname "$0")/session.sh"
start_session "$app"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"

key() { xdotool key --clearmodifiers "$@"; sleep 0.8; }
# Without a window manager nobody gives the focus back when a dialog closes.
main_key() { xdotool windowfocus --sync "$win" 2>/dev/null || true; key "$@"; }
wait_window() {
  for _ in $(seq 100); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.2
  done
  echo "no window '$1'" >&2
  return 1
}
# The whole screen as a binary PPM (and a PNG when screenshots are kept).
shot() {
  xwd -root -silent >"$work/screen.xwd"
  gm convert "$work/screen.xwd" "$work/$1.ppm"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then gm convert "$work/screen.xwd" "$DRAPESMITH_SCREENSHOT_DIR/$1.png"; fi
}
# Reads a PPM: "box" prints the bounding box of the largest run of dark rows
# and columns (the darkened design); "at X Y" prints the pixel's grey level.
ppm() {
  python3 - "$@" <<'EOF'
import sys
path, what = sys.argv[1], sys.argv[2]
data = open(path, 'rb').read()
fields, pos = [], 0
while len(fields) < 4:
    while data[pos:pos+1].isspace(): pos += 1
    if data[pos:pos+1] == b'#':
        while data[pos:pos+1] != b'\n': pos += 1
        continue
    start = pos
    while not data[pos:pos+1].isspace(): pos += 1
    fields.append(data[start:pos])
pos += 1
w, h = int(fields[1]), int(fields[2])
pix = data[pos:]
def grey(x, y):
    i = 3 * (y * w + x)
    return (pix[i] + pix[i+1] + pix[i+2]) // 3
if what == 'at':
    print(grey(int(sys.argv[3]), int(sys.argv[4])))
    sys.exit(0)
dark = lambda x, y: grey(x, y) < 40
# Rows and columns where most sampled pixels are dark.
rows = [y for y in range(0, h, 2) if sum(dark(x, y) for x in range(0, w, 8)) > 20]
if not rows:
    print('none'); sys.exit(0)
y0, y1 = rows[0], rows[-1]
mid = (y0 + y1) // 2
cols = [x for x in range(w) if dark(x, mid)]
print(cols[0], y0, cols[-1], y1)
EOF
}

# A new full-colour canvas through the New Canvas dialog.
main_key ctrl+n
dialog=$(wait_window "New Canvas")
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
key Return
sleep 1

# Darken it: Image > Solarize (its threshold dialog accepted as it is).
main_key alt+i
key Down
key Return
dialog=$(wait_window "Solarize") || true
[ -n "$dialog" ] && xdotool windowactivate --sync "$dialog" 2>/dev/null || true
key Return
sleep 1
shot dark
read -r left top right bottom <<<"$(ppm "$work/dark.ppm" box)"
[ "$left" != none ] || { echo "the design did not darken"; cat "$work/app.log"; exit 1; }
echo "darkened design on screen: $left,$top .. $right,$bottom"
width=$((right - left)); height=$((bottom - top))
[ "$width" -gt 60 ] && [ "$height" -gt 60 ] || { echo "design area too small: ${width}x${height}"; exit 1; }

# The work-area tool (Ctrl+W) and a rectangle by two presses.
main_key ctrl+w
wait_window "Work Area" >/dev/null || wait_window "Window" >/dev/null || true
xdotool windowactivate --sync "$win" 2>/dev/null || true
ax=$((left + width / 4)); ay=$((top + height / 4))
bx=$((left + width * 3 / 4)); by=$((top + height * 3 / 4))
xdotool mousemove --sync "$ax" "$ay"; sleep 0.3
xdotool click 1; sleep 0.3
xdotool mousemove --sync $(((ax + bx) / 2)) $(((ay + by) / 2)); sleep 0.2
xdotool mousemove --sync "$bx" "$by"; sleep 0.3
xdotool click 1; sleep 0.8

# Copy, then clear inside the selection.
main_key ctrl+c
main_key Delete
sleep 1
shot cleared
inside=$(ppm "$work/cleared.ppm" at $(((ax + bx) / 2)) $(((ay + by) / 2)))
outside=$(ppm "$work/cleared.ppm" at $((left + width / 8)) $((top + height / 8)))
echo "grey inside the selection: $inside, outside: $outside"
[ "$inside" -gt 200 ] || { echo "the inside of the selection was not cleared"; cat "$work/app.log"; exit 1; }
[ "$outside" -lt 40 ] || { echo "pixels outside the selection changed"; exit 1; }

# Undo brings the dark pixels back.
main_key ctrl+z
sleep 1
shot undone
again=$(ppm "$work/undone.ppm" at $(((ax + bx) / 2)) $(((ay + by) / 2)))
echo "grey inside after undo: $again"
[ "$again" -lt 40 ] || { echo "undo did not restore the cleared pixels"; exit 1; }

echo "a rectangle selected on a new canvas, copied and cleared inside; undo restores it"
