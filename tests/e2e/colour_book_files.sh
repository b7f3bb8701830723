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

write_book_and_library autumn.ucl
start_pattern_session "$app" "$tool"
show_colour_book 6a2fb4
copy="$data/Backup/colourbook.bak"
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
