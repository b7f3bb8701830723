#!/usr/bin/env bash
# What a test run wrote outside its build folder and its temporary folder, in
# the places a test might reach unasked: the system's temporary folders, the
# print spooler's spool, logs and list of queues (a spooler run as root writes
# /run/cups/printcap unless told another file), and the account's home as the
# system's account records name it (where a program that ignores HOME writes).
#   left-behind.sh mark STAMP           the run starts: STAMP keeps the moment
#   left-behind.sh check STAMP OWN...   fails, naming them, when files or folders
#                                       there are newer than STAMP, but in the
#                                       run's own folders OWN (and STAMP itself)
# A folder in them whose entries came and went counts: it was written. A
# file made and removed at once right in one of them does not show: the X
# server compiles its keymap into /tmp (into /var/lib/xkb run as root) so, and
# cannot be told another folder.
set -euo pipefail

places() {
  local home
  home=$(getent passwd "$(id -un)" | cut -d: -f6)
  for place in /tmp /var/tmp /dev/shm /var/spool/cups-pdf /var/log/cups "$home" /run/cups/printcap /etc/printcap; do
    [ ! -e "$place" ] || echo "$place"
  done
}

# What in place $1 is newer than $2, but in the folders pruned ($3...): a
# folder's entries, or a file itself.
newer_in() {
  local place=$1 stamp=$2
  shift 2
  if [ -d "$place" ]; then
    find "$place" -mindepth 1 "$@" -newer "$stamp" -print 2>/dev/null || true
  else
    find "$place" -maxdepth 0 -newer "$stamp" -print 2>/dev/null || true
  fi
}

case "${1:-}" in
mark)
  touch "$2"
  ;;
check)
  stamp=$(realpath "$2")
  shift 2
  prune=()
  for own in "$stamp" "$@"; do
    prune+=(-path "$(realpath "$own")" -prune -o)
  done
  found=$(places | while IFS= read -r place; do
    newer_in "$place" "$stamp" "${prune[@]}"
  done)
  if [ -n "$found" ]; then
    echo "left-behind.sh: the run wrote outside its build folder and its temporary folder:" >&2
    echo "$found" >&2
    exit 1
  fi
  echo "left behind: nothing outside the build folder and the run's temporary folder"
  ;;
*)
  echo "usage: $0 mark STAMP | check STAMP OWN..." >&2
  exit 2
  ;;
esac
