#!/usr/bin/env bash
# A book colour changed through the user colour entry form in the real
# program: the colour book window, its second book chosen in its book list; a
# right click on a colour that may be edited opens the entry form, which gets
# a name, "Normal Color" and pure green in its HLS boxes; OK. The chip shows
# green, the working copy's record holds the new name and colour with its
# code kept, the other record and the book file itself are untouched, and the
# first book (listed before it) was not opened over the working copy.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
. "$(dirname "$0")/colour_session.sh"
shot_prefix=colour-book-entry

data="$work/home/.local/share/Ashgrove/Drapesmith4.0"
mkdir -p "$data/Color/Books"
# Books laid out byte by byte: version 501, count, layout-2 records with the
# order, code and name tags (a view-only byte 1 = 0 where asked).
write_book() {  # path rrggbb:code:viewonly...
  python3 - "$@" <<'PY'
import struct, sys
records = b''
for order, spec in enumerate(sys.argv[2:]):
    colour, code, view_only = spec.split(':')
    rgb = bytes.fromhex(colour)
    record = struct.pack('<iBHHBBHHH', 1, 0, 0x7006, 0, 0, 0, 0, 0, 0) + bytes([rgb[2], rgb[1], rgb[0], 0])
    record += struct.pack('<dddd', rgb[0], rgb[1], rgb[2], 999.0)
    record += struct.pack('<HH', 1, 0) * 2
    tags = [(100, 4, struct.pack('<i', order + 1)), (101, 2, code.encode() + b'\0'), (102, 2, b'Shade\0')]
    if view_only == '1':
        tags.append((1, 1, b'\0'))
    record += b'\xff' + struct.pack('<i', len(tags))
    for tag, kind, payload in tags:
        size = {1: 1, 2: 1, 4: 4}[kind]
        record += struct.pack('<HHI', tag, kind, len(payload) // size) + payload
    records += record
open(sys.argv[1], 'wb').write(struct.pack('<ii', 501, len(sys.argv) - 2) + records)
PY
}
write_book "$data/Color/Books/Alder.pcl" 8a8a2a:12-0100:1
write_book "$data/Color/Books/Linen.pcl" 6a2fb4:11-0601:0 2f6ab4:11-0602:0
cp "$data/Color/Books/Linen.pcl" "$work/linen-before.pcl"

start_pattern_session "$app" "$tool"
open_library_panel
show_library Home
book=$(wait_window '^Colour Book$')
eval "$(xdotool getwindowgeometry --shell "$book")"
bx=$X; by=$Y; bw=$WIDTH; bh=$HEIGHT
# The book list: its last book, Linen.
click $((bx + 100)) $((by + 15))
key End Return
shot book "$book"
at=$(find_colour book 6a2fb4 0 0 "$bw" "$bh") || { echo "the second book's chip is not shown"; exit 1; }
read -r cx cy <<<"$at"
copy="$data/Backup/colourbook.bak"
cmp -s "$copy" "$work/linen-before.pcl" || { echo "the working copy is not the chosen book"; exit 1; }

# A right click on the chip: the entry form, its name box focused and selected.
click $((bx + cx + 10)) $((by + cy + 10)) 3
form=$(wait_window '^User Color Data$')
xdotool windowactivate --sync "$form" 2>/dev/null || xdotool windowfocus --sync "$form" 2>/dev/null || true
sleep 0.5
shot form "$form"
xdotool type --delay 30 Heather
# The book list's first entry, "Normal Color": the HLS boxes show.
key Tab Home
eval "$(xdotool getwindowgeometry --shell "$form")"
fx=$X; fy=$Y
type_hls 120 50 100
shot filled "$form"
key Return
for _ in $(seq 50); do xdotool search --onlyvisible --name '^User Color Data$' >/dev/null 2>&1 || break; sleep 0.2; done
xdotool search --onlyvisible --name '^User Color Data$' >/dev/null 2>&1 && { echo "the entry form stayed open"; exit 1; }

shot changed "$book"
find_colour changed 00ff00 0 0 "$bw" "$bh" >/dev/null || { echo "the chip does not show the new colour"; exit 1; }
if find_colour changed 6a2fb4 0 0 "$bw" "$bh" >/dev/null; then echo "the chip still shows the old colour"; exit 1; fi
find_colour changed 2f6ab4 0 0 "$bw" "$bh" >/dev/null || { echo "the other chip is gone"; exit 1; }
cmp -s "$data/Color/Books/Linen.pcl" "$work/linen-before.pcl" || { echo "the book file itself was written"; exit 1; }
python3 - "$copy" "$work/linen-before.pcl" <<'PY'
import struct, sys
data, before = open(sys.argv[1], 'rb').read(), open(sys.argv[2], 'rb').read()
if struct.unpack('<ii', data[:8]) != (501, 2):
    sys.exit('the working copy lost its head: %r' % (data[:8],))
# The second record is the tail of the file and stays as it was.
tail = before[-(len(before) - 8) // 2:]
if not data.endswith(tail):
    sys.exit('the second record changed')
first = data[8:len(data) - len(tail)]
# Blue, green and red follow the 17 bytes of the record's head.
if first[17:20] != bytes([0, 255, 0]):
    sys.exit('the record holds %s, not green' % first[17:20].hex())
if 'Heather'.encode('utf-16-le') not in first:
    sys.exit('the record does not hold the new name')
if b'11-0601\0' not in first:
    sys.exit('the record lost its code')
PY

echo "a colour of the chosen book renamed and mixed anew in the entry form, written into the working copy only"
