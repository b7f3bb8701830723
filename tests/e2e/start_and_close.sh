#!/usr/bin/env bash
# Starts drapesmith on a private Xvfb display with a fresh HOME, waits for its
# main window, checks a screenshot is not blank, and closes it cleanly with
# the terminate signal while the new canvas dialog is open (its own message
# loop must not keep the program running).
set -euo pipefail
app=${1:?path to drapesmith}
. "$(dirname "$0")/session.sh"
start_session "$app"

xwd -root -silent >"$work/screen.xwd"
colours=$(gm identify -format '%k' "$work/screen.xwd")
echo "screenshot colours: $colours"
[ "$colours" -gt 4 ] || { echo "screenshot is blank"; exit 1; }
if [ -n "${DRAPESMITH_SCREENSHOT:-}" ]; then gm convert "$work/screen.xwd" "$DRAPESMITH_SCREENSHOT"; fi

xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win" || true
open_new_canvas

end_session
echo "drapesmith started and closed cleanly, a dialog open"
