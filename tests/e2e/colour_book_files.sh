#!/usr/bin/env bash
# The colour book window's file commands on user colour libraries in the real
# program, from its Files menu, each naming its file in a file dialog: Save
# As writes the working copy as a library and Read shows another library in
# the window's pages (colour_book_rename.sh: Rename and Delete).
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
. "$(dirname "$0")/colour_session.sh"
shot_prefix=colour-book-files

data="$work/home/.local/share/Ashgrove/Drapesmith4.0"
mkdir -p "$data/Color/Books"
# A book of one colour and a library of another, laid out byte by byte.
python3 - "$data/Color/Books/Linen.pcl" "$data/Color/autumn.ucl" <<'PY'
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
copy="$data/Backup/colourbook.bak"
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
# Save As: the working copy becomes a user library.
library_command 2 'Save As' "$data/Color/mine"
wait_for test -s "$data/Color/mine.ucl" || { echo "no library was saved"; exit 1; }
cmp -s "$data/Color/mine.ucl" "$copy" || { echo "the saved library is not the working copy"; exit 1; }
# Read: another library into the working copy, shown as the pages.
library_command 1 Read "$data/Color/autumn.ucl"
sleep 0.5
shot read "$book"
find_colour read b7410e 0 0 "$bw" "$bh" >/dev/null || { echo "the library read is not shown"; exit 1; }
if find_colour read 6a2fb4 0 0 "$bw" "$bh" >/dev/null; then echo "the book is still shown after the library was read"; exit 1; fi
echo "the working copy saved as a library through the Files menu, another library read and shown"
