#!/usr/bin/env bash
# Starts drapesmith on a private Xvfb display, opens the navigator from the
# View menu, checks that its window appears with a picture, and closes cleanly.
set -euo pipefail
app=${1:?path to drapesmith}
. "$(dirname "$0")/session.sh"
start_session "$app"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win" || true

# View menu, Full View (its accelerator is u).
open_from_menu "Full View" alt+v u
nav=$opened
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$nav")"
echo "navigator window $WIDTH x $HEIGHT"
[ "$WIDTH" -ge 150 ] && [ "$HEIGHT" -ge 100 ] || { echo "the navigator is too small"; exit 1; }
check_window_picture "$nav" nav navigator

end_session
echo "navigator shown and program closed cleanly"
