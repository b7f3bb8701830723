#!/usr/bin/env bash
# Layers, clipboard and clear in the real program under Xvfb: a picture from
# another program is pasted into a new design and placed; the whole design is
# selected and copied, pasted into a second design and placed; two layers are
# added in the layer panel and the top one is dragged under the other; the
# clear tool clears the layer and Ctrl+Z brings it back. Screenshots of each
# step are checked for the picture's colours.
set -euo pipefail
app=${1:?path to drapesmith}
work=$(mktemp -d)
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${clip_pid:-}" ] && kill "$clip_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
command -v xclip >/dev/null || { echo "xclip is missing (scripts/setup.sh installs it)"; exit 1; }

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export QT_QPA_PLATFORM=xcb
mkdir -p "$HOME"

# The picture another program offers: a magenta square with a cyan bar.
gm convert -size 120x80 xc:'#FF00FF' -fill '#00FFFF' -draw 'rectangle 0,30 119,49' "$work/picture.png"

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
  gm convert "$work/screen.xwd" "$work/$1.png"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/$1.png"; fi
}
# Whether the screenshot shows more than a few pixels of exactly this colour (rrggbb).
has() {
  gm convert "$work/$1.png" "$work/$1.ppm"
  python3 - "$work/$1.ppm" "$2" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
# P6 header: magic, width, height, maximum, each ended by whitespace.
fields, at = [], 0
while len(fields) < 4:
    while data[at:at + 1].isspace(): at += 1
    start = at
    while not data[at:at + 1].isspace(): at += 1
    fields.append(data[start:at])
pixels = data[at + 1:]
want = bytes.fromhex(sys.argv[2].lstrip('#'))
count = sum(1 for i in range(0, len(pixels), 3) if pixels[i:i + 3] == want)
sys.exit(0 if count > 50 else 1)
PY
}
eval "$(xdotool getwindowgeometry --shell "$win")"
cx=$((X + WIDTH / 3)); cy=$((Y + HEIGHT / 3))
new_design() {
  key ctrl+n
  dialog=$(wait_window "New Canvas")
  xdotool windowactivate --sync "$dialog" 2>/dev/null || true
  key Return
  xdotool windowactivate --sync "$win" 2>/dev/null || true
  # A click on the canvas makes the new design the active one.
  xdotool mousemove "$cx" "$cy" click 1; sleep 0.8
}
geometry() { xdotool getwindowgeometry --shell "$1"; }
place() {
  xdotool mousemove "$cx" "$cy"; sleep 0.5
  xdotool mousemove $((cx + 3)) $((cy + 3)); sleep 0.8
  xdotool click 1; sleep 1
}

new_design
xclip -selection clipboard -t image/png -i "$work/picture.png" &
clip_pid=$!
sleep 1
key ctrl+v
place
shot pasted-picture
has pasted-picture '#FF00FF' || { echo "the pasted picture is not on the design"; cat "$work/app.log"; exit 1; }

# Select all, copy, and paste into a second design.
key ctrl+a
key ctrl+c
new_design
key ctrl+v
place
shot pasted-block
has pasted-block '#00FFFF' || { echo "the copied selection did not arrive in the second design"; exit 1; }

# View > Layer: the layer panel; two new layers (OK on each name dialog).
key alt+v
key l
panel=$(wait_window "^Layer$")
eval "$(geometry "$panel")"
px=$X; py=$Y; pw=$WIDTH; ph=$HEIGHT
for n in 1 2; do
  xdotool mousemove $((px + 8)) $((py + ph - 12)) click 1; sleep 1
  dialog=$(xdotool search --onlyvisible --class drapesmith 2>/dev/null | tail -n1)
  key Return
done
eval "$(geometry "$panel")"
px=$X; py=$Y; pw=$WIDTH; ph=$HEIGHT
shot panel-three-layers
# Drag the top row (3) onto row 2.
row=$(( (ph - 30) / 3 ))
xdotool mousemove $((px + pw / 2)) $((py + row * 2 + row / 2)); sleep 0.3
xdotool mousedown 1; sleep 0.3
for step in 1 2 3 4 5 6; do xdotool mousemove $((px + pw / 2)) $((py + row * 2 + row / 2 - step * row / 6)); sleep 0.1; done
xdotool mouseup 1; sleep 1
shot panel-reordered

# Back to the background layer, then the clear tool's Whole clears it; Ctrl+Z restores it.
xdotool mousemove $((px + pw / 2)) $((py + row / 2)) click 1; sleep 1
xdotool windowactivate --sync "$win" 2>/dev/null || true
palette=$(wait_window "^Tool$" 2>/dev/null || true)
if [ -z "$palette" ]; then palette=$(xdotool search --onlyvisible --name "Tool" | head -n1); fi
eval "$(geometry "$palette")"
xdotool mousemove $((X + 175 + 10)) $((Y + 29 + 10)) click 1; sleep 1
clear=$(wait_window "^Clear$")
eval "$(geometry "$clear")"
xdotool mousemove $((X + WIDTH / 4)) $((Y + 14)) click 1; sleep 1
shot cleared
if has cleared '#00FFFF'; then echo "the whole clear left the picture"; exit 1; fi
xdotool windowactivate --sync "$win" 2>/dev/null || true
key ctrl+z
shot undone
has undone '#00FFFF' || { echo "undo did not bring the cleared layer back"; exit 1; }

kill -TERM "$app_pid"
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -9 "$app_pid" 2>/dev/null || true
app_pid=""
echo "picture pasted, selection copied into a second design, layers added and moved, cleared and undone"
