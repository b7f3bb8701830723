# Shared by the library window's runs, after session.sh: a library folder
# registered for the program holding one item that the design file tool
# makes, and the window opened from View > Library.

# The display, the library folder with the item (tool command tlf24 or tlf8)
# in the registry, and the program on the design.
start_library_session() {  # app design_file_tool item-command design-command design-file
  trap '[ -n "${app_pid:-}" ] && kill -KILL "$app_pid" 2>/dev/null; cleanup' EXIT
  start_display
  mkdir -p "$work/library" "$XDG_CONFIG_HOME/Ashgrove/Drapesmith"
  cat >>"$XDG_CONFIG_HOME/Ashgrove/Drapesmith/registry.ini" <<INI
[Software\\Ashgrove\\Warpin\\Library\\Directory]
DefaultDir=$work/library
INI
  QT_QPA_PLATFORM=offscreen "$2" "$3" "$work/library/motif.tlf"
  design="$work/$5"
  QT_QPA_PLATFORM=offscreen "$2" "$4" "$design"
  start_app "$1" "$design"
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win" 2>/dev/null || true
}

# The screen as $work/<name>.ppm (and <shot_prefix>-<name>.png when kept).
shot() {  # name
  screen_shot "$work/$1.png"
  gm convert "$work/$1.png" "$work/$1.ppm"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/$shot_prefix-$1.png"; fi
}

# View > Library; the window's id (library) and place (LX, LY), moved off
# the design (to the screen's right edge unless told).
open_library() {  # [x y]
  open_from_menu '^Library$' alt+v b
  library=$opened
  sleep 1
  xdotool windowmove --sync "$library" "${1:-900}" "${2:-300}" 2>/dev/null || xdotool windowmove "$library" "${1:-900}" "${2:-300}"
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$library" | sed 's/^/L/')"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then
    xwd -id "$library" -silent | gm convert - "$DRAPESMITH_SCREENSHOT_DIR/${shot_prefix:-library}-library.png"
  fi
}

# A press on the library window at (x, y) inside it.
library_click() {  # x y [count]
  xdotool mousemove --sync $((LX + $1)) $((LY + $2)); sleep 0.3
  xdotool click --repeat "${3:-1}" --delay 80 1; sleep 1.5
}

# A double click on the grid's first cell: right of the folder tree, below the tool bar.
library_pick() { library_click 240 110 2; }
