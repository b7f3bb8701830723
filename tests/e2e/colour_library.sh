#!/usr/bin/env bash
# The user colour library window in the real program: two libraries in the
# colour folder; the palette window's library panel chooses the user colour
# library and shows its window, which opens the second library from its file
# list (Enter on the file); a double click on its first colour cell puts that
# colour into the palette's chosen entry, and the palette window shows it. The
# list's colour book item then shows the colour book window, whose chip goes
# into the palette the same way.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
. "$(dirname "$0")/colour_session.sh"
shot_prefix=colour-library

# The libraries, laid out byte by byte as a current file: version 501, count,
# one layout-2 record per colour (named, no file name, no tags).
colour_folder="$work/home/.local/share/Ashgrove/Drapesmith4.0/Color"
mkdir -p "$colour_folder"
write_library() {  # file name rrggbb
  python3 - "$@" <<'PY'
import struct, sys
path, name, rgb = sys.argv[1], sys.argv[2], bytes.fromhex(sys.argv[3])
record = struct.pack('<iBHHBBHHH', 1, 0, 0x5000, 0, 0, 0, 0, 0, 0)
record += bytes([rgb[2], rgb[1], rgb[0], 0])
record += struct.pack('<dddd', rgb[0], rgb[1], rgb[2], 999.0)
text = name.encode('utf-16-le') + b'\0\0'
record += struct.pack('<H', len(name) + 1) + text
open(path, 'wb').write(struct.pack('<ii', 501, 1) + record)
PY
}
write_library "$colour_folder/autumn.ucl" Rust b7410e
write_library "$colour_folder/lagoon.ucl" Lagoon 1ba38c
# A colour book of one colour with its order, code and name tags.
mkdir -p "$colour_folder/Books"
python3 - "$colour_folder/Books/Linen.pcl" <<'PY'
import struct, sys
rgb = bytes.fromhex('6a2fb4')
record = struct.pack('<iBHHBBHHH', 1, 0, 0x7006, 0, 0, 0, 0, 0, 0) + bytes([rgb[2], rgb[1], rgb[0], 0])
record += struct.pack('<dddd', rgb[0], rgb[1], rgb[2], 999.0)
record += struct.pack('<HH', 1, 0) * 2
tags = [(100, 4, struct.pack('<i', 1)), (101, 2, b'11-0601\0'), (102, 2, b'Iris\0'), (1, 1, b'\0')]
record += b'\xff' + struct.pack('<i', len(tags))
for tag, kind, data in tags:
    size = {1: 1, 2: 1, 4: 4}[kind]
    record += struct.pack('<HHI', tag, kind, len(data) // size) + data
open(sys.argv[1], 'wb').write(struct.pack('<ii', 501, 1) + record)
PY

start_pattern_session "$app" "$tool"
shot start
# The palette's library panel, its user colour library (the list's last item) shown.
open_library_panel
show_library End
library=$(wait_window 'autumn\.ucl$')
shot library "$library"
eval "$(xdotool getwindowgeometry --shell "$library")"
lx=$X; ly=$Y; lw=$WIDTH; lh=$HEIGHT
find_colour library b7410e 0 0 "$lw" "$lh" >/dev/null || { echo "the first library's colour is not shown"; exit 1; }
# The second library, opened from the window's file list: the last file, Enter.
click $((lx + 100)) $((ly + lh - 40))
key End Return
shot lagoon "$library"
at=$(find_colour lagoon 1ba38c 0 0 "$lw" "$lh") || { echo "the opened library's colour is not shown"; exit 1; }
if find_colour lagoon b7410e 0 0 "$lw" "$lh" >/dev/null; then echo "the first library is still shown"; exit 1; fi
read -r cx cy <<<"$at"
shot before
if find_colour before 1ba38c $((px)) $((py)) $((px + 300)) $((py + 400)) >/dev/null; then
  echo "the palette shows the library colour before it was sent"; exit 1
fi
# A double click on the colour's cell sends it to the palette's chosen entry;
# the library window's Exit button hides it again.
xdotool mousemove $((lx + cx + 20)) $((ly + cy + 20)) click --repeat 2 --delay 80 1
sleep 0.8
click $((lx + 705)) $((ly + 20))
xdotool search --onlyvisible --name 'lagoon\.ucl$' >/dev/null 2>&1 && { echo "the library window did not close"; exit 1; }
shot palette
eval "$(xdotool getwindowgeometry --shell "$palette")"
find_colour palette 1ba38c "$X" "$Y" $((X + WIDTH)) $((Y + HEIGHT)) >/dev/null ||
  { echo "the palette does not show the library colour"; exit 1; }

# The colour book: the library list's first item, shown by the display button;
# a double click on its chip sends the colour to the palette.
show_library Home
book=$(wait_window '^Colour Book$')
shot book "$book"
eval "$(xdotool getwindowgeometry --shell "$book")"
bx=$X; by=$Y
at=$(find_colour book 6a2fb4 0 0 "$WIDTH" "$HEIGHT") || { echo "the book's chip is not shown"; exit 1; }
read -r cx cy <<<"$at"
xdotool mousemove $((bx + cx + 10)) $((by + cy + 10)) click --repeat 2 --delay 80 1
sleep 0.8
xdotool windowunmap "$book"
sleep 0.5
shot palette-book
eval "$(xdotool getwindowgeometry --shell "$palette")"
find_colour palette-book 6a2fb4 "$X" "$Y" $((X + WIDTH)) $((Y + HEIGHT)) >/dev/null ||
  { echo "the palette does not show the book colour"; exit 1; }
echo "a user colour library opened from its window and a colour book chip, each sent to the palette and shown there"
