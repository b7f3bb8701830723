#!/usr/bin/env bash
# A new user's first hour with the real program under Xvfb, on a 256-colour
# design whose pixels use palette entries past its colour count:
# - a rectangle selected, cleared (Delete) and undone (Ctrl+Z);
# - Ctrl+S with the selection still there: the question's default (Return) is
#   Cancel, and the design's file stays whole;
# - the selection released, File > Save As: the saved file holds every pixel
#   of the original;
# - the A and S keys and Ctrl with the wheel zoom the design in and out;
# - Edit > Resize Canvas doubles the design (each index a 2 x 2 block, the
#   palette whole) and Edit > Undo keeps every pixel;
# - a palette edit in the palette window's editor, then Edit > Undo: the
#   palette and every pixel as before the edit;
# - damaged files handed to the running program: one message each, naming
#   the file, and no blank design left behind.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
command -v xclip >/dev/null || { echo "xclip is missing (scripts/setup.sh installs it)"; exit 1; }
. "$(dirname "$0")/session.sh"
trap '[ -n "${app_pid:-}" ] && kill -KILL "$app_pid" 2>/dev/null; cleanup' EXIT

mkdir -p "$work/designs"
design="$work/designs/wide.tex"
QT_QPA_PLATFORM=offscreen "$tool" make256 "$design"
start_session "$app" "$design"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win" 2>/dev/null || true

shot() {
  xwd -id "$win" -silent >"$work/$1.xwd"
  gm convert "$work/$1.xwd" "$work/$1.ppm"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then gm convert "$work/$1.xwd" "$DRAPESMITH_SCREENSHOT_DIR/first-hour-$1.png"; fi
}
# The design's pixel (x, y) has index (x + 3y) mod 256, entry i showing
# (i, 255 - i, 7i mod 256). "scale" prints the screen place of the top-left
# shown pixel of index 0 and the zoom (screen pixels per design pixel, x 8);
# at 1:1 it also checks that the design shows its colours there.
check() {
  python3 - "$work" "$@" <<'EOF'
import sys
import ppm
work, what, name = sys.argv[1], sys.argv[2], sys.argv[3]
w, h, pixels = ppm.read(f'{work}/{name}.ppm')
at = lambda x, y: tuple(pixels[3 * (y * w + x):3 * (y * w + x) + 3])
entry = lambda i: (i, 255 - i, (7 * i) % 256)
if what == 'scale':
    for y in range(h):
        for x in range(1, w - 200):
            if at(x, y) == entry(0) and at(x - 1, y) != entry(0):
                # Where index 16 starts on the same row: 16 design pixels on.
                end = next((e for e in range(x, min(w, x + 200)) if at(e, y) == entry(16)), None)
                if end is None:
                    continue
                scale8 = (end - x) * 8 // 16
                if scale8 == 8:
                    bad = [(dx, dy) for dx in range(0, 120, 5) for dy in range(0, 60, 5)
                           if x + dx >= w or y + dy >= h or at(x + dx, y + dy) != entry((dx + 3 * dy) % 256)]
                    if bad:
                        print(f'the design shows wrong at {len(bad)} sampled pixels, first {bad[0]}', file=sys.stderr)
                        sys.exit(1)
                print(x, y, scale8)
                sys.exit(0)
    print('the design is not on the screen', file=sys.stderr)
    sys.exit(1)
EOF
}

# On a loaded machine the design may paint a little after the window shows.
found=""
for _ in $(seq 15); do
  shot opened
  found=$(check scale opened 2>/dev/null) && break
  sleep 1
done
[ -n "$found" ] || { check scale opened; echo "the opened design does not show"; cat "$work/app.log"; exit 1; }
read -r ox oy scale <<<"$found"
[ "$scale" -eq 8 ] || { echo "the design opened at zoom $scale/8"; exit 1; }
echo "the design shows 1:1 with its top left at $ox,$oy of the main window"
eval "$(xdotool getwindowgeometry --shell "$win")"

# Select a rectangle with the work-area tool (two presses), clear it, undo.
main_key ctrl+w
sleep 1
xdotool mousemove --sync $((X + ox + 120)) $((Y + oy + 60)); sleep 0.3
xdotool click 1; sleep 0.5
xdotool mousemove --sync $((X + ox + 220)) $((Y + oy + 120)); sleep 0.3
xdotool mousemove --sync $((X + ox + 320)) $((Y + oy + 190)); sleep 0.3
xdotool click 1; sleep 1
main_key Delete
sleep 1
shot cleared
cmp -s "$work/opened.ppm" "$work/cleared.ppm" && { echo "Delete did not clear the selection"; exit 1; }
main_key ctrl+z
sleep 1

# Ctrl+S with the selection: Return answers the question with its default, Cancel.
cp "$design" "$work/before-save.tex"
main_key ctrl+s
question=$(wait_window "^Save$") || { echo "Ctrl+S with a selection asked nothing"; exit 1; }
xdotool windowactivate --sync "$question" 2>/dev/null || true
key Return
sleep 1
cmp -s "$design" "$work/before-save.tex" || { echo "Ctrl+S with a selection changed the design's file"; exit 1; }
echo "Ctrl+S with a selection: the default answer keeps the file whole"

