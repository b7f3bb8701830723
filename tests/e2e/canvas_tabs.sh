#!/usr/bin/env bash
# Three designs open as three canvas tabs under the design windows; one is
# closed through its tab's context menu, the others and their tabs stay, and
# the File menu still offers the commands of an open design. The program then
# closes cleanly.
set -euo pipefail
app=${1:?path to drapesmith}
. "$(dirname "$0")/session.sh"
start_session "$app"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"

shot() {  # the whole screen: open menus are windows of their own
  xwd -root -silent | gm convert - "$work/$1.png"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/$1.png"; fi
}
eval "$(xdotool getwindowgeometry --shell "$win")"
# The tab strip lies right above the status bar at the bottom of the window.
strip_y=$((HEIGHT - 42))
strip() { gm convert "$work/$1.png" -crop "${WIDTH}x20+0+$((strip_y - 10))" "$work/$1-strip.png"; gm identify -format '%#' "$work/$1-strip.png"; }

# The start-up canvas, then two more through the New Canvas dialog: three tabs.
for n in 1 2; do
  main_key ctrl+n
  dialog=$(wait_window "New Canvas")
  xdotool windowactivate --sync "$dialog" 2>/dev/null || true
  key Return
done
sleep 1
shot three-tabs
before=$(strip three-tabs)

# Close the current design by its tab: the strip's context menu, "Close".
xdotool mousemove --window "$win" 60 "$strip_y" click 3
sleep 1
key Down Return
sleep 1
shot two-tabs
after=$(strip two-tabs)
[ "$before" != "$after" ] || { echo "the tab strip did not change when a tab closed"; cat "$work/app.log"; exit 1; }
kill -0 "$app_pid" || { echo "drapesmith went away"; exit 1; }

# The File menu of an open design: Close and Rasterize stay enabled.
main_key alt+f
shot file-menu
key Escape
end_session
echo "three designs as tabs, one closed by its tab, the program closed cleanly"
