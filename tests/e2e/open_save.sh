#!/usr/bin/env bash
# Starts the real program under Xvfb with a design named on the command line,
# zooms in, saves it under a new name through File > Save As (typing the path
# into the dialog), and checks that the new file holds the same pixels; then
# starts the program again on the new file and checks that it shows.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
work=$(mktemp -d)
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export QT_QPA_PLATFORM=xcb
mkdir -p "$HOME/designs"
original="$HOME/designs/pattern.tfc"
copy="$HOME/designs/pattern-copy.tfc"
QT_QPA_PLATFORM=offscreen "$tool" make "$original"

key() { xdotool key --clearmodifiers "$@"; sleep 0.8; }
wait_window() {
  for _ in $(seq 50); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.2
  done
  echo "no window '$1'" >&2
  return 1
}
shot() {
  xwd -root -silent >"$work/screen.xwd"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then gm convert "$work/screen.xwd" "$DRAPESMITH_SCREENSHOT_DIR/$1.png"; fi
  gm identify -format '%k' "$work/screen.xwd"
}
start() {
  "$app" "$1" >"$work/app.log" 2>&1 &
  app_pid=$!
  win=""
  for _ in $(seq 150); do
    win=$(xdotool search --onlyvisible --name Drapesmith 2>/dev/null | head -n1 || true)
    [ -n "$win" ] && break
    kill -0 "$app_pid" 2>/dev/null || { echo "drapesmith exited early"; cat "$work/app.log"; exit 1; }
    sleep 0.2
  done
  [ -n "$win" ] || { echo "no main window appeared"; cat "$work/app.log"; exit 1; }
  sleep 2
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win" 2>/dev/null || true
}
stop() {
  kill -TERM "$app_pid"
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$app_pid" 2>/dev/null; then echo "drapesmith did not close"; shot stuck >/dev/null; exit 1; fi
  wait "$app_pid" || true
  app_pid=""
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
sleep 1
zoomed=$(shot zoomed)
echo "zoomed; screenshot colours: $zoomed"
[ "$zoomed" != "$colours" ] || { echo "the zoom button did not change the view"; exit 1; }

# File > Save As: the dialog's file name box takes the path.
key alt+f
key a
dialog=$(wait_window "Save")
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
sleep 0.5
xdotool type --delay 30 "$copy"
key Return
for _ in $(seq 50); do [ -s "$copy" ] && break; sleep 0.2; done
[ -s "$copy" ] || { echo "Save As wrote nothing"; shot save-failed >/dev/null; ls -la "$HOME/designs"; cat "$work/app.log"; exit 1; }
shot saved >/dev/null
"$tool" same "$original" "$copy" || { echo "the saved design's pixels differ"; exit 1; }
stop

# The copy opens again and shows its pixels.
start "$copy"
colours=$(shot reopened)
echo "reopened; screenshot colours: $colours"
[ "$colours" -gt 100 ] || { echo "the saved design does not show"; exit 1; }
stop
echo "a design opened from the command line was saved under a new name with equal pixels and reopened"
