# Shared by the drawing tool's end-to-end runs: a session on the pattern
# design (session.sh), the places of the design and the tool palette on the
# main window, and the tool started from the palette's pop-up. Sets ox, oy
# (the design's top left), px, py (the palette's) and X, Y (the main window's),
# and defines shot, click and design_click. The caller sets shot_prefix, and
# design_mark (r g b, and the columns from the design's left edge to the first
# pixel of that colour) for a design other than the pattern.
shot() {
  xwd -id "$win" -silent >"$work/$1.xwd"
  gm convert "$work/$1.xwd" "$work/$1.ppm"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then gm convert "$work/$1.xwd" "$DRAPESMITH_SCREENSHOT_DIR/${shot_prefix}-$1.png"; fi
}
find_places() {
  python3 - "$work/opened.ppm" ${design_mark:-0 0 160 1} <<'PY'
import sys
import ppm
w, h, pixels = ppm.read(sys.argv[1])
# The design's first pixel of the mark colour and how far right of its top left it is.
mark, back = tuple(int(v) for v in sys.argv[2:5]), int(sys.argv[5])
at = lambda x, y: tuple(pixels[3 * (y * w + x):3 * (y * w + x) + 3])
design = None
for y in range(h):
    for x in range(1, w):
        if at(x, y) == mark:
            design = (x - back, y)
            break
    if design:
        break
# The tool palette at the right of the main window: its caption strip, 200
# pixels of one strong colour (the design window's caption is at the left).
palette = None
for y in range(h):
    x = w // 2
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
    sys.exit(f'design {design}, palette {palette}')
print(*design, *palette)
PY
}

# A busy machine may show the main window before it has painted the design
# and the palette: look again for a while.
found=""
for _ in $(seq 15); do
  shot opened
  if read -r ox oy px py < <(find_places 2>"$work/places.txt"); then found=1; break; fi
  sleep 1
done
[ -n "$found" ] || { cat "$work/places.txt"; echo "the design or the palette was not found"; cat "$work/app.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"
echo "design at $ox,$oy, palette at $px,$py of the main window at $X,$Y"
click() { xdotool mousemove --sync $((X + $1)) $((Y + $2)); sleep 0.3; xdotool click 1; sleep 0.5; }
# File > Save As into $work/<name> (copy), and the saved pattern's rows 0 to
# 239 as design_file_tool prints them into $work/rows.txt.
save_rows() {  # name
  copy="$work/$1"
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
  sleep 1
  "$tool" row "$copy" 0 240 >"$work/rows.txt"
}
design_click() { click $((ox + $1)) $((oy + $2)); }

# The tool from the palette's pop-up on the design: Draw (the fourth usable
# entry on a full-colour design: Zoom, Window, Clear, Draw; the caller's
# draw_entry on others), then its first entry, Line.
xdotool mousemove --sync $((X + ox + 150)) $((Y + oy + 150)); sleep 0.3
xdotool click 3; sleep 1
for _ in $(seq "${draw_entry:-4}"); do xdotool key Down; sleep 0.2; done
xdotool key Right; sleep 0.5
xdotool key Return; sleep 1.5
shot tool
