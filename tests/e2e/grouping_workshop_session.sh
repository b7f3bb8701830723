# Shared by the grouping workshop's runs (after session.sh): the workshop's
# backup list of grouping colours written as an earlier session left it,
# eight colours of the pattern as blue green red lines (the list's file
# format), then the full-colour pattern design made and opened in the program.
# Sets design (session.sh sets win and app_pid).
open_pattern_with_grouping_list() {  # app design_file_tool
  start_display
  local userdir="$XDG_DATA_HOME/Ashgrove/Drapesmith4.0"
  mkdir -p "$userdir"
  printf '8\r\n160 50 30\r\n160 50 100\r\n160 50 170\r\n160 50 240\r\n160 180 30\r\n160 180 100\r\n160 180 170\r\n160 180 240\r\n' \
    >"$userdir/backupGroupingColorList.tmp"
  design="$work/pattern.tfc"
  QT_QPA_PLATFORM=offscreen "$2" make "$design"
  start_app "$1" "$design"
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win" 2>/dev/null || true
}
