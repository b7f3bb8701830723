#!/usr/bin/env bash
# The CI run's system print queue: the suite runs once on a machine where
# printing is set up, as a user's may be, and proves that no test prints on it.
#   up         the README's printing recipe, as written, on the machine's own
#              spooler: started, a cups-pdf queue added and made the default
#              (the packages come from scripts/setup.sh, as the recipe's first line's do)
#   last-job   the number of the newest job the machine's spooler remembers
#              (0 for none): the run counts only jobs made after it
#   untouched N fails, naming them, when the machine's spooler holds a job
#              newer than job N: a print a person made on the machine before
#              the run is theirs, not the tests'
set -euo pipefail
cd "$(dirname "$0")/.."
# The machine's own spooler, whatever the caller's environment names.
unset CUPS_SERVER
as_root=""
[ "$(id -u)" -eq 0 ] || as_root="sudo"

recipe() {
  sed -n '/^## Printing$/,/^## /{/^    /p}' README.md | sed 's/^ *//; s/^sudo //'
}

# Every job the spooler remembers, done or not, newer than job $1, a line each
# beginning with its queue-number name; the words after it follow no locale.
jobs_since() {
  LC_ALL=C LANG=C LANGUAGE= lpstat -W all -o | awk -v after="$1" '{ n = $1; sub(/.*-/, "", n); if (n + 0 > after) print }'
}

case "${1:-}" in
up)
  lines=$(recipe | grep -v '^apt-get ')
  if ! grep -q '^service cups start' <<<"$lines" || ! grep -q '^lpadmin -d ' <<<"$lines"; then
    echo "system-print-queue.sh: the README's printing recipe does not start the spooler and choose a queue:" >&2
    recipe >&2
    exit 1
  fi
  while IFS= read -r line; do
    echo "system print queue: $line"
    # shellcheck disable=SC2086 # the recipe's words, as a shell splits them
    $as_root $line
    # The spooler takes a moment to open its socket after it is started.
    if [[ $line == service* ]]; then
      for _ in $(seq 50); do [ "$(lpstat -r 2>/dev/null)" = "scheduler is running" ] && break; sleep 0.2; done
    fi
  done <<<"$lines"
  lpstat -d
  ;;
last-job)
  jobs_since 0 | awk '{ n = $1; sub(/.*-/, "", n); if (n + 0 > last) last = n + 0 } END { print last + 0 }'
  ;;
untouched)
  jobs=$(jobs_since "${2:?untouched needs the number last-job gave before the run}")
  if [ -n "$jobs" ]; then
    echo "system-print-queue.sh: tests printed on the machine's own spooler:" >&2
    echo "$jobs" >&2
    exit 1
  fi
  echo "system print queue: no job from the tests"
  ;;
*)
  echo "usage: $0 up | last-job | untouched N" >&2
  exit 2
  ;;
esac
