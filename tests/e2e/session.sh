# Shared by the end-to-end scripts: a private Xvfb display with a fresh HOME,
# the program started on it and its main window found (start_session), and a
# clean close checked (end_session). Sets app_pid, win and work.
work=$(mktemp -d)
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

start_session() {
  local app=$1
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$work/display")"
  export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
  export QT_QPA_PLATFORM=xcb
  mkdir -p "$HOME"

  "$app" >"$work/app.log" 2>&1 &
  app_pid=$!

  win=""
  for _ in $(seq 150); do
    # The main window's own title: the splash and dialogs carry "... — Drapesmith".
    win=$(xdotool search --onlyvisible --name '^Drapesmith$' 2>/dev/null | head -n1 || true)
    [ -n "$win" ] && break
    kill -0 "$app_pid" 2>/dev/null || { echo "drapesmith exited early"; cat "$work/app.log"; exit 1; }
    sleep 0.2
  done
  [ -n "$win" ] || { echo "no main window appeared"; cat "$work/app.log"; exit 1; }
  sleep 1
}

end_session() {
  kill -TERM "$app_pid"
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$app_pid" 2>/dev/null; then echo "drapesmith did not close"; exit 1; fi
  local status=0
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq 0 ] || { echo "drapesmith exited with $status"; cat "$work/app.log"; exit 1; }
}

# Keys for the focused window; main_key gives the main window the focus first
# (without a window manager nobody gives it back when a dialog closes).
key() { xdotool key --clearmodifiers "$@"; sleep 0.8; }
main_key() { xdotool windowfocus --sync "$win" 2>/dev/null || true; key "$@"; }
# The top-level window of a dialog with this title (not the main window), once it shows.
wait_window() {
  for _ in $(seq 100); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -vx "$win" | head -n1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.2
  done
  echo "no window '$1'" >&2
  return 1
}
