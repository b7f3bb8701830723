#!/usr/bin/env bash
# Starts drapesmith on a private Xvfb display, shows the work-area library
# from View > WorkArea > Load, checks its window and closes cleanly (the
# library is written back only when it holds items).
set -euo pipefail
app=${1:?path to drapesmith}
. "$(dirname "$0")/session.sh"
start_session "$app"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win" || true

lib=""
for attempt in 1 2 3; do
  xdotool key --window "$win" alt+v
  sleep 0.5
  xdotool key w
  sleep 0.3
  xdotool key l
  for _ in $(seq 25); do
    lib=$(xdotool search --onlyvisible --name "Window Library" 2>/dev/null | head -n1 || true)
    [ -n "$lib" ] && break 2
    sleep 0.2
  done
  xdotool key Escape Escape Escape
done
[ -n "$lib" ] || { echo "the work-area library did not appear"; cat "$work/app.log"; exit 1; }
sleep 0.5
xwd -id "$lib" -silent | gm convert - "$work/library.png"
colours=$(gm identify -format '%k' "$work/library.png")
echo "library colours: $colours"
[ "$colours" -gt 2 ] || { echo "the library window is blank"; exit 1; }
if [ -n "${DRAPESMITH_SCREENSHOT:-}" ]; then cp "$work/library.png" "$DRAPESMITH_SCREENSHOT"; fi

end_session
[ ! -e "$HOME/.local/share/Motive/Default.wal" ] || { echo "an empty library was written"; exit 1; }
echo "work-area library shown and program closed cleanly"
