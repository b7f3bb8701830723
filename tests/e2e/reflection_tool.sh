# Shared by the runs that start the reflection tool on the pattern design of
# design_file_tool (after session.sh): screenshots of the whole screen, checks
# on them, and the tool's start and its buttons. shot_prefix names the kept
# screenshots. Sourcing it also finds the opened design on the screen (ox, oy)
# and the main window (mx, my, mw, mh).
shot() {
  xwd -root -silent >"$work/$1.xwd"
  gm convert "$work/$1.xwd" "$work/$1.ppm"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then gm convert "$work/$1.xwd" "$DRAPESMITH_SCREENSHOT_DIR/${shot_prefix:-reflection}-$1.png"; fi
}
# Checks on the screenshots (whole screen); the design's pixel (x, y) is
# (x * 255 / 320, y, 160), black where x == y (design_file_tool's pattern).
check() {
  python3 - "$work" "$@" <<'PY'
import sys
import ppm
work, what, name, args = sys.argv[1], sys.argv[2], sys.argv[3], [int(a) for a in sys.argv[4:]]
w, h, pixels = ppm.read(f'{work}/{name}.ppm')
at = lambda x, y: tuple(pixels[3 * (y * w + x):3 * (y * w + x) + 3])

def design(x, y):
    return (0, 0, 0) if x == y else (x * 255 // 320, y, 160)

if what == 'find':
    # The screen place of the design's pixel (0, 0): left of the first (0, 0, 160) pixel.
    for y in range(h):
        for x in range(1, w):
            if at(x, y) == (0, 0, 160):
                print(x - 1, y)
                sys.exit(0)
    sys.exit(1)
ox, oy = args[0], args[1]
# The part the design window shows, sampled away from the selection's frame
# and the axis line.
columns, rows = range(6, 300, 7), range(6, 220, 9)
if what == 'mirrored':
    # Left of the axis the mirror of the right half, the right half as it is.
    bad = [(x, y) for x in columns for y in rows if abs(x - 160) > 2 and
           at(ox + x, oy + y) != design(x if x >= 160 else 319 - x, y)]
elif what == 'original':
    # (The axis column aside, where the selection's outline stays.)
    bad = [(x, y) for x in columns for y in rows if abs(x - 160) > 2 and at(ox + x, oy + y) != design(x, y)]
elif what == 'working':
    # The selection's dotted outline (black and white in turn) runs along the
    # axis, the working half's left edge, and not along the design's left edge.
    def dotted(x):
        points = [(ox + x, oy + y) for y in range(10, 230)]
        black = sum(at(*p) == (0, 0, 0) for p in points)
        white = sum(at(*p) == (255, 255, 255) for p in points)
        return black >= len(points) // 4 and white >= len(points) // 4
    if not any(dotted(160 + d) for d in (-1, 0, 1, 2)):
        print('no selection outline along the axis', file=sys.stderr)
        sys.exit(1)
    if any(dotted(x) for x in (-1, 0, 1)):
        print('the selection reaches the mirror half', file=sys.stderr)
        sys.exit(1)
    bad = []
if bad:
    print(f'{len(bad)} sampled pixels wrong, first {bad[0]}: {at(ox + bad[0][0], oy + bad[0][1])}', file=sys.stderr)
    sys.exit(1)
PY
}

# The palette's pop-up on the design: "Bitmap Reflection" is the sixth usable
# entry from the end (the image assembly tool's entry is the last), the fourth
# while a reflection is on (it disables the printer and the scanner). The tool's window opens inside the main window under the tool
# palette (its caption bar is the highlight colour); its first row of axis
# pictures is found by their colour (bright blue, or as the disabled style greys them while only
# Apply and Cancel are usable), and the buttons Run, Apply and Cancel stand
# in a row 106 pixels below it.
start_tool() {  # picture-colour entries-from-the-end
  xdotool mousemove $((ox + 150)) $((oy + 150)) click 3; sleep 1
  for _ in $(seq "$2"); do xdotool key Up; sleep 0.2; done
  xdotool key Return; sleep 1.5
  shot tool
  read -r bar_x bar_y < <(find_colour tool 308CC6 $((mx + mw / 2)) "$my" $((mx + mw)) $((my + mh))) ||
    { echo "the tool palette was not found"; exit 1; }
  read -r _ pictures_y < <(find_colour tool "$1" $((bar_x - 2)) "$bar_y" $((bar_x + 202)) $((my + mh))) ||
    { echo "the reflection tool did not open"; cat "$work/app.log"; exit 1; }
  tx=$((bar_x - 2)); buttons_y=$((pictures_y + 106))
}
press() { xdotool mousemove $((tx + 204 * (2 * $1 + 1) / 6)) "$buttons_y" click 1; sleep 1.5; }

eval "$(xdotool getwindowgeometry --shell "$win")"
mx=$X; my=$Y; mw=$WIDTH; mh=$HEIGHT
shot opened
read -r ox oy < <(check find opened) || { echo "the opened design was not found"; cat "$work/app.log"; exit 1; }
check original opened "$ox" "$oy" || { echo "the design does not show as it is"; exit 1; }
echo "the design's top left is at $ox,$oy"
