# Shared by the text tool's end-to-end runs: a session on the full-colour
# pattern design (session.sh), the places of the design's pixel (0, 0) and
# of the tool palette's caption (ox, oy, bar_x, bar_y), and shot,
# palette_entry and text_with, which starts the tool with a settings file
# of its own. The caller sets app, tool and shot_prefix.
start_pattern_session "$app" "$tool"
settings="$XDG_DATA_HOME/Ashgrove/Drapesmith4.0/Drapesmith"
mkdir -p "$settings"

# The main window alone (its tool windows are its children): quicker than
# the whole screen. Places found in it are moved by the window's place.
shot() {
  xwd -id "$win" -silent >"$work/$1.xwd"
  gm convert "$work/$1.xwd" "$work/$1.ppm"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then gm convert "$work/$1.xwd" "$DRAPESMITH_SCREENSHOT_DIR/$shot_prefix-$1.png"; fi
}
found=""
for _ in $(seq 15); do
  shot opened
  gm convert "$work/opened.xwd" "$work/opened.png"
  if read -r ox oy < <(find_pattern_origin opened) && read -r bar_x bar_y < <(find_colour opened 308CC6 700 0 1280 1024); then
    found=1
    break
  fi
  sleep 1
done
[ -n "$found" ] || { echo "the design or the palette was not found"; cat "$work/app.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"
ox=$((ox + X)) oy=$((oy + Y))
echo "the design's top left is at $ox,$oy, the palette's caption at $bar_x,$bar_y"

# An entry of the palette's pop-up on the design, by its place below the
# pop-up's top (the tools' own entries are added at its end): Text 412
# pixels down, Spread Fill 234. Starting the spread fill ends the text tool.
palette_entry() {  # pixels below the top
  xdotool mousemove $((ox + 150)) $((oy + 120)) click 3; sleep 1.5
  xdotool mousemove $((ox + 190)) $((oy + 120 + $1)); sleep 0.5
  xdotool click 1; sleep 1.5
}
design_click() { xdotool mousemove $((ox + $1)) $((oy + $2)); sleep 0.3; xdotool click 1; sleep 0.8; }
# A hash of the place below the palette where the tool windows open.
tool_area() {  # shot
  python3 - "$work/$1.ppm" "$bar_x" "$bar_y" <<'PY'
import hashlib
import sys
import ppm
w, h, pixels = ppm.read(sys.argv[1])
x0, y0 = int(sys.argv[2]), int(sys.argv[3]) + 80
print(hashlib.md5(b''.join(pixels[3 * (y * w + x0):3 * (y * w + x0 + 180)] for y in range(y0, y0 + 180))).hexdigest())
PY
}
# The text tool started with settings in pixels (the height given, 2 apart):
# the pop-up entry chosen again until the window below the palette changes.
text_with() {  # shape size-type height
  printf '[Font]\nUnit=Dot\nSize=%s\nInterval=2\nShape=%s\nSizeType=%s\n' "$3" "$1" "$2" >"$settings/Text.ini"
  shot before
  local was now
  was=$(tool_area before)
  for _ in 1 2 3; do
    palette_entry 412
    for _ in $(seq 10); do
      shot started
      now=$(tool_area started)
      [ "$now" != "$was" ] && sleep 1 && return 0
      sleep 0.5
    done
    xdotool key Escape Escape
  done
  echo "the text tool did not start"
  cat "$work/app.log"
  exit 1
}
# File > Save As into $work/<name>, and the saved pattern's rows 0 to 239
# as the design file tool prints them into $work/rows.txt.
save_rows() {  # name
  local copy="$work/$1"
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
  sleep 1
  "$tool" row "$copy" 0 240 >"$work/rows.txt"
}
