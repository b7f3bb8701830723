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

write_book_and_library mine.ucl
start_pattern_session "$app" "$tool"
show_colour_book 6a2fb4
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
