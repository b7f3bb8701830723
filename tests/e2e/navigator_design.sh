#!/usr/bin/env bash
# The navigator beside an open design: a new canvas (Ctrl+N, New Canvas,
# OK), then View > Full View. The navigator must show the design, and a press
# in its picture must move the design window's view (its rulers and scroll
# position change, so the main window's picture changes).
set -euo pipefail
app=${1:?path to drapesmith}
. "$(dirname "$0")/session.sh"
start_session "$app"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win" || true

grab() { xwd -id "$1" -silent | gm convert - "$work/$2.png"; }
keep() { if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/$1.png"; fi; }

main_key ctrl+n
dialog=$(wait_window "New Canvas")
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
key Return
sleep 1

open_navigator
navigator_shot nav
colours=$(gm identify -format '%k' "$work/nav.png")
echo "navigator colours with a design: $colours"
[ "$colours" -gt 4 ] || { echo "the navigator shows no design"; exit 1; }
keep nav

grab "$win" before
keep before
# Press in the lower right of the navigator's picture (the left part of the
# window; its buttons are on the right): the view goes there.
find_navigator || { echo "the navigator did not answer"; exit 1; }
xdotool mousemove --sync $((NX + NWIDTH / 3)) $((NY + NHEIGHT * 3 / 4)) click 1
sleep 1.5
grab "$win" after
keep after
difference=$(gm compare -metric mse "$work/before.png" "$work/after.png" 2>&1 | awk '/Total/ {print $2}')
echo "main window change after the navigator press: $difference"
awk -v d="$difference" 'BEGIN { exit !(d > 0) }' || { echo "the navigator did not move the view"; exit 1; }

end_session
echo "navigator and rulers beside an open design; the navigator moved the view"
