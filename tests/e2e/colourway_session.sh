# Shared by the colour combination tool's runs, sourced after session.sh with
# shot_prefix set: screenshots kept as <shot_prefix>-<name>.png, clicks, the
# colour of a pixel of a shot, the squares' palette entries (entry i showing
# red i, green 255 - i, blue 7i), and the tool started from the palette pop-up
# on the session's squares: combo and cx, cy the Color Combo window and its
# place, px, py the tool palette, tx, ty the tool window.
shot() {  # name
  screen_shot "$work/$1.png"
  gm convert "$work/$1.png" "$work/$1.ppm"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/$shot_prefix-$1.png"; fi
}
# One window alone, quicker than the whole screen: its pixels stand at screen places less the window's place.
wshot() {  # window name
  xwd -id "$1" -silent | gm convert - "$work/$2.ppm"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then gm convert "$work/$2.ppm" "$DRAPESMITH_SCREENSHOT_DIR/$shot_prefix-$2.png"; fi
}
click() { xdotool mousemove --sync "$1" "$2"; sleep 0.3; xdotool click "${3:-1}"; sleep 0.8; }
colour_at() {  # shot x y: rrggbb
  python3 - "$work/$1.ppm" "$2" "$3" <<'PY'
import sys
import ppm
w, h, p = ppm.read(sys.argv[1])
x, y = int(sys.argv[2]), int(sys.argv[3])
print(bytes(p[3 * (y * w + x):3 * (y * w + x) + 3]).hex())
PY
}
expect_colour() {  # shot x y colour what
  local seen
  seen=$(colour_at "$1" "$2" "$3")
  [ "$seen" = "$4" ] || { echo "$5: $seen at $2,$3, not $4"; exit 1; }
}
entry() { printf '%02x%02x%02x' "$1" $((255 - $1)) $(((7 * $1) & 255)); }

start_colourway_tool() {
  shot opened
  read -r ox oy < <(find_colour opened "$(entry 2)" 0 60 900 900) || { echo "the design was not found"; cat "$work/app.log"; exit 1; }
  echo "the design's top left is at $ox,$oy"
  # Color Change is the pop-up's third usable entry; Color Combination the last of its menu.
  xdotool mousemove $((ox + 150)) $((oy + 150)) click 3; sleep 1
  for k in Down Down Down Right Down Down Down Down Return; do xdotool key "$k"; sleep 0.3; done
  combo=$(wait_window "^Color Combo$") || { echo "the Color Combo window did not open"; cat "$work/app.log"; exit 1; }
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$combo")"
  cx=$X; cy=$Y
  echo "the Color Combo window is at $cx,$cy (${WIDTH}x$HEIGHT)"
  shot started
  # The tool window stands under the palette (78 pixels high), found by its caption strip.
  read -r px py < <(find_colour started 308cc6 $((cx + WIDTH)) 0 1280 1024) || { echo "the palette was not found"; exit 1; }
  px=$((px - 2)); py=$((py - 1))
  tx=$px; ty=$((py + 78))
  echo "the tool window is at $tx,$ty"
}

# "Multi Color Way" opens the view in the Color Combo window's place: view
# and vx, vy, vw, vh the view and its place; rix, riy the large image's top
# left in the view's own pictures, ix, iy on the screen; cx, cy the chip of
# entry 2 on the screen.
open_multi_colourway() {
  click $((tx + 100)) $((ty + 37))
  view=$(wait_window "^Multi Color Way$") || { echo "the Multi Color Way view did not open"; cat "$work/app.log"; exit 1; }
  sleep 1.5
  eval "$(xdotool getwindowgeometry --shell "$view")"
  vx=$X; vy=$Y; vw=$WIDTH; vh=$HEIGHT
  echo "the view is at $vx,$vy (${vw}x$vh)"
  wshot "$view" multi
  xdotool search --onlyvisible --name "^Color Combo$" >/dev/null 2>&1 && { echo "the Color Combo window is still shown"; exit 1; }
  # In the view's own pictures (rix, riy) and on the screen (ix, iy; cx, cy).
  read -r rix riy < <(find_colour multi "$(entry 2)" 150 20 $vw $((vh - 130))) || { echo "the view does not show the design"; exit 1; }
  read -r rcx rcy < <(find_colour multi "$(entry 2)" 150 $((vh - 110)) $vw $vh) || { echo "no chip of entry 2"; exit 1; }
  expect_colour multi $((rcx + 50)) $((rcy + 5)) "$(entry 3)" "the next chip is not entry 3's"
  ix=$((vx + rix)); iy=$((vy + riy)); cx=$((vx + rcx)); cy=$((vy + rcy))
  echo "the large image is at $ix,$iy, the chip of entry 2 at $cx,$cy"
}
