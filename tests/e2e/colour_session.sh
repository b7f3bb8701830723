# Shared by the colour library runs, sourced after session.sh: clicks,
# screenshots kept as <shot_prefix>-<name>.png, the palette window opened
# (palette, px, py) and one library of its library panel shown.
click() { xdotool mousemove "$1" "$2" click "${3:-1}"; sleep 0.8; }
shot() {  # name [window]
  screen_shot "$work/$1.png" ${2:-}
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/$shot_prefix-$1.png"; fi
}
# View > Palette, then the palette's library panel (L).
open_library_panel() {
  open_from_menu '^Palette$' alt+v p
  palette=$opened
  eval "$(xdotool getwindowgeometry --shell "$palette")"
  px=$X; py=$Y
  click $((px + 44)) $((py + 102))
}
# The library list's item the keys choose (Home: the colour book, End: the user
# colour library), shown by the display button (D).
show_library() {  # key...
  click $((px + 129)) $((py + 144))
  key "$@" Return
  click $((px + 37)) $((py + 144))
}
