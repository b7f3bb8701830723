# Shared by the end-to-end scripts: a private Xvfb display with a fresh HOME,
# the program started on it and its main window found (start_session), and a
# clean close checked (end_session). Sets app_pid, win and work. Arguments after
# the program's path are handed to it (a design to open).
work=$(mktemp -d)
# The runs' Python snippets share ppm.py beside this file.
export PYTHONPATH="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)${PYTHONPATH:+:$PYTHONPATH}"
export PYTHONDONTWRITEBYTECODE=1
# A program built with the sanitizers runs several times slower: each pause of
# these runs, and so each bounded wait made of them, is stretched by
# DRAPESMITH_E2E_SLOWDOWN (1 when unset).
pause() { sleep "$(awk -v s="$1" -v k="${DRAPESMITH_E2E_SLOWDOWN:-1}" 'BEGIN { print s * k }')"; }
cleanup() {
  if [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null; then
    for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; pause 0.1; done
    if kill -0 "$app_pid" 2>/dev/null; then
      # A program that does not end on the signal: where it is, then gone.
      echo "drapesmith did not end on the terminate signal; its threads:"
      command -v gdb >/dev/null && timeout 30 gdb -p "$app_pid" -batch -ex "thread apply all bt 25" 2>/dev/null |
        grep -E '^(#|Thread)' || true
      kill -KILL "$app_pid" 2>/dev/null || true
    fi
    wait "$app_pid" 2>/dev/null || true
  fi
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

# What a failing run saw: the window holding the keys, the visible windows,
# the program's main thread and its log.
report_state() {
  echo "focus: $(xdotool getwindowfocus getwindowname 2>/dev/null || echo none)"
  echo "visible windows:"
  xdotool search --onlyvisible --name '.' 2>/dev/null | while read -r w; do
    echo "  $w $(xdotool getwindowname "$w" 2>/dev/null || true)"
  done
  if [ -n "${app_pid:-}" ] && command -v gdb >/dev/null; then
    echo "main thread:"
    timeout 30 gdb -p "$app_pid" -batch -ex "thread 1" -ex "bt 25" 2>/dev/null | grep -E '^#' || true
  fi
  cat "$work/app.log"
}

# A key or chord at a window. Under load its releases can miss the server
# when the chord opens a window that takes the keys (seen: Ctrl and N still
# held after Ctrl+N opened the new canvas dialog, which then took Escape as
# Ctrl+Escape and stayed), so every key of it is let go afterwards.
key_to() {  # window chord
  xdotool key --window "$1" "$2"
  # shellcheck disable=SC2086
  xdotool keyup ${2//+/ } 2>/dev/null || true
}

# Ctrl+N at the main window: box is the new canvas dialog it shows, found by
# its own title (the splash also carries the program's name), or the run fails.
open_new_canvas() {
  key_to "$win" ctrl+n
  box=""
  for _ in $(seq 100); do
    box=$(xdotool search --onlyvisible --name "^New Canvas" 2>/dev/null | head -n1 || true)
    [ -n "$box" ] && return 0
    pause 0.2
  done
  echo "Ctrl+N showed no new canvas dialog"
  cat "$work/app.log"
  exit 1
}

# Stops this run's Xvfb and waits for it: a server still shutting down when a
# parallel run's server takes over its display number could remove the newer
# server's socket.
stop_xvfb() {
  if [ -n "${xvfb_pid:-}" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  fi
}

# One Xvfb on a free display number, answering clients (DISPLAY set), or false.
# Clients reach it on its abstract socket only: its socket file would be made
# in /tmp/.X11-unix whatever TMPDIR says, and that folder left behind. The
# abstract socket's name claims its display number.
try_display() {
  : >"$work/display"
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -nolisten unix >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 100); do [ -s "$work/display" ] && break; pause 0.1; done
  [ -s "$work/display" ] || return 1
  export DISPLAY=":$(head -n1 "$work/display")"
  for _ in $(seq 20); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    kill -0 "$xvfb_pid" 2>/dev/null || return 1
    pause 0.1
  done
  return 1
}

# A private Xvfb display and a fresh HOME for the program. Runs in parallel
# race for display numbers; a server that does not answer is replaced.
start_display() {
  local attempt
  for attempt in 1 2 3 4 5; do
    try_display && break
    echo "Xvfb attempt $attempt did not answer on ${DISPLAY:-no display}; trying again"
    stop_xvfb
    [ "$attempt" -lt 5 ] || { cat "$work/xvfb.log"; exit 1; }
    pause 0.5
  done
  export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
  export QT_QPA_PLATFORM=xcb
  mkdir -p "$HOME"
}

# The program started on the display, its main window found (win). A program
# that could not reach its display (a parallel run's server shutting down
# can take the socket of a display number just handed out) is started again
# on a new display, twice at most.
start_app() {
  local app=$1 attempt
  shift
  for attempt in 1 2 3; do
    "$app" "$@" >"$work/app.log" 2>&1 &
    app_pid=$!
    win=""
    for _ in $(seq 150); do
      # The main window's own title: the splash and dialogs carry "... — Drapesmith".
      win=$(xdotool search --onlyvisible --name '^Drapesmith$' 2>/dev/null | head -n1 || true)
      [ -n "$win" ] && break
      kill -0 "$app_pid" 2>/dev/null || break
      pause 0.2
    done
    [ -n "$win" ] && break
    if ! kill -0 "$app_pid" 2>/dev/null && grep -q "could not connect to display" "$work/app.log" && [ "$attempt" -lt 3 ]; then
      wait "$app_pid" 2>/dev/null || true
      app_pid=""
      echo "drapesmith could not reach $DISPLAY; a new display"
      stop_xvfb
      start_display
      continue
    fi
    kill -0 "$app_pid" 2>/dev/null || { echo "drapesmith exited early"; cat "$work/app.log"; exit 1; }
    break
  done
  [ -n "$win" ] || { echo "no main window appeared"; cat "$work/app.log"; exit 1; }
  pause 1
}

start_session() {
  start_display
  start_app "$@"
}

# A session on a design the design file tool makes (make: the full-colour
# pattern; make8: the 256-colour squares), changed by the run: the end kills
# the program rather than wait on the save question.
start_made_session() {  # app design_file_tool command file-name
  trap '[ -n "${app_pid:-}" ] && kill -KILL "$app_pid" 2>/dev/null; cleanup' EXIT
  design="$work/$4"
  QT_QPA_PLATFORM=offscreen "$2" "$3" "$design"
  start_session "$1" "$design"
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win" 2>/dev/null || true
}
start_pattern_session() { start_made_session "$1" "$2" make pattern.tfc; }  # app design_file_tool

end_session() {
  kill -TERM "$app_pid"
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; pause 0.1; done
  if kill -0 "$app_pid" 2>/dev/null; then echo "drapesmith did not close"; exit 1; fi
  local status=0
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq 0 ] || { echo "drapesmith exited with $status"; cat "$work/app.log"; exit 1; }
}

# The main window as $work/<name>.ppm, and as <prefix>-<name>.png in
# DRAPESMITH_SCREENSHOT_DIR when screenshots are kept. The checks read the
# main window's own capture (quick, and the design is all they look at);
# the kept picture is the screen as the user sees it cut to the main window,
# since in the main window's own capture the tool windows over it are black.
main_shot() {  # prefix name
  xwd -id "$win" -silent >"$work/$2.xwd"
  gm convert "$work/$2.xwd" "$work/$2.ppm"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then
    local kept="$DRAPESMITH_SCREENSHOT_DIR/$1-$2.png"
    screen_shot "$kept"
    eval "$(xdotool getwindowgeometry --shell --prefix MAIN_ "$win")"
    gm convert "$kept" -crop "${MAIN_WIDTH}x${MAIN_HEIGHT}+${MAIN_X}+${MAIN_Y}" +repage "$kept"
  fi
}

# Runs the command every 0.4 s until it succeeds, at most `tries` times.
wait_until() {  # tries command...
  local tries=$1
  shift
  for _ in $(seq $((tries - 1))); do "$@" 2>/dev/null && return 0; pause 0.4; done
  "$@"
}

# Keys for the focused window; main_key gives the main window the focus first
# (without a window manager nobody gives it back when a dialog closes).
key() { xdotool key --clearmodifiers "$@"; pause 0.8; }
main_key() { xdotool windowfocus --sync "$win" 2>/dev/null || true; key "$@"; }
# The top-level window of a dialog with this title (not the main window), once it shows.
wait_window() {
  for _ in $(seq 100); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -vx "$win" | head -n1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    pause 0.2
  done
  echo "no window '$1'" >&2
  return 1
}

# Answers a question window with a key: without a window manager a busy
# machine may hand the key to another window before the question has the
# focus, so the question is focused and the key given again while it shows.
answer() {  # window key
  local _
  for _ in 1 2 3 4 5; do
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1" 2>/dev/null || true
    key "$2"
    xdotool getwindowname "$1" >/dev/null 2>&1 && grep -qx "$1" <<<"$(xdotool search --onlyvisible --name . 2>/dev/null)" || return 0
  done
  echo "the question did not close" >&2
  return 1
}

# File > Save As of the active design, the path typed into the dialog's file
# name box; fails when no file appears there.
save_as() {  # path
  main_key alt+f
  key a
  local dialog
  dialog=$(wait_window "Save")
  xdotool windowactivate --sync "$dialog" 2>/dev/null || true
  pause 0.5
  xdotool type --delay 30 "$1"
  key Return
  for _ in $(seq 50); do [ -s "$1" ] && break; pause 0.2; done
  [ -s "$1" ]
}

# Screenshots a window into $work/<file>.png (and DRAPESMITH_SCREENSHOT when
# set) and fails the run when it shows two colours or fewer.
check_window_picture() {  # window file what
  xwd -id "$1" -silent | gm convert - "$work/$2.png"
  local colours
  colours=$(gm identify -format '%k' "$work/$2.png")
  echo "$3 colours: $colours"
  [ "$colours" -gt 2 ] || { echo "the $3 is blank"; exit 1; }
  if [ -n "${DRAPESMITH_SCREENSHOT:-}" ]; then cp "$work/$2.png" "$DRAPESMITH_SCREENSHOT"; fi
}

# The screen as the user sees it, into <file>.png: under Xvfb without a window
# manager, a window lying inside another window's bounds comes out black in a
# capture of the screen (or of the bigger window), though it shows its own
# pixels when captured alone; so each of the program's windows is captured on
# its own and laid over the screen's capture, bottom to top. With a window
# given, the result is cut to that window.
screen_shot() {  # file [window]
  local out=$1 only=${2:-}
  xwd -root -silent | gm convert - "$out"
  local ids
  ids=$(xwininfo -root -children | awk '/^ +0x/ {print $1}' | tac)
  for id in $ids; do
    local pid
    pid=$(xdotool getwindowpid "$id" 2>/dev/null || true)
    [ "$pid" = "$app_pid" ] || continue
    grep -q 'Map State: IsViewable' <<<"$(xwininfo -id "$id")" || continue
    local x y
    x=$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {print $4}')
    y=$(xwininfo -id "$id" | awk '/Absolute upper-left Y/ {print $4}')
    xwd -id "$id" -silent | gm convert - "$work/window.png" 2>/dev/null || continue
    gm composite -geometry "+$x+$y" "$work/window.png" "$out" "$out"
  done
  if [ -n "$only" ]; then
    eval "$(xdotool getwindowgeometry --shell "$only")"
    gm convert "$out" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
  fi
}

# The pen manager's pen preview in $work/<shot>.png: the left end of the first
# run of 40 white pixels right of x 900 in the top 200 rows, as "x y".
find_pen_preview() {  # shot
  python3 - "$work/$1.png" <<'PY'
import subprocess, sys
import ppm
subprocess.run(['gm', 'convert', sys.argv[1], sys.argv[1] + '.ppm'], check=True)
w, h, pixels = ppm.read(sys.argv[1] + '.ppm')
for y in range(0, 200):
    run = 0
    for x in range(900, w):
        run = run + 1 if tuple(pixels[3 * (y * w + x):3 * (y * w + x) + 3]) == (255, 255, 255) else 0
        if run == 40:
            print(x - 39, y)
            sys.exit(0)
sys.exit(1)
PY
}

# The screen place of the pattern session's design pixel (0, 0) in
# $work/<shot>.png (or the .ppm main_shot makes): left of the first
# (0, 0, 160) pixel, the pattern's (1, 0).
find_pattern_origin() {  # shot
  if [ -f "$work/$1.png" ]; then gm convert "$work/$1.png" "$work/$1.ppm"; fi
  python3 - "$work/$1.ppm" <<'PY'
import sys
import ppm
w, h, pixels = ppm.read(sys.argv[1])
for y in range(h):
    for x in range(1, w):
        if tuple(pixels[3 * (y * w + x):3 * (y * w + x) + 3]) == (0, 0, 160):
            print(x - 1, y)
            sys.exit(0)
sys.exit(1)
PY
}

# The pattern session's design pixels a shot shows, "rrggbb" a line, for the
# design points "x,y" given, the design's pixel (0, 0) at ox, oy in
# $work/<shot>.ppm (made from <shot>.png when there is one).
shown() {  # shot x,y...
  local name=$1
  shift
  if [ -f "$work/$name.png" ]; then gm convert "$work/$name.png" "$work/$name.ppm"; fi
  python3 - "$work/$name.ppm" "$ox" "$oy" "$@" <<'PY'
import sys
import ppm
w, h, pixels = ppm.read(sys.argv[1])
ox, oy = int(sys.argv[2]), int(sys.argv[3])
for p in sys.argv[4:]:
    x, y = (int(v) for v in p.split(','))
    print('%02x%02x%02x' % tuple(pixels[3 * ((oy + y) * w + ox + x):3 * ((oy + y) * w + ox + x) + 3]))
PY
}
# The pattern's pixel (x, y) as "rrggbb".
pattern() { python3 -c "import sys; x, y = int(sys.argv[1]), int(sys.argv[2]); print('000000' if x == y else '%02x%02x%02x' % (x * 255 // 320, y, 160))" "$1" "$2"; }

# A left-button drag along a design row whose pixel (0, 0) is at ox, oy on the screen, from column 60 to column 260 unless given.
drag_row() {  # y [from to]
  local from=${2:-60} to=${3:-260}
  xdotool mousemove $((ox + from)) $((oy + $1)); pause 0.3
  xdotool mousedown 1; pause 0.2
  for x in $(seq $((from + 10)) 10 "$to"); do xdotool mousemove $((ox + x)) $((oy + $1)); pause 0.05; done
  xdotool mouseup 1; pause 1
}

# The top-left "x y" of the first run of this colour (rrggbb) inside a screen
# rectangle of the screenshot $work/<shot>.ppm (made from <shot>.png when there is one).
find_colour() {  # shot colour x0 y0 x1 y1
  if [ -f "$work/$1.png" ]; then gm convert "$work/$1.png" "$work/$1.ppm"; fi
  python3 - "$work/$1.ppm" "$2" "$3" "$4" "$5" "$6" <<'PY'
import sys
import ppm
width, height, pixels = ppm.read(sys.argv[1])
want = bytes.fromhex(sys.argv[2])
x0, y0, x1, y1 = (int(v) for v in sys.argv[3:7])
for y in range(max(0, y0), min(height, y1)):
    row = pixels[3 * width * y:3 * width * (y + 1)]
    xs = [x for x in range(max(0, x0), min(width, x1)) if row[3 * x:3 * x + 3] == want]
    if len(xs) > 20:
        print(min(xs), y)
        sys.exit(0)
sys.exit(1)
PY
}

# Fails, naming the first pixel that differs, unless every third pixel of the
# screen rectangle of $work/<shot>.ppm has this colour (rrggbb).
all_of() {  # shot colour x0 y0 x1 y1
  python3 - "$work/$1.ppm" "$2" "$3" "$4" "$5" "$6" <<'PY'
import sys
import ppm
w, h, pixels = ppm.read(sys.argv[1])
want = bytes.fromhex(sys.argv[2])
x0, y0, x1, y1 = (int(v) for v in sys.argv[3:7])
bad = [(x, y) for y in range(y0, y1, 3) for x in range(x0, x1, 3) if pixels[3 * (y * w + x):3 * (y * w + x) + 3] != want]
if bad:
    x, y = bad[0]
    sys.exit(f'{len(bad)} pixels are not {sys.argv[2]}, first at {bad[0]}: {pixels[3 * (y * w + x):3 * (y * w + x) + 3].hex()}')
PY
}

# The tool palette's top left in $work/<shot>.ppm, as "px py": found by its
# caption strip, 200 pixels of one strong colour two pixels in from its left
# edge, at or right of column x0 (a design window's title bar left of it can
# hold such a strip too).
find_palette() {  # shot [x0]
  python3 - "$work/$1.ppm" "${2:-0}" <<'PY'
import sys
import ppm
w, h, pixels = ppm.read(sys.argv[1])
at = lambda x, y: tuple(pixels[3 * (y * w + x):3 * (y * w + x) + 3])
for y in range(h):
    x = int(sys.argv[2])
    while x < w:
        c = at(x, y)
        end = x
        while end + 1 < w and at(end + 1, y) == c:
            end += 1
        if 190 <= end - x + 1 <= 202 and max(c) - min(c) > 60:
            print(x - 2, y - 1)
            sys.exit(0)
        x = end + 1
sys.exit('no palette')
PY
}

# The pattern session's design pixel (0, 0) and the tool palette's top left
# in $work/<shot>.ppm, as "ox oy px py": the design left of the first
# (0, 0, 160) pixel; the palette as find_palette finds it.
find_design_and_palette() {  # shot
  local design palette
  design=$(python3 - "$work/$1.ppm" <<'PY'
import sys
import ppm
w, h, pixels = ppm.read(sys.argv[1])
at = lambda x, y: tuple(pixels[3 * (y * w + x):3 * (y * w + x) + 3])
design = next(((x - 1, y) for y in range(h) for x in range(1, w) if at(x, y) == (0, 0, 160)), None)
if not design:
    sys.exit('no design')
print(*design)
PY
) || return 1
  palette=$(find_palette "$1") || return 1
  echo "$design $palette"
}
