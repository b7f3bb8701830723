#!/usr/bin/env bash
# Starts drapesmith on a private Xvfb display, shows the work-area library
# from View > WorkArea > Load, checks its window and closes cleanly (the
# library is written back only when it holds items).
set -euo pipefail
app=${1:?path to drapesmith}
. "$(dirname "$0")/session.sh"
start_session "$app"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win" || true

open_from_menu "Window Library" alt+v w l
lib=$opened
sleep 0.5
check_window_picture "$lib" library "library window"

end_session
[ ! -e "$HOME/.local/share/Motive/Default.wal" ] || { echo "an empty library was written"; exit 1; }
echo "work-area library shown and program closed cleanly"
