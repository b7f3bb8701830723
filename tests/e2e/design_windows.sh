#!/usr/bin/env bash
# Opens two design windows in the real program under Xvfb, switches between
# them, changes one and closes it through its save prompt, answering Yes and
# naming the file; the saved design must be on disk and the program must
# still close cleanly.
set -euo pipefail
app=${1:?path to drapesmith}
. "$(dirname "$0")/session.sh"
start_session "$app"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"

key() { xdotool key --clearmodifiers "$@"; sleep 0.8; }
# Without a window manager nobody gives the focus back when a dialog closes.
main_key() { xdotool windowfocus --sync "$win" 2>/dev/null || true; key "$@"; }
# The top-level window of a dialog with this title (not the main window), once it shows.
wait_window() {
  for _ in $(seq 100); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -vx "$win" | head -n1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.2
  done
  echo "no window '$1'" >&2
  return 1
}
# A screenshot of the whole screen, or of one window (new top-level windows
# show black in a root capture without a compositor).
shot() {
  if [ -n "${2:-}" ]; then xwd -id "$2" -silent; else xwd -root -silent; fi >"$work/screen.xwd"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then gm convert "$work/screen.xwd" "$DRAPESMITH_SCREENSHOT_DIR/$1.png"; fi
  gm identify -format '%k' "$work/screen.xwd"
}

# Two new full-colour designs through the New Canvas dialog (OK at once).
for n in 1 2; do
  main_key ctrl+n
  dialog=$(wait_window "New Canvas")
  xdotool windowactivate --sync "$dialog" 2>/dev/null || true
  key Return
done
colours=$(shot two-windows)
echo "screenshot colours with two designs: $colours"
[ "$colours" -gt 4 ] || { echo "screenshot is blank"; exit 1; }

# Switch to the other design and back.
main_key ctrl+Tab
main_key ctrl+Tab

# Change the active design (enlarge its canvas to the same size), then close
# it: the prompt asks to save, Yes opens the file dialog, which gets a name.
main_key alt+e
key l
dialog=$(wait_window "Enlarge Canvas")
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
key Return
main_key ctrl+F4
prompt=$(wait_window "Drapesmith") || true
if [ -n "$prompt" ]; then shot prompt "$prompt" >/dev/null; fi
key alt+y
save=$(wait_window "Save") || true
[ -n "$save" ] && xdotool windowactivate --sync "$save" 2>/dev/null || true
xdotool type --delay 50 "e2e-design"
key Return

# The save dialog picks the design's kind, so the name may end in any native extension.
saved=""
for _ in $(seq 50); do
  saved=$(ls "$HOME"/e2e-design.* 2>/dev/null | head -n1 || true)
  [ -n "$saved" ] && [ -s "$saved" ] && break
  sleep 0.2
done
[ -n "$saved" ] || { echo "the changed design was not saved through its prompt"; ls -la "$HOME"; cat "$work/app.log"; exit 1; }
[ "$(head -c 2 "$saved")" = "SV" ] || { echo "saved file is not a design container"; exit 1; }
colours=$(shot one-window)
echo "saved $(stat -c %s "$saved") bytes; screenshot colours: $colours"

# The remaining design is unchanged: the program closes without asking.
end_session
echo "two design windows opened, switched, and a changed one saved through its prompt"
