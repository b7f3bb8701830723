#!/usr/bin/env bash
# Opens two design windows in the real program under Xvfb, switches between
# them, changes one and closes it through its save prompt, answering Yes and
# naming the file; the saved design must be on disk and the program must
# still close cleanly.
set -euo pipefail
app=${1:?path to drapesmith}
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
mkdir -p "$HOME"

"$app" >"$work/app.log" 2>&1 &
app_pid=$!

win=""
for _ in $(seq 150); do
  win=$(xdotool search --onlyvisible --name Drapesmith 2>/dev/null | head -n1 || true)
  [ -n "$win" ] && break
  kill -0 "$app_pid" 2>/dev/null || { echo "drapesmith exited early"; cat "$work/app.log"; exit 1; }
  sleep 0.2
done
[ -n "$win" ] || { echo "no main window appeared"; cat "$work/app.log"; exit 1; }
sleep 1
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"

key() { xdotool key --clearmodifiers "$@"; sleep 0.8; }
# The top-level window of a dialog with this title, once it shows.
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

# Two new full-colour designs through the New Canvas dialog (OK at once).
for n in 1 2; do
  key ctrl+n
  dialog=$(wait_window "New Canvas")
  xdotool windowactivate --sync "$dialog" 2>/dev/null || true
  key Return
done
colours=$(shot two-windows)
echo "screenshot colours with two designs: $colours"
[ "$colours" -gt 4 ] || { echo "screenshot is blank"; exit 1; }

# Switch to the other design and back.
key ctrl+Tab
key ctrl+Tab

# Change the active design (enlarge its canvas to the same size), then close
# it: the prompt asks to save, Yes opens the file dialog, which gets a name.
key alt+e
key e
dialog=$(wait_window "Enlarge Canvas")
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
key Return
key ctrl+F4
prompt=$(wait_window "Drapesmith") || true
shot prompt >/dev/null
key alt+y
save=$(wait_window "Save") || true
[ -n "$save" ] && xdotool windowactivate --sync "$save" 2>/dev/null || true
xdotool type --delay 50 "e2e-design"
key Return

saved="$HOME/e2e-design.tfc"
for _ in $(seq 50); do [ -s "$saved" ] && break; sleep 0.2; done
[ -s "$saved" ] || { echo "the changed design was not saved through its prompt"; ls -la "$HOME"; cat "$work/app.log"; exit 1; }
[ "$(head -c 2 "$saved")" = "SV" ] || { echo "saved file is not a design container"; exit 1; }
colours=$(shot one-window)
echo "saved $(stat -c %s "$saved") bytes; screenshot colours: $colours"

# The remaining design is unchanged: the program closes without asking.
kill -TERM "$app_pid"
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app_pid" 2>/dev/null; then echo "drapesmith did not close"; shot stuck >/dev/null; exit 1; fi
wait "$app_pid"; status=$?
app_pid=""
[ "$status" -eq 0 ] || { echo "drapesmith exited with $status"; cat "$work/app.log"; exit 1; }
echo "two design windows opened, switched, and a changed one saved through its prompt"
