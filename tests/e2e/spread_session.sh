# Shared by the spread fill's runs on a selection (after session.sh and
# selection.sh): the full-colour pattern design opened, a rectangle
# (x0, y0)-(x1, y1) selected with the work-area tool, SpreadFill.ini written
# as an earlier use of the tool left it, and the spread fill started from the
# palette's pop-up. Sets ox, oy, X, Y (selection.sh), px, py (the palette's caption).
spread_on_selection() {  # settings text
  open_pattern
  echo "the design's top left is at $ox,$oy of the main window"
  select_rectangle $x0 $y0 $x1 $y1 || { echo "no selection outline after two presses"; cat "$work/app.log"; exit 1; }

  settings="$XDG_DATA_HOME/Ashgrove/Drapesmith4.0/Drapesmith"
  mkdir -p "$settings"
  printf '%b' "$1" >"$settings/SpreadFill.ini"

  # The work-area tool ends by its palette button (the first under the
  # palette's caption), the selection stays; then the palette's pop-up on the
  # design: with a selection on a full-colour design, Spread Fill is its
  # thirteenth usable entry (after Capture Overwrite, Invert Region, Transform
  # Region, Zoom, Window, Move/Copy, Color Change, Clear, Repeat, Draw,
  # Reproportion and Fill). The window opens below the palette.
  find_palette palette || { echo "the tool palette was not found"; exit 1; }
  xdotool mousemove --sync $((X + px + 14)) $((Y + py + 24)); sleep 0.3; xdotool click 1; sleep 1
  xdotool mousemove --sync $((X + ox + 150)) $((Y + oy + 120)); sleep 0.3
  xdotool click 3; sleep 1
  for _ in $(seq 13); do xdotool key Down; sleep 0.2; done
  xdotool key Return; sleep 2
}
