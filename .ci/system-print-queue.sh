#!/usr/bin/env bash
# The CI run's system print queue: the suite runs once on a machine where
# printing is set up, as a user's may be, and proves that no test prints on it.
#   up          the README's printing recipe, as written, on the machine's own
#               spooler: started, a cups-pdf queue added and made the default
#               (the packages come from scripts/setup.sh, as the recipe's first line's do)
#   watch       starts listening to the spooler's job events and prints what
#               untouched needs: the number of that listening and the
#               destinations a test without a spooler of its own would reach
#               (the default the recipe makes, and the one this account's
#               settings name now)
#   untouched W fails, naming them, when a job was made on one of the
#               destinations of W since its watch began, though its queue was
#               removed since; and when the spooler forgot job events since
#               (a restart, or more than it keeps). A print a person made
#               before the run, or another account's on a queue of its own,
#               is theirs, not the tests'.
# PRINT_QUEUE_CHECK_SERVER names another spooler than the machine's (the
# check's own test, tests/scripts).
set -euo pipefail
cd "$(dirname "$0")/.."
# The machine's own spooler, whatever the caller's environment names.
unset CUPS_SERVER
[ -z "${PRINT_QUEUE_CHECK_SERVER:-}" ] || export CUPS_SERVER=$PRINT_QUEUE_CHECK_SERVER
as_root=""
[ "$(id -u)" -eq 0 ] || as_root="sudo"

recipe() {
  sed -n '/^## Printing$/,/^## /{/^    /p}' README.md | sed 's/^ *//; s/^sudo //'
}

# The spooler's address for ipptool: its socket's path as the URI's host, or its host and port.
server_uri() {
  local server
  server=$(lpstat -H)
  [[ $server != /* ]] || server=${server//\//%2F}
  echo "ipp://$server/"
}

# Runs one IPP request of the spooler's ($1: operation, $2...: "-d name=value"
# for its values) and prints the attributes it names after the operation's
# own as comma-separated lines, a line per group of the answer.
ipp() {
  local operation=$1 request
  shift
  request=$(mktemp)
  # shellcheck disable=SC2064 # the file of this call
  trap "rm -f '$request'" RETURN
  {
    echo "{ OPERATION $operation"
    echo "GROUP operation-attributes-tag"
    echo "ATTR charset attributes-charset utf-8"
    echo "ATTR naturalLanguage attributes-natural-language en"
    echo "ATTR uri printer-uri \$uri"
    echo "ATTR name requesting-user-name \$user"
    cat
    echo "STATUS successful-ok }"
  } >"$request"
  ipptool -c "$@" "$(server_uri)" "$request"
}

# The jobs' events: created jobs, and the spooler's own start, which forgets
# every event before it. A lease long enough for any run, so that a run cut
# short leaves no listening behind for good.
subscribe() {
  ipp Create-Printer-Subscriptions <<'EOF'
GROUP subscription-attributes-tag
ATTR keyword notify-pull-method ippget
ATTR keyword notify-events job-created,server-started,server-restarted
ATTR integer notify-lease-duration 172800
DISPLAY notify-subscription-id
EOF
}

# The events of subscription $1, a line each: number,event,queue,job,title.
events() {
  ipp Get-Notifications -d "id=$1" <<'EOF'
ATTR integer notify-subscription-ids $id
ATTR integer notify-sequence-numbers 1
DISPLAY notify-sequence-number
DISPLAY notify-subscribed-event
DISPLAY printer-name
DISPLAY notify-job-id
DISPLAY job-name
EOF
}

unsubscribe() {
  ipp Cancel-Subscription -d "id=$1" >/dev/null <<'EOF' || true
ATTR integer notify-subscription-id $id
EOF
}

# The default destination a client of the spooler reaches now; nothing when none.
default_destination() {
  LC_ALL=C LANG=C LANGUAGE='' lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p'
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
watch)
  id=$(subscribe | sed -n '2p')
  if ! [[ $id =~ ^[0-9]+$ ]]; then
    echo "system-print-queue.sh: the spooler at $(server_uri) would not tell its job events" >&2
    exit 1
  fi
  destinations=$(
    {
      recipe | sed -n 's/^lpadmin -d *//p'
      default_destination
    } | sort -u | paste -sd,
  )
  echo "$id:$destinations"
  ;;
untouched)
  watched=${2:?untouched needs what watch gave before the run}
  id=${watched%%:*}
  destinations=",${watched#*:},"
  said=$(events "$id" 2>&1) || {
    echo "system-print-queue.sh: the spooler's job events since the run began cannot be read: $said" >&2
    unsubscribe "$id"
    exit 1
  }
  unsubscribe "$id"
  status=0
  # The header line aside, every event since the watch began, numbered from 1.
  forgotten=$(tail -n +2 <<<"$said" | awk -F, '
    $1 != NR || $2 == "server-started" || $2 == "server-restarted" { print "the spooler forgot the job events before its event " $1 " (" $2 ")"; exit }')
  if [ -n "$forgotten" ]; then
    echo "system-print-queue.sh: $forgotten: whether a test printed cannot be told" >&2
    status=1
  fi
  jobs=$(tail -n +2 <<<"$said" | awk -F, -v on="$destinations" '
    $2 == "job-created" && index(on, "," $3 ",") { title = $5; for (i = 6; i <= NF; ++i) title = title "," $i; print "job " $4 " on " $3 ": " title }')
  if [ -n "$jobs" ]; then
    echo "system-print-queue.sh: tests printed on the machine's own spooler:" >&2
    echo "$jobs" >&2
    status=1
  fi
  named=${watched#*:}
  [ "$status" -ne 0 ] || echo "system print queue: no job from the tests on ${named//,/, }"
  exit "$status"
  ;;
*)
  echo "usage: $0 up | watch | untouched W" >&2
  exit 2
  ;;
esac
