# Shared by the colour library runs, sourced after session.sh: clicks,
# screenshots kept as <shot_prefix>-<name>.png, the palette window opened
# (palette, px, py) and one library of its library panel shown.
click() { xdotool mousemove "$1" "$2" click "${3:-1}"; sleep 0.8; }
shot() {  # name [window]
  screen_shot "$work/$1.png" ${2:-}
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/$shot_prefix-$1.png"; fi
}
# View > Palette, then the palette's library panel (L).
open_library_panel() {
  open_from_menu '^Palette$' alt+v p
  palette=$opened
  eval "$(xdotool getwindowgeometry --shell "$palette")"
  px=$X; py=$Y
  click $((px + 44)) $((py + 102))
}
# The library list's item the keys choose (Home: the colour book, End: the user
# colour library), shown by the display button (D).
show_library() {  # key...
  click $((px + 129)) $((py + 144))
  key "$@" Return
  click $((px + 37)) $((py + 144))
}
# The entry form's HLS boxes (the form at fx, fy): hue, lightness, saturation typed.
type_hls() {  # hue lightness saturation
  local y value
  for box in "178 $1" "210 $2" "242 $3"; do
    read -r y value <<<"$box"
    click $((fx + 220)) $((fy + y))
    key ctrl+a
    xdotool type --delay 30 "$value"
    sleep 0.3
  done
}
# The colour folder with a colour book Linen of one colour (6a2fb4, code
# 11-0601) and a user library of one colour (Rust, b7410e), laid out byte by
# byte; data is the program's data folder.
write_book_and_library() {  # library-file-name
  data="$work/home/.local/share/Ashgrove/Drapesmith4.0"
  mkdir -p "$data/Color/Books"
  python3 - "$data/Color/Books/Linen.pcl" "$data/Color/$1" <<'PY'
import struct, sys
def record(rgb, infor, name, tags):
    out = struct.pack('<iBHHBBHHH', 1, 0, infor, 0, 0, 0, 0, 0, 0) + bytes([rgb[2], rgb[1], rgb[0], 0])
    out += struct.pack('<dddd', rgb[0], rgb[1], rgb[2], 999.0)
    out += struct.pack('<H', len(name) + 1) + name.encode('utf-16-le') + b'\0\0'
    if tags:
        out += b'\xff' + struct.pack('<i', len(tags))
        for tag, kind, payload in tags:
            out += struct.pack('<HHI', tag, kind, len(payload) // {1: 1, 2: 1, 4: 4}[kind]) + payload
    return out
book = record(bytes.fromhex('6a2fb4'), 0x5006, '', [(100, 4, struct.pack('<i', 1)), (101, 2, b'11-0601\0')])
open(sys.argv[1], 'wb').write(struct.pack('<ii', 501, 1) + book)
library = record(bytes.fromhex('b7410e'), 0x5000, 'Rust', [])
open(sys.argv[2], 'wb').write(struct.pack('<ii', 501, 1) + library)
PY
}
# The colour book window from the palette's library panel (book; bx, by, bw,
# bh), showing a chip of this colour.
show_colour_book() {  # rrggbb
  open_library_panel
  show_library Home
  book=$(wait_window '^Colour Book$')
  eval "$(xdotool getwindowgeometry --shell "$book")"
  bx=$X; by=$Y; bw=$WIDTH; bh=$HEIGHT
  shot book "$book"
  find_colour book "$1" 0 0 "$bw" "$bh" >/dev/null || { echo "the book's chip is not shown"; return 1; }
}
# The colour book window's Files menu: Read..., Save As..., Rename...,
# Delete... (then Make Book...); the chosen command's file dialog gets a path.
library_command() {  # entries-down title path
  local dialog before
  before=$(xdotool search --onlyvisible --class . 2>/dev/null | sort)
  click $((bx + bw - 154)) $((by + 15))
  # The keys wait for the menu: under load it can show after the click's pause.
  for _ in $(seq 50); do
    [ "$(xdotool search --onlyvisible --class . 2>/dev/null | sort)" != "$before" ] && break
    sleep 0.1
  done
  # shellcheck disable=SC2046
  key $(printf 'Down %.0s' $(seq "$1")) Return
  dialog=$(wait_window "^$2\$")
  xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  sleep 0.5
  xdotool type --delay 20 "$3"
  key Return
  for _ in $(seq 50); do xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | grep -qx "$dialog" || return 0; sleep 0.2; done
  echo "the $2 dialog stayed open"; return 1
}
wait_for() {  # command...: true once it succeeds (ten seconds at the most)
  for _ in $(seq 50); do "$@" && return 0; sleep 0.2; done; return 1
}
