#!/usr/bin/env bash
# The kasuri dialog and the tool palette in the real program under Xvfb, on a
# full-colour pattern design. The palette shows its first two rows; its Draw,
# Pattern Repeat and Text buttons lie below them, so the run reads
# their states as the desktop's accessibility service shows them (what a
# screen reader reads), through accessible.py. While the pen manager's kasuri dialog is
# open the three are off, and they stay so when a selection made with the
# work-area tool updates the palette (Move/Copy comes on then) and when the
# tool ends. The normal pen closes the dialog: the three come back, Pattern
# Repeat as the selection has it.
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"

# A session bus with the accessibility bus on it, for the program and the reads.
bus_pids=()
read -r DBUS_SESSION_BUS_ADDRESS bus_pid < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -sd' ')
export DBUS_SESSION_BUS_ADDRESS
bus_pids+=("$bus_pid")
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/a11y.log" 2>&1 &
bus_pids+=("$!")
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
stop_buses() { kill "${bus_pids[@]}" 2>/dev/null || true; }
trap 'cleanup; stop_buses' EXIT

start_pattern_session "$app" "$tool"
trap '[ -n "${app_pid:-}" ] && kill -KILL "$app_pid" 2>/dev/null; cleanup; stop_buses' EXIT

shot() {
  screen_shot "$work/$1.png"
  if [ -n "${DRAPESMITH_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$DRAPESMITH_SCREENSHOT_DIR/kasuri_palette-$1.png"; fi
}
# The palette's buttons by their hints, as "hint enabled|disabled" lines.
buttons=(Draw "Pattern Repeat" Text "Move Copy (Ctrl + M)")
states() { /usr/bin/python3 "$(dirname "$0")/accessible.py" state "${buttons[@]}"; }
state_of() { grep -F "$2 " <<<"$1" | awk '{print $NF}'; }
expect() {  # states what enabled|disabled...
  local states=$1 what=$2
  shift 2
  local i=0
  for want in "$@"; do
    local hint=${buttons[$i]}
    i=$((i + 1))
    [ "$want" = - ] && continue
    [ "$(state_of "$states" "$hint")" = "$want" ] || { echo "$what: $hint is not $want"; echo "$states"; exit 1; }
  done
}

shot opened
read -r ox oy < <(find_pattern_origin opened) || { echo "the opened design was not found"; exit 1; }
read -r px py < <(find_pen_preview opened) || { echo "the pen manager's preview was not found"; exit 1; }
echo "design at $ox,$oy, pen manager's preview at $px,$py"
wait_until 20 states >/dev/null || { echo "the palette's buttons cannot be read"; cat "$work/a11y.log"; exit 1; }
before=$(states)
echo "before:" $before
expect "$before" "with the design opened" enabled disabled enabled disabled

# The scratch button's arrow opens its pop-up; Kasuri is its second item.
xdotool mousemove $((px + 164)) $((py + 85)) click 1; sleep 1
xdotool key Down Down Return; sleep 1.5
shot dialog
open=$(states)
echo "dialog open:" $open
expect "$open" "with the kasuri dialog open" disabled disabled disabled disabled

# A selection with the work-area tool (Ctrl+W, a press at each corner): the
# palette updates as the second press ends the rectangle, and Move/Copy comes
# on; Escape ends the tool, which updates the palette once more.
main_key ctrl+w
for corner in 40 150; do xdotool mousemove --sync $((ox + corner)) $((oy + corner)); sleep 0.3; xdotool click 1; sleep 0.5; done
xdotool mousemove $((ox + 300)) $((oy + 300)); sleep 0.5
shot selected
updated=$(states)
echo "after the update:" $updated
expect "$updated" "after the palette's update with the dialog open" disabled disabled disabled enabled
main_key Escape
ended=$(states)
echo "the work-area tool ended:" $ended
expect "$ended" "after the work-area tool ended with the dialog open" disabled disabled disabled -

# The normal pen closes the kasuri dialog: the three are back, Pattern Repeat
# as Move/Copy (both follow the selection).
xdotool mousemove $((px + 13)) $((py + 85)) click 1; sleep 1.5
shot closed
closed=$(states)
echo "dialog closed:" $closed
selection=$(state_of "$ended" "Move Copy (Ctrl + M)")
expect "$closed" "with the dialog closed" enabled "$selection" enabled "$selection"
echo "the kasuri dialog holds Draw, Pattern Repeat and Text off through the palette's updates; closed, they are back"
