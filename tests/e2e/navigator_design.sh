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

key() { xdotool key --clearmodifiers "$@"; sleep 0.8; }
main_key() { xdotool windowfocus --sync "$win" 2>/dev/null || true; key "$@"; }
wait_window() {
  for _ in $(seq 100); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.2
  done
  echo "no window '$1'" >&2
  return 1
}
grab() { xwd -id "$1" -silent | gm convert - "$work/$2.png"; }
keep() { if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/$1.png"; fi; }

main_key ctrl+n
dialog=$(wait_window "New Canvas")
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
key Return
sleep 1

nav=""
for attempt in 1 2 3; do
  main_key alt+v
  xdotool key u
  nav=$(wait_window "Full View" 2>/dev/null) && break
  xdotool key Escape Escape
done
[ -n "$nav" ] || { echo "the navigator did not appear"; cat "$work/app.log"; exit 1; }
sleep 1
grab "$nav" nav
colours=$(gm identify -format '%k' "$work/nav.png")
echo "navigator colours with a design: $colours"
[ "$colours" -gt 4 ] || { echo "the navigator shows no design"; exit 1; }
keep nav

grab "$win" before
keep before
# Press in the lower right of the navigator's picture (the left part of the
# window; its buttons are on the right): the view goes there.
eval "$(xdotool getwindowgeometry --shell "$nav")"
xdotool mousemove --window "$nav" $((WIDTH / 3)) $((HEIGHT * 3 / 4)) click 1
sleep 1.5
grab "$win" after
keep after
difference=$(gm compare -metric mse "$work/before.png" "$work/after.png" 2>&1 | awk '/Total/ {print $2}')
echo "main window change after the navigator press: $difference"
awk -v d="$difference" 'BEGIN { exit !(d > 0) }' || { echo "the navigator did not move the view"; exit 1; }

end_session
echo "navigator and rulers beside an open design; the navigator moved the view"