# The selection released (Ctrl+Shift+A), File > Save As: the file holds
# exactly the opened design's pixels.
main_key ctrl+shift+a
sleep 0.5
copy="$work/designs/undone.tex"
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
"$tool" same256 "$design" "$copy" || { echo "clear and undo, then Save As, changed pixels of the design"; exit 1; }
echo "cleared, undone and saved: every pixel (palette indices past the colour count too) as opened"

# Zoom keys: A zooms in (1 to 3/2), S back out; Ctrl with the wheel likewise.
main_key Escape
xdotool mousemove --sync $((X + ox + 40)) $((Y + oy + 40)); sleep 0.3
zoom_is() {  # shot-name wanted-scale what
  shot "$1"
  local z
  z=$(check scale "$1" | cut -d' ' -f3) || { echo "$3: the design is not found"; exit 1; }
  [ "$z" -eq "$2" ] || { echo "$3: zoom $z/8, wanted $2/8"; exit 1; }
  echo "$3: zoom $z/8"
}
main_key a
zoom_is zoomed-in 12 "A"
main_key s
zoom_is zoomed-out 8 "S"
xdotool keydown ctrl click 4 keyup ctrl; sleep 1
zoom_is wheel-in 12 "Ctrl+wheel away"
xdotool keydown ctrl click 5 keyup ctrl; sleep 1
zoom_is wheel-out 8 "Ctrl+wheel towards"

# Edit > Resize Canvas at 200 dots per inch instead of 100: each pixel becomes
# a 2 x 2 block of its index, entries past the colour count too; Edit > Undo
# then puts back exactly the pixels its step holds.
main_key alt+e
key z
resize=$(wait_window "^Resize Canvas$") || { echo "Resize Canvas did not open"; exit 1; }
xdotool windowactivate --sync "$resize" 2>/dev/null || true
key Tab Tab ctrl+a
xdotool type --delay 30 200
key Tab Return
sleep 1
resized="$work/designs/resized.tex"
save_as "$resized" || { echo "Save As after Resize Canvas wrote nothing"; cat "$work/app.log"; exit 1; }
"$tool" scaled256 "$design" "$resized" || { echo "Resize Canvas lost pixels of the design"; exit 1; }
main_key alt+e
key u
sleep 1
undone="$work/designs/resize-undone.tex"
save_as "$undone" || { echo "Save As after Undo wrote nothing"; exit 1; }
"$tool" same256 "$resized" "$undone" || { echo "Undo after Resize Canvas changed pixels of the design"; exit 1; }
echo "Resize Canvas and Edit > Undo: every pixel kept, entries past the colour count too"

# A palette edit (the chosen entry's cyan typed into the palette window's
# editor), then Edit > Undo: the palette and every pixel as before.
main_key alt+v
key p
palette=$(wait_window "^Palette$") || { echo "View > Palette showed no palette"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$palette")"
xdotool mousemove --sync $((X + 18)) $((Y + 102)) click 1; sleep 1  # the editor (E)
xdotool mousemove --sync $((X + 34)) $((Y + 351)) click 1; sleep 0.3  # its C box
key ctrl+a
xdotool type --delay 30 40
key Tab
edited="$work/designs/palette-edited.tex"
save_as "$edited" || { echo "Save As after the palette edit wrote nothing"; exit 1; }
if "$tool" same256 "$undone" "$edited" >/dev/null; then echo "the palette edit changed nothing"; exit 1; fi
main_key alt+e
key u
sleep 1
restored="$work/designs/palette-undone.tex"
save_as "$restored" || { echo "Save As after undoing the palette edit wrote nothing"; exit 1; }
"$tool" same256 "$undone" "$restored" || { echo "Undo after the palette edit did not bring back the design"; exit 1; }
echo "a palette edit and Edit > Undo: the palette and every pixel as before"

# Damaged files handed over by second starts, one after another: one message
# each, in turn, naming its file; no window is left for any of them.
for n in 1 2; do
  head -c 300 /dev/urandom >"$work/designs/damaged$n.tex"
  "$app" "$work/designs/damaged$n.tex" >"$work/second$n.log" 2>&1 || true
done
for n in 1 2; do
  # The message box is the only other top-level window named as the program.
  message=$(wait_window "^Drapesmith$") || { echo "damaged$n.tex gave no message"; cat "$work/app.log"; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$message")"
  # Its text can be selected: a click on it, Ctrl+A and Ctrl+C copy it.
  xdotool mousemove --sync $((X + 100)) $((Y + 20)) click 1; sleep 0.3
  key ctrl+a ctrl+c
  text=$(timeout 10 xclip -selection clipboard -o -t UTF8_STRING 2>/dev/null || true)
  echo "message $n: $(echo "$text" | tr '\n' ' ')"
  echo "$text" | grep -q "damaged$n.tex" || { echo "the message does not name damaged$n.tex"; exit 1; }
  key Return
  sleep 1
done
if xdotool search --onlyvisible --name "Noname|damaged" >/dev/null 2>&1; then
  echo "a window was left behind for a damaged file"; exit 1
fi

kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "first hour: undo and Save As keep every pixel, Ctrl+S keeps the file, A/S and Ctrl+wheel zoom, a damaged file is named"
