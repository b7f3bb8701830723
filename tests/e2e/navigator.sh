#!/usr/bin/env bash
# Starts drapesmith on a private Xvfb display, opens the navigator from the
# View menu, checks that its window appears with a picture, and closes cleanly.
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

kill -TERM "$app_pid"
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app_pid" 2>/dev/null; then echo "drapesmith did not close"; exit 1; fi
wait "$app_pid"; status=$?
app_pid=""
[ "$status" -eq 0 ] || { echo "drapesmith exited with $status"; cat "$work/app.log"; exit 1; }
echo "navigator shown and program closed cleanly"
