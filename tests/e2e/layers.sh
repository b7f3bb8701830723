#!/usr/bin/env bash
# The paste from another program in the real program under Xvfb: a picture
# another program offers on the X11 clipboard (xclip) is pasted into a new
# design and placed; the screenshot shows its colours. The paste between
# designs, the layer panel, the clear tool and undo are in-process cases
# (tests/e2e/cases/LayersPasteClear.cpp).
set -euo pipefail
app=${1:?path to drapesmith}
command -v xclip >/dev/null || { echo "xclip is missing (scripts/setup.sh installs it)"; exit 1; }
. "$(dirname "$0")/session.sh"
start_session "$app"
# The designs are changed: a plain end would wait on the save question.
cleanup_clip() {
  [ -n "${clip_pid:-}" ] && kill "$clip_pid" 2>/dev/null || true
  [ -n "${app_pid:-}" ] && kill -KILL "$app_pid" 2>/dev/null || true
  cleanup
}
trap cleanup_clip EXIT
# The picture another program offers: a magenta square with a cyan bar.
gm convert -size 120x80 xc:'#FF00FF' -fill '#00FFFF' -draw 'rectangle 0,30 119,49' "$work/picture.png"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"

key() { xdotool key --clearmodifiers "$@"; pause 0.8; }
# Without a window manager nobody gives the focus back when a window closes.
main_key() { xdotool windowfocus --sync "$win" 2>/dev/null || true; key "$@"; }
wait_window() {
  for _ in $(seq 50); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    pause 0.2
  done
  echo "no window '$1'" >&2
  return 1
}
shot() {
  xwd -root -silent >"$work/screen.xwd"
  gm convert "$work/screen.xwd" "$work/$1.png"
  # The kept picture shows the tool windows as the user sees them (session.sh's screen_shot);
  # the checks read the plain capture.
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then screen_shot "$DRAPESMITH_SCREENSHOT_DIR/$1.png"; fi
}
# Whether the screenshot shows more than a few pixels of exactly this colour
# (rrggbb) between screen columns x0 and x1.
has() {
  gm convert "$work/$1.png" "$work/$1.ppm"
  python3 - "$work/$1.ppm" "$2" "${3:-0}" "${4:-99999}" <<'PY'
import sys
import ppm
width, _, pixels = ppm.read(sys.argv[1])
want = bytes.fromhex(sys.argv[2].lstrip('#'))
x0, x1 = int(sys.argv[3]), int(sys.argv[4])
count = sum(1 for i in range(0, len(pixels), 3)
            if x0 <= (i // 3) % width < x1 and pixels[i:i + 3] == want)
sys.exit(0 if count > 50 else 1)
PY
}
geometry() { xdotool getwindowgeometry --shell "$1"; }
eval "$(geometry "$win")"
mx=$X; my=$Y; mw=$WIDTH; mh=$HEIGHT
# The start-up design fills the left of the work space; a new one opens at its right,
# under the pen manager and the navigator at the top right and the tool palette
# below them: the click goes left of that column.
right_x=$((mx + mw * 31 / 40)); right_y=$((my + mh * 9 / 20))
split=$((mx + mw * 7 / 10))
place() {
  xdotool mousemove "$1" "$2"; pause 0.5
  xdotool mousemove $(($1 + 3)) $(($2 + 3)); pause 0.8
  xdotool click 1; pause 1
}

# A new full-colour design (Ctrl+Shift+N); it opens beside the start-up one.
main_key ctrl+shift+n
dialog=$(wait_window "New Canvas")
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
key Return
# The picture of another program pasted into it and placed.
xdotool mousemove "$right_x" "$right_y" click 1; pause 0.8
xclip -selection clipboard -t image/png -i "$work/picture.png" &
clip_pid=$!
pause 1
main_key ctrl+v
place "$right_x" "$right_y"
shot pasted-picture
has pasted-picture FF00FF "$split" || { echo "the pasted picture is not on the new design"; cat "$work/app.log"; exit 1; }

# The designs are changed: closing would ask to save them, so the run ends here.
kill -KILL "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
echo "the picture of another program pasted and placed"
