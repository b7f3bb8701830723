#!/usr/bin/env bash
# The capture viewer in the real program under Xvfb: a full-colour pattern
# design opened from the command line, all of it selected (Ctrl+A), kept with
# Capture > Insert and shown with Capture > Edit. The viewer must show the
# design's pixels and close with Exit (Enter).
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

main_key ctrl+a
sleep 0.5
# The Capture menu opened by a click on its title in the menu bar (Alt+C does
# not open it in this session).
eval "$(xdotool getwindowgeometry --shell "$win")"
capture_menu() {
  xdotool mousemove --sync $((X + 158)) $((Y + 8)); sleep 0.3
  xdotool click 1; sleep 0.8
}
capture_menu
key i
capture_menu
key e
viewer=$(wait_window "^Capture Edit") || { echo "Capture > Edit opened no viewer"; cat "$work/app.log"; exit 1; }
sleep 1
xwd -id "$viewer" -silent >"$work/viewer.xwd"
gm convert "$work/viewer.xwd" "$work/viewer.ppm"
if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then gm convert "$work/viewer.xwd" "$DRAPESMITH_SCREENSHOT_DIR/capture-viewer.png"; fi
# The design's pixel (x, y) is (x * 255 / 320, y, 160): many such pixels on show.
python3 - "$work/viewer.ppm" "$(dirname "$0")" <<'PY' || { echo "the viewer does not show the captured design"; exit 1; }
import sys
sys.path.insert(0, sys.argv[2])
import ppm
w, h, pixels = ppm.read(sys.argv[1])
shown = sum(1 for i in range(0, len(pixels), 3) if pixels[i + 2] == 160 and pixels[i + 1] < 240)
print(f'{shown} design pixels in the viewer')
sys.exit(0 if shown > 20000 else 1)
PY
xdotool windowfocus --sync "$viewer" 2>/dev/null || true
key Return
for _ in $(seq 25); do
  [ -z "$(xdotool search --onlyvisible --name "^Capture Edit" 2>/dev/null || true)" ] && break
  sleep 0.2
done
[ -z "$(xdotool search --onlyvisible --name "^Capture Edit" 2>/dev/null || true)" ] || { echo "Exit did not close the viewer"; exit 1; }
kill -0 "$app_pid" || { echo "drapesmith died"; cat "$work/app.log"; exit 1; }
echo "a capture of the whole design shown in the capture viewer, closed with Exit"
