#!/usr/bin/env bash
# The colour book window's file commands on user colour libraries in the real
# program, from its Files menu, each naming its file in a file dialog: Rename
# gives a library a new name typed into its question, Delete moves it to the
# trash after Yes (colour_book_files.sh: Save As and Read).
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
. "$(dirname "$0")/colour_session.sh"
shot_prefix=colour-book-rename

data="$work/home/.local/share/Ashgrove/Drapesmith4.0"
mkdir -p "$data/Color/Books"
# A book of one colour and a library of another, laid out byte by byte.
python3 - "$data/Color/Books/Linen.pcl" "$data/Color/mine.ucl" <<'PY'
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

start_pattern_session "$app" "$tool"
open_library_panel
show_library Home
book=$(wait_window '^Colour Book$')
eval "$(xdotool getwindowgeometry --shell "$book")"
bx=$X; by=$Y; bw=$WIDTH; bh=$HEIGHT
shot book "$book"
find_colour book 6a2fb4 0 0 "$bw" "$bh" >/dev/null || { echo "the book's chip is not shown"; exit 1; }
# The Files button's menu: Read..., Save As..., Rename..., Delete... (then Make
# Book...); each names its file in a file dialog.
library_command() {  # entries-down title path
  click $((bx + bw - 154)) $((by + 15))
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
wait_for() {  # test-expression...
  for _ in $(seq 50); do "$@" && return 0; sleep 0.2; done; return 1
}
# Rename: mine.ucl becomes ours.ucl (the new name typed into the question).
library_command 3 Rename "$data/Color/mine.ucl"
question=$(wait_window '^Rename$')
xdotool windowactivate --sync "$question" 2>/dev/null || xdotool windowfocus --sync "$question" 2>/dev/null || true
sleep 0.5
xdotool type --delay 30 ours
key Return
wait_for test -s "$data/Color/ours.ucl" || { echo "the library was not renamed"; exit 1; }
[ ! -e "$data/Color/mine.ucl" ] || { echo "the old name is still there"; exit 1; }
# Delete: ours.ucl moved to the trash after Yes.
library_command 4 Delete "$data/Color/ours.ucl"
sleep 1
key y
wait_for test ! -e "$data/Color/ours.ucl" || { echo "the library was not deleted"; exit 1; }
ls "$work/home/.local/share/Trash/files/" | grep -q '^ours' || { echo "the library is not in the trash"; exit 1; }
echo "a user library renamed and moved to the trash through the colour book window's Files menu"
