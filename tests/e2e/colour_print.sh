#!/usr/bin/env bash
# Printing colour libraries in the real program, through the common printer
# dialog's PDF entry: a colour book of 300 colours from the palette's library
# panel (Print tab, "Small", five pages asked: three sheets of 140, 140 and 20
# colours), the same book saved as a picture through the location button, and
# the colour chart of the palette (its one page, in two copies). A right click
# on a book chip that is only viewed shows its "Color Info".
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
. "$(dirname "$0")/colour_session.sh"
shot_prefix=colour-print

colour_folder="$work/home/.local/share/Ashgrove/Drapesmith4.0/Color"
mkdir -p "$colour_folder/Books"
# 300 colours with order, code and name tags; the first is only viewed.
python3 - "$colour_folder/Books/Linen.pcl" <<'PY'
import struct, sys
records = b''
for i in range(300):
    rgb = bytes([(i * 7) % 256, 40 + i % 100, 200 - i % 150]) if i else bytes.fromhex('6a2fb4')
    record = struct.pack('<iBHHBBHHH', 1, 0, 0x7006, 0, 0, 0, 0, 0, 0) + bytes([rgb[2], rgb[1], rgb[0], 0])
    record += struct.pack('<dddd', rgb[0], rgb[1], rgb[2], 999.0)
    record += struct.pack('<HH', 1, 0) * 2
    tags = [(100, 4, struct.pack('<i', i + 1)), (101, 2, b'11-%04d\0' % (600 + i)), (102, 2, b'Shade %d\0' % i)]
    if i == 0:
        tags.append((1, 1, b'\0'))
    record += b'\xff' + struct.pack('<i', len(tags))
    for tag, kind, data in tags:
        size = {1: 1, 2: 1, 4: 4}[kind]
        record += struct.pack('<HHI', tag, kind, len(data) // size) + data
    records += record
open(sys.argv[1], 'wb').write(struct.pack('<ii', 501, 300) + records)
PY

pdf_pages() { python3 -c "import re,sys; d=open(sys.argv[1],'rb').read(); print(len(re.findall(rb'/Type\s*/Page[^s]', d)))" "$1"; }
wait_file() { for _ in $(seq 150); do [ -s "$1" ] && return 0; sleep 0.2; done; echo "no file $1"; return 1; }
# The common printer dialog: its last printer entry is the PDF file, whose
# name is typed into the file box, then the number of copies; Return is OK.
print_to_pdf() {  # path [copies]
  local dialog
  dialog=$(wait_window '^Print$')
  xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  sleep 0.5
  shot print-dialog "$dialog"
  key End Tab Tab ctrl+a
  xdotool type --delay 30 "$1"
  key Tab ctrl+a
  xdotool type --delay 30 "${2:-1}"
  sleep 0.3
  key Return
  wait_file "$1"
}

start_pattern_session "$app" "$tool"
# The library panel, the colour book (the list's first item) shown.
open_library_panel
show_library Home
book=$(wait_window '^Colour Book$')
shot book "$book"
eval "$(xdotool getwindowgeometry --shell "$book")"
bx=$X; by=$Y
at=$(find_colour book 6a2fb4 0 0 "$WIDTH" "$HEIGHT") || { echo "the book's first chip is not shown"; exit 1; }
read -r cx cy <<<"$at"
# A right click on the first chip, a colour that is only viewed: its information.
click $((bx + cx + 10)) $((by + cy + 10)) 3
info=$(wait_window '^Color Info$')
shot info "$info"
eval "$(xdotool getwindowgeometry --shell "$info")"
find_colour info 6a2fb4 0 0 "$WIDTH" "$HEIGHT" >/dev/null || { echo "the information shows no chip of the colour"; exit 1; }
key Return
for _ in $(seq 50); do xdotool search --onlyvisible --name '^Color Info$' >/dev/null 2>&1 || break; sleep 0.2; done
xdotool windowunmap "$book"
sleep 0.5

# The Print tab: "Small" chips, five pages from page 1; Start, then the PDF.
eval "$(xdotool getwindowgeometry --shell "$palette")"
px=$X; py=$Y
click $((px + 135)) $((py + 170))
shot print-tab "$palette"
click $((px + 130)) $((py + 229))
key ctrl+a
xdotool type --delay 30 5
click $((px + 130)) $((py + 263))
print_to_pdf "$work/book.pdf"
pages=$(pdf_pages "$work/book.pdf")
[ "$pages" = 3 ] || { echo "the book printed $pages pages, not 3"; exit 1; }

# The location button saves the same sheets as a picture (the first filter, bitmap).
click $((px + 150)) $((py + 246))
dialog=$(wait_window 'Save')
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
sleep 0.5
xdotool type --delay 30 "$work/sheets"
key Return
wait_file "$work/sheets.bmp"
read -r sw sh <<<"$(gm identify -format '%w %h' "$work/sheets.bmp")"
# Three portrait sheets stacked.
[ $((sh * 10 / sw)) -ge 36 ] && [ $((sh * 10 / sw)) -le 48 ] || { echo "the picture is $sw x $sh, not three sheets"; exit 1; }

# The colour chart (C): its chips, then its Print, two copies of its page.
click $((px + 95)) $((py + 102))
chart=$(wait_window '^Color Chart$')
shot chart "$chart"
eval "$(xdotool getwindowgeometry --shell "$chart")"
click $((X + WIDTH - 60)) $((Y + HEIGHT - 25))
print_to_pdf "$work/chart.pdf" 2
pages=$(pdf_pages "$work/chart.pdf")
[ "$pages" = 2 ] || { echo "the chart printed $pages pages, not its page twice"; exit 1; }
echo "a colour book printed as three sheets and saved as a picture, the colour chart printed in two copies, a book colour's information shown"
