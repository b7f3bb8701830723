#!/usr/bin/env bash
# Starts drapesmith on a private Xvfb display, opens the navigator from the
# View menu, checks that its window appears with a picture, and closes cleanly.
set -euo pipefail
app=${1:?path to drapesmith}
. "$(dirname "$0")/session.sh"
start_session "$app"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win" || true

# View menu, Full View (its accelerator is u).
nav=""
for attempt in 1 2 3; do
  xdotool key --window "$win" alt+v
  sleep 0.5
  xdotool key u
  for _ in $(seq 25); do
    nav=$(xdotool search --onlyvisible --name "Full View" 2>/dev/null | head -n1 || true)
    [ -n "$nav" ] && break 2
    sleep 0.2
  done
  xdotool key Escape Escape
done
[ -n "$nav" ] || { echo "the navigator did not appear"; cat "$work/app.log"; exit 1; }
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$nav")"
echo "navigator window $WIDTH x $HEIGHT"
[ "$WIDTH" -ge 150 ] && [ "$HEIGHT" -ge 100 ] || { echo "the navigator is too small"; exit 1; }
xwd -id "$nav" -silent | gm convert - "$work/nav.png"
colours=$(gm identify -format '%k' "$work/nav.png")
echo "navigator colours: $colours"
[ "$colours" -gt 2 ] || { echo "the navigator is blank"; exit 1; }
if [ -n "${DRAPESMITH_SCREENSHOT:-}" ]; then cp "$work/nav.png" "$DRAPESMITH_SCREENSHOT"; fi

end_session
echo "navigator shown and program closed cleanly"
