#!/usr/bin/env bash
# Starts drapesmith on a private Xvfb display: the tool palette stands in the
# main window, a hot key fires, the about box opens from the Help menu, a
# second start hands its file to the running program and ends (a file that
# is not there too, which the running program tells), and the program closes
# through File > Exit.
set -euo pipefail
app=${1:?path to drapesmith}
. "$(dirname "$0")/session.sh"
start_session "$app"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win" || true

# The palette: its caption strip is drawn in the highlight colour near the top
# left (on a loaded machine it may paint a while after the main window shows).
palette_shows() {
  xwd -id "$win" -silent | gm convert - "$work/main.png"
  gm convert "$work/main.png" -crop 200x80+0+0 "$work/palette.png"
  colours=$(gm identify -format '%k' "$work/palette.png")
  [ "$colours" -gt 4 ]
}
colours=0
wait_until 25 palette_shows || { echo "palette area colours: $colours"; echo "no tool palette"; exit 1; }
if [ -n "${DRAPESMITH_SCREENSHOT:-}" ]; then cp "$work/main.png" "$DRAPESMITH_SCREENSHOT"; fi
echo "palette area colours: $colours"

wait_window() {  # name: the id of the visible window of that name, or nothing
  local found=""
  for _ in $(seq 100); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    [ -n "$found" ] && break
    pause 0.2
  done
  echo "$found"
}

# A hot key: Ctrl+N asks for a new canvas in its dialog, which Escape closes.
open_new_canvas
for attempt in 1 2 3 4 5; do
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  # Under load the focus request alone can lose the race with the dialog's
  # own activation: a click on its margin makes it take the keys, and the key
  # is also sent to the dialog itself, whichever window holds the focus.
  eval "$(xdotool getwindowgeometry --shell "$box")"
  xdotool mousemove $((X + 3)) $((Y + 3)) click 1
  pause 0.3
  xdotool key Escape
  pause 0.2
  [ -z "$(xdotool search --onlyvisible --name "^New Canvas" 2>/dev/null || true)" ] && break
  xdotool key --window "$box" Escape 2>/dev/null || true
  for _ in $(seq 25); do
    [ -z "$(xdotool search --onlyvisible --name "^New Canvas" 2>/dev/null || true)" ] && break 2
    pause 0.2
  done
done
[ -z "$(xdotool search --onlyvisible --name "^New Canvas" 2>/dev/null || true)" ] || { echo "Escape did not close the new canvas dialog"; report_state; exit 1; }

# Help > About, closed with its OK button (Return).
about=""
for attempt in 1 2 3; do
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  key_to "$win" alt+h
  pause 1.5
  xdotool key a
  about=$(wait_window "About")
  [ -n "$about" ] && break
  xdotool key Escape Escape
done
[ -n "$about" ] || { echo "the about box did not appear"; cat "$work/app.log"; exit 1; }
xdotool windowfocus --sync "$about" 2>/dev/null || true
xdotool key Return
pause 0.5
[ -z "$(xdotool search --onlyvisible --name "^About$" 2>/dev/null || true)" ] || { echo "the about box stayed"; exit 1; }

# A second start with `file` hands it over and ends at once, and the running
# program answers in a window of its own that was not there before (the tool
# palette's title carries the program's name too), closed with Return;
# `what` names the answer the run waits for.
hand_over() {  # file what
  local before answer="" w
  before=$(xdotool search --onlyvisible --name "Drapesmith" 2>/dev/null || true)
  timeout 10 "$app" "$1" >"$work/second.log" 2>&1 || { echo "the second start with $1 did not end"; exit 1; }
  kill -0 "$app_pid" || { echo "the running program went away"; exit 1; }
  for _ in $(seq 100); do
    for w in $(xdotool search --onlyvisible --name "Drapesmith" 2>/dev/null || true); do
      grep -qx "$w" <<<"$before" && continue
      xdotool getwindowname "$w" >/dev/null 2>&1 && answer=$w
    done
    [ -n "$answer" ] && break
    pause 0.2
  done
  [ -n "$answer" ] || { echo "the running program gave no $2"; cat "$work/app.log"; exit 1; }
  xdotool windowfocus --sync "$answer" 2>/dev/null || true
  xdotool key Return
  for _ in $(seq 25); do xdotool getwindowname "$answer" >/dev/null 2>&1 || break; pause 0.2; done
}
# The empty file is no design: the running program says it cannot read it.
touch "$work/design.tex"
hand_over "$work/design.tex" "word on the empty design it was handed"
# A file that is not there is handed over too: the running program says so,
# where a second program started to say it.
hand_over "$work/gone.tfc" "word on the missing file it was handed"

# File > Exit.
closed=""
for attempt in 1 2 3; do
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  key_to "$win" alt+f
  pause 1.5
  xdotool key x
  for _ in $(seq 150); do kill -0 "$app_pid" 2>/dev/null || { closed=yes; break 2; }; pause 0.1; done
  xdotool key Escape Escape
done
[ -n "$closed" ] || { echo "File > Exit did not close the program"; cat "$work/app.log"; exit 1; }
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || { echo "drapesmith exited with $status"; cat "$work/app.log"; exit 1; }
echo "palette, hot key, about box, hand-over and File > Exit work"
