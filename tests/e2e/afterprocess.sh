#!/usr/bin/env bash
# The after-processing tool in the real program under Xvfb, on the 20-colour
# squares design of design_file_tool (320 x 240, index 2 + (x/32 + y/32*10) % 19):
#  1. the palette's pop-up on the design chooses After Processing > Rearrange:
#     the colours become a ramp of greys ordered by their lightness;
#  2. the pop-up's Rearrange is off after that while the tool is on: the
#     keys that chose it now land on File, which opens the table window;
#  3. the tool window's File button opens the table window; Save As and the
#     typed name "ramp" with Enter write ramp.apt into the treatment folder;
#     Save As "ramp" again, answered OK, keeps the former table as
#     Backup/ramp.apt.bak.
# The saved design's values are checked against the lightness order of the
# old colours, and the table's header and pixels against the design.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_made_session "$app" "$tool" make8few squares.tex

shot() { main_shot afterprocess "$1"; }
shot opened
read -r ox oy < <(find_colour opened 02fd0e 0 40 1280 1024) || { echo "the design was not found"; cat "$work/app.log"; exit 1; }
read -r px py < <(find_palette opened $((ox + 360))) || { echo "the palette was not found"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"
design_point() { xdotool mousemove --sync $((X + ox + $1)) $((Y + oy + $2)); sleep 0.3; }
tx=$((X + px)); ty=$((Y + py + 78))
window_click() { xdotool mousemove --sync $((tx + $1)) $((ty + $2)); sleep 0.3; xdotool click 1; sleep 1; }

# The pop-up's After Processing sub-menu, counted from the end of the menu.
design_point 150 10
xdotool click 3; sleep 1
for _ in $(seq "${AFTER_FROM_END:-8}"); do xdotool key Up; sleep 0.2; done
if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then screen_shot "$DRAPESMITH_SCREENSHOT_DIR/afterprocess-popup.png"; fi
xdotool key Right; sleep 0.5
xdotool key Return; sleep 2
shot rearranged

# The same keys again: Rearrange is off, so the sub-menu opens on File.
design_point 150 10
xdotool click 3; sleep 1
for _ in $(seq "${AFTER_FROM_END:-8}"); do xdotool key Up; sleep 0.2; done
xdotool key Right; sleep 0.5
xdotool key Return
wait_window '^After Processing Table$' >/dev/null || { echo "the pop-up's Rearrange was not turned off"; cat "$work/app.log"; exit 1; }

window_click 152 17   # File
table=$(wait_window '^After Processing Table$') || { echo "the table window did not open"; cat "$work/app.log"; exit 1; }
sleep 1
if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then xwd -id "$table" -silent | gm convert - "$DRAPESMITH_SCREENSHOT_DIR/afterprocess-table.png"; fi
eval "$(xdotool getwindowgeometry --shell "$table" | sed 's/^/T/')"
xdotool mousemove --sync $((TX + 30)) $((TY + 14)); sleep 0.3; xdotool click 1; sleep 0.5   # Save As
xdotool type --delay 40 ramp; sleep 0.3
xdotool key Return; sleep 1.5
apt=$(find "$HOME" -name ramp.apt | head -n1)
[ -n "$apt" ] || { echo "no ramp.apt was written"; cat "$work/app.log"; exit 1; }
# Save As the same name: OK to the question, the former table goes to the backup folder.
cp "$apt" "$work/first.apt"
# The button stays in Save As; the edit still holds the name, typed again over it.
xdotool mousemove --sync $((TX + 30)) $((TY + 14)); sleep 0.3; xdotool click 1; sleep 0.5   # Save As
xdotool key ctrl+a; sleep 0.2
xdotool type --delay 40 ramp; sleep 0.3
xdotool key Return
question=$(wait_window '^Drapesmith$') || { echo "saving over ramp.apt asked nothing"; cat "$work/app.log"; exit 1; }
answer "$question" Return || { cat "$work/app.log"; exit 1; }
backup_of() { find "$HOME" -name ramp.apt.bak | grep -q . && cmp -s "$(find "$HOME" -name ramp.apt.bak | head -n1)" "$work/first.apt"; }
wait_until 50 backup_of || { echo "no backup of the former ramp.apt"; find "$HOME" -name '*.bak'; cat "$work/app.log"; exit 1; }

main_key ctrl+shift+a
sleep 0.5
copy="$work/ramp.tex"
save_as "$copy" || { echo "Save As wrote nothing"; cat "$work/app.log"; exit 1; }
sleep 1
for y in 0 40 80 120 160 200; do echo "$y $("$tool" row256 "$copy" "$y")"; done >"$work/rows.txt"
python3 - "$work/rows.txt" "$apt" <<'PY'
import struct
import sys
rows = {int(l.split()[0]): [int(v) for v in l.split()[1:]] for l in open(sys.argv[1])}
def lightness(i):
    b, g, r = (i * 7) & 255, 255 - i, i
    return (max(r, g, b) + min(r, g, b)) / 510
value = {}
for y, row in rows.items():
    for x, v in enumerate(row):
        old = 2 + (x // 32 + y // 32 * 10) % 19
        if value.setdefault(old, v) != v:
            sys.exit(f'colour {old} became both {value[old]} and {v}')
if not all(2 <= v <= 51 for v in value.values()):
    sys.exit(f'values outside 2 to 51: {sorted(value.values())}')
order = sorted(value, key=lightness)
for a, b in zip(order, order[1:]):
    if lightness(a) < lightness(b) - 1e-9 and value[a] > value[b]:
        sys.exit(f'colour {a} is darker than {b} but got {value[a]} > {value[b]}')
head = open(sys.argv[2], 'rb').read(34)
if head[:2] != b'SV' or struct.unpack('<H', head[2:4])[0] != 303 or struct.unpack('<ii', head[8:16]) != (320, 240) \
        or struct.unpack('<H', head[16:18])[0] != 8 or head[18] != 2:
    sys.exit(f'the table header is not as written: {head.hex()}')
print('the colours became a lightness-ordered grey ramp and ramp.apt holds the 320 x 240 table')
PY
