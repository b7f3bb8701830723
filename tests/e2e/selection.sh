# Shared by the selection runs on the pattern design (pattern.py), after
# session.sh: the design found on the screen, presses on its pixels, a
# rectangle selected with the work-area tool and the selection copied. Each
# step waits for the state it brings about rather than for a fixed time.
command -v xclip >/dev/null || { echo "xclip is missing (scripts/setup.sh installs it)"; exit 1; }

# Runs the command every 0.3 s until it succeeds, at most `tries` times; the
# last failure's words are shown.
wait_until() {  # tries command...
  local tries=$1
  shift
  for _ in $(seq $((tries - 1))); do "$@" 2>/dev/null && return 0; sleep 0.3; done
  "$@"
}

# A pattern check (pattern.py) run on $work: prints its result, fails with its reason.
pattern_check() {  # python expression over pattern and work
  python3 - "$work" "$1" <<'PY'
import sys
import pattern
work = sys.argv[1]
result = eval(sys.argv[2], {'pattern': pattern, 'work': work})
if isinstance(result, str):
    print(result, file=sys.stderr)
    sys.exit(1)
if isinstance(result, tuple):
    print(*result)
PY
}

# The main window's shot `name`, and ox, oy: the screen place (in the main
# window) of the design's pixel (0, 0); X, Y: the main window's place.
find_design() {  # name
  main_shot "$prefix" "$1"
  read -r ox oy < <(pattern_check "pattern.find(work + '/$1.ppm') or 'the design is not on the screen'") || return 1
  eval "$(xdotool getwindowgeometry --shell "$win")"
}

design_point() { xdotool mousemove --sync $((X + ox + $1)) $((Y + oy + $2)); sleep 0.3; }

# The work-area tool (Ctrl+W) and two presses, one at each corner; done once
# the selection's dotted outline is on the screen (shot `selected`).
select_rectangle() {  # x0 y0 x1 y1
  main_key ctrl+w
  sleep 0.5
  design_point "$1" "$2"
  xdotool click 1
  sleep 0.3
  design_point $((($1 + $3) / 2)) $((($2 + $4) / 2))
  design_point "$3" "$4"
  xdotool click 1
  xdotool mousemove --sync $((X + 5)) $((Y + 5))
  selected_shows() {
    main_shot "$prefix" selected && pattern_check "pattern.dotted(work + '/selected.ppm', $ox, $oy, $1, $2, $3, $4)"
  }
  wait_until 20 selected_shows "$@"
}

# Ctrl+C until the clipboard holds the picture of the design's rectangle
# (x0, y0)-(x1, y1), its sides within `slack` pixels ($work/clipboard.png).
copy_selection() {  # x0 y0 x1 y1 slack
  copied() {
    timeout 5 xclip -selection clipboard -o -t image/png >"$work/clipboard.png" 2>/dev/null &&
      gm convert "$work/clipboard.png" "$work/clipboard.ppm" &&
      pattern_check "pattern.copied(work + '/clipboard.ppm', $1, $2, $3, $4, $5)"
  }
  main_key ctrl+c
  wait_until 20 copied "$@" || { main_key ctrl+c; wait_until 20 copied "$@"; }
}

# The pattern design opened from the command line and found on the screen
# (shot `opened`); `app` and `tool` are the run's arguments.
open_pattern() {
  start_pattern_session "$app" "$tool"
  wait_until 20 find_design opened || { echo "the opened design was not found"; cat "$work/app.log"; exit 1; }
}

# The tool palette in the main window's shot `name`: px, py, the left end of
# its caption strip (190 to 202 pixels of one strong colour in the window's
# right half); the palette's first button lies at (px + 14, py + 24).
find_palette() {  # name
  main_shot "$prefix" "$1"
  read -r px py < <(python3 - "$work/$1.ppm" <<'PY'
import sys
import ppm
w, h, pixels = ppm.read(sys.argv[1])
at = lambda x, y: tuple(pixels[3 * (y * w + x):3 * (y * w + x) + 3])
for y in range(h):
    x = w // 2
    while x < w:
        c = at(x, y)
        end = x
        while end + 1 < w and at(end + 1, y) == c:
            end += 1
        if 190 <= end - x + 1 <= 202 and max(c) - min(c) > 60:
            print(x, y)
            sys.exit(0)
        x = end + 1
sys.exit(1)
PY
  )
}

# The selection dropped (Ctrl+Shift+A), the design saved as `path`, and its
# rows as the design file tool prints them into $work/rows.txt.
save_full_colour() {  # path
  main_key ctrl+shift+a
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  save_as "$1" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
  sleep 1
  "$tool" row "$1" 0 240 >"$work/rows.txt"
}

# A 256-colour squares design made by the design file tool (`command`: make8
# or make8specks) opened from the command line, its indices kept in
# $work/before.txt, and found in the main window: ox, oy the place of its
# top left pixel (entry 2's colour, 2 253 14), X, Y the main window's.
open_squares() {  # command
  start_made_session "$app" "$tool" "$1" squares.tex
  QT_QPA_PLATFORM=offscreen "$tool" rows256 "$design" >"$work/before.txt"
  squares_found() { main_shot "$prefix" opened && read -r ox oy < <(find_colour opened 02fd0e 0 40 900 900); }
  wait_until 20 squares_found || { echo "the design was not found"; cat "$work/app.log"; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$win")"
  echo "the design's top left is at $ox,$oy of the main window"
}
