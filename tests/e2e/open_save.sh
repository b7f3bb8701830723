#!/usr/bin/env bash
# Starts the real program under Xvfb with a design named on the command line,
# zooms in, saves it under a new name through File > Save As (typing the path
# into the dialog), and checks that the new file holds the same pixels; then
# starts the program again on the new file and checks that it shows.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"

start_display
mkdir -p "$HOME/designs"
original="$HOME/designs/pattern.tfc"
copy="$HOME/designs/pattern-copy.tfc"
QT_QPA_PLATFORM=offscreen "$tool" make "$original"

# The colour count of the whole screen (and its picture in DRAPESMITH_SCREENSHOT_DIR).
shot() {
  xwd -root -silent >"$work/screen.xwd"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then gm convert "$work/screen.xwd" "$DRAPESMITH_SCREENSHOT_DIR/$1.png"; fi
  gm identify -format '%k' "$work/screen.xwd"
}
start() {
  start_app "$app" "$1"
  pause 1
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win" 2>/dev/null || true
}

start "$original"
colours=$(shot opened)
echo "opened; screenshot colours: $colours"
[ "$colours" -gt 100 ] || { echo "the design's pixels do not show"; exit 1; }

# Zoom in with the design window's "+" button, second in its button column:
# the window is fitted to the 320 x 240 design at the top left of the work
# area, so the button sits at a fixed place of the main window.
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove $((X + 357)) $((Y + 80)) click 1
# The zoomed view may take a while to paint on a loaded machine.
zoom_shows() { zoomed=$(shot zoomed); [ "$zoomed" != "$colours" ]; }
zoomed=$colours
wait_until 25 zoom_shows || { echo "zoomed; screenshot colours: $zoomed"; echo "the zoom button did not change the view"; exit 1; }
echo "zoomed; screenshot colours: $zoomed"

save_as "$copy" || { echo "Save As wrote nothing"; shot save-failed >/dev/null; ls -la "$HOME/designs"; cat "$work/app.log"; exit 1; }
shot saved >/dev/null
"$tool" same "$original" "$copy" || { echo "the saved design's pixels differ"; exit 1; }
end_session

# The copy opens again and shows its pixels.
start "$copy"
colours=$(shot reopened)
echo "reopened; screenshot colours: $colours"
[ "$colours" -gt 100 ] || { echo "the saved design does not show"; exit 1; }
end_session
echo "a design opened from the command line was saved under a new name with equal pixels and reopened"
