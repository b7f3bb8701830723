# Shared by the fill tool's pattern runs, after session.sh: waits, screen
# shots, pop-up menus that the keys wait for, the fill tool started from the
# palette's pop-up, and the squares design (fill_pattern.sh, fill_rotate.sh)
# opened with a rectangle selected. The caller sets shot_prefix.

# Runs the command every 0.4 s until it succeeds, at most `tries` times.
if ! declare -F wait_until >/dev/null; then
  wait_until() {  # tries command...
    local tries=$1
    shift
    for _ in $(seq $((tries - 1))); do "$@" 2>/dev/null && return 0; sleep 0.4; done
    "$@"
  }
fi

# The screen as $work/<name>.ppm (and <shot_prefix>-<name>.png when kept).
shot() {  # name
  screen_shot "$work/$1.png"
  gm convert "$work/$1.png" "$work/$1.ppm"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/$shot_prefix-$1.png"; fi
}

# How many of the program's windows show: a pop-up menu is one more.
shown_windows() {
  local n=0 id
  for id in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
    [ "$(xdotool getwindowpid "$id" 2>/dev/null || true)" = "$app_pid" ] || continue
    xwininfo -id "$id" | grep -q 'Map State: IsViewable' && n=$((n + 1))
  done
  echo "$n"
}

# A right click at the screen point; returns once its pop-up menu shows.
pop_up() {  # x y
  local before
  before=$(shown_windows)
  xdotool mousemove --sync "$1" "$2"; sleep 0.3
  xdotool click 3
  menu_open() { [ "$(shown_windows)" -gt "$before" ]; }
  wait_until 30 menu_open || { echo "the pop-up did not open"; exit 1; }
  sleep 0.5
}

# The palette's pop-up at the screen point: Fill, the twelfth usable entry of
# either depth while a selection exists (the selection's entries come first),
# and its entry n (1 Single to Single, 2 to Pattern, 3 to Rotated Pattern).
start_fill() {  # x y n
  pop_up "$1" "$2"
  for _ in $(seq 12); do xdotool key Down; sleep 0.2; done
  xdotool key Right; sleep 0.8
  for _ in $(seq $(($3 - 1))); do xdotool key Down; sleep 0.2; done
  xdotool key Return; sleep 1
}

# The 256-colour squares design (palette entry 2 + (column + 10 * row) % 250,
# entry i showing red i, green 255 - i, blue 7i) opened and found (ox, oy: its
# top left on the screen); the rectangle (16, 16)-(80, 48), both pressed
# corners inside, selected with the work-area tool, which is then left.
open_squares_selected() {
  trap '[ -n "${app_pid:-}" ] && kill -KILL "$app_pid" 2>/dev/null; cleanup' EXIT
  QT_QPA_PLATFORM=offscreen "$tool" make8 "$work/squares.tex"
  start_session "$app" "$work/squares.tex"
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win" 2>/dev/null || true
  shot opened
  read -r ox oy < <(find_colour opened 02fd0e 0 60 900 900) || { echo "the design was not found"; cat "$work/app.log"; exit 1; }
  echo "the design's top left is at $ox,$oy"
  main_key ctrl+w
  xdotool mousemove --sync $((ox + 16)) $((oy + 16)); sleep 0.3; xdotool click 1; sleep 0.3
  xdotool mousemove --sync $((ox + 48)) $((oy + 32)); sleep 0.2
  xdotool mousemove --sync $((ox + 80)) $((oy + 48)); sleep 0.3; xdotool click 1
  xdotool mousemove --sync $((ox + 200)) $((oy + 220))
  # The selection's outline crosses the squares' colours on its top side.
  outlined() {
    shot selected && python3 - "$work/selected.ppm" "$ox" "$oy" <<'PY'
import sys
from squares import square, colour, L, T, R, screen
at, ox, oy = screen(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
odd = [x for x in range(L + 4, R - 4) if at(ox + x, oy + T) != colour(square(x, T))]
if len(odd) < 10:
    sys.exit(f'no outline on the selection top: {len(odd)} pixels differ')
PY
  }
  wait_until 30 outlined || { echo "no selection outline after two presses"; cat "$work/app.log"; exit 1; }
  main_key Escape
}

# The rows 94 to 129 of the active design saved under `name` in $work (the
# selection released first: saving asks about it while there is one), as
# "y index..." lines in $work/rows.txt.
save_square_rows() {  # name
  main_key ctrl+shift+a
  sleep 0.5
  save_as "$work/$1" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
  for y in $(seq 94 129); do echo "$y $("$tool" row256 "$work/$1" "$y")"; done >"$work/rows.txt"
}
