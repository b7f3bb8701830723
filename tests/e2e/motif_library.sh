#!/usr/bin/env bash
# The motif library in the real program: a pattern design opened from the
# command line, all of it selected and saved as a motif (View > Motive >
# Save), the library window shown (View > Motive > Load) with the motif's
# thumbnail, and at exit the default library written with the motif and its
# preview.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"
start_pattern_session "$app" "$tool"

main_key ctrl+a
main_key alt+v
key m
key s
open_from_menu "Motive Library" alt+v m l
motifs=$opened
sleep 0.5
check_window_picture "$motifs" motif-library "motif library window"
# The pattern's thumbnail: a gradient of many colours, where an empty list has a few.
colours=$(gm identify -format '%k' "$work/motif-library.png")
[ "$colours" -gt 40 ] || { echo "the motif's thumbnail is not in the list"; exit 1; }
if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then
  screen_shot "$DRAPESMITH_SCREENSHOT_DIR/motif-library.png"
fi

end_session
library="$HOME/.local/share/Motive/Default.mtl"
[ -s "$library" ] || { echo "the default motif library was not written"; exit 1; }
python3 - "$library" <<'PY'
import sys, zipfile
names = sorted(zipfile.ZipFile(sys.argv[1]).namelist())
if names != ['motive0.tfc', 'tag.bmp']:
    print('the library holds', names, file=sys.stderr)
    sys.exit(1)
PY
echo "a selection saved as a motif, listed with its thumbnail, and written to the default library at exit"
