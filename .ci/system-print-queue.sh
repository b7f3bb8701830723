#!/usr/bin/env bash
# The CI run's system print queue: the suite runs once on a machine where
# printing is set up, as a user's may be, and proves that no test prints on it.
#   up          the README's printing recipe, as written, on the machine's own
#               spooler: started, a cups-pdf queue added and made the default
#               (the packages come from scripts/setup.sh, as the recipe's first line's do)
#   watch       starts listening to the job events of the destinations a
#               test without a spooler of its own would reach (the default
#               the recipe makes, and the one this account's settings name
#               now) and to the spooler's changes of queues, and prints what
#               untouched needs; a queue that refuses a listening of its own
#               is told of by the job events of every queue
#   untouched W fails, naming them, when a job was made on one of the
#               destinations of W since its watch began, though its queue was
#               removed since; and when the spooler forgot events it needs to
#               tell (a restart). Jobs on other queues are not counted,
#               however many: a print a person made before the run, or
#               another account's on a queue of its own, is theirs, not the
#               tests'.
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

# The spooler's address for ipptool, and $1 a path on it ("" for the spooler
# itself, "printers/NAME" for a queue): its socket's path as the URI's host,
# or its host and port.
server_uri() {
  local server
  server=$(lpstat -H)
  [[ $server != /* ]] || server=${server//\//%2F}
  echo "ipp://$server/$1"
}

# Runs one IPP request of the spooler's ($1: operation, $2: what it acts on,
# as server_uri's path, $3...: "-d name=value" for its values) and prints
# the attributes it names after the operation's own as comma-separated
# lines, a line per group of the answer.
ipp() {
  local operation=$1 on=$2 request
  shift 2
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
  ipptool -c "$@" "$(server_uri "$on")" "$request"
}

# Listens to the events $2 (comma-separated) of queue $1, or of the whole
# spooler when $1 is "", and prints the listening's number; nothing when the
# spooler would not (no such queue). The spooler's own start is one of the
# events of every listening: it forgets every event before it. The lease is
# long enough for any run, so that a run cut short leaves no listening
# behind for good. The spooler keeps a bounded number of events for each
# listening: a queue's own hears its jobs alone, however busy the others are.
subscribe() {
  local id
  id=$(ipp Create-Printer-Subscriptions "${1:+printers/$1}" 2>/dev/null <<EOF | sed -n '2p'
GROUP subscription-attributes-tag
ATTR keyword notify-pull-method ippget
ATTR keyword notify-events $2,server-started,server-restarted
ATTR integer notify-lease-duration 172800
DISPLAY notify-subscription-id
EOF
  ) || true
  [[ ! $id =~ ^[0-9]+$ ]] || echo "$id"
}

# The events of listening $1, a line each after a header: number,event,queue,job,title.
events() {
  ipp Get-Notifications "" -d "id=$1" <<'EOF'
ATTR integer notify-subscription-ids $id
ATTR integer notify-sequence-numbers 1
DISPLAY notify-sequence-number
DISPLAY notify-subscribed-event
DISPLAY printer-name
DISPLAY notify-job-id
DISPLAY job-name
EOF
}

# The events of listening $1, or nothing and a failure, saying why.
read_events() {
  local said
  said=$(events "$1" 2>&1) || {
    echo "system-print-queue.sh: the spooler's events since the run began cannot be read: $said" >&2
    return 1
  }
  echo "$said"
}

unsubscribe() {
  ipp Cancel-Subscription "" -d "id=$1" >/dev/null 2>&1 <<'EOF' || true
ATTR integer notify-subscription-id $id
EOF
}

# Of the events $1 (as `events` gives them, numbered from 1 since the watch
# began), the first the spooler forgot, in words; nothing when it kept all.
forgotten() {
  tail -n +2 <<<"$1" | awk -F, '
    $1 != NR || $2 == "server-started" || $2 == "server-restarted" { print "the spooler forgot the events before its event " $1 " (" $2 ")"; exit }'
}

# Of the events $1, the jobs made on queue $2, a line each.
jobs_on() {
  tail -n +2 <<<"$1" | awk -F, -v on="$2" '
    $2 == "job-created" && $3 == on { title = $5; for (i = 6; i <= NF; ++i) title = title "," $i; print "job " $4 " on " $3 ": " title }'
}

# Whether the events $1 tell of queue $2 added.
added() {
  tail -n +2 <<<"$1" | awk -F, -v on="$2" '$2 == "printer-added" && $3 == on { found = 1 } END { exit !found }'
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
  # Prints "CHANGES:JOBS:NAME=ID,...": the listenings to the spooler's
  # changes of queues and to the jobs of every queue (read only for a watched
  # queue made or removed during the run), then each destination with its
  # own listening, when it is a queue now.
  changes=$(subscribe "" printer-added,printer-deleted)
  jobs=$(subscribe "" job-created)
  if [ -z "$changes" ] || [ -z "$jobs" ]; then
    echo "system-print-queue.sh: the spooler at $(server_uri "") would not tell its events" >&2
    exit 1
  fi
  destinations=""
  while IFS= read -r name; do
    [ -n "$name" ] || continue
    own=$(subscribe "$name" job-created)
    # A queue that would not be listened to on its own is told of by the job
    # events of every queue ("*"); only a destination that is no queue has none.
    [ -n "$own" ] || ! lpstat -p "$name" >/dev/null 2>&1 || own="*"
    destinations+="${destinations:+,}$name=$own"
  done < <(
    {
      recipe | sed -n 's/^lpadmin -d *//p'
      default_destination
    } | sort -u
  )
  echo "$changes:$jobs:$destinations"
  ;;
untouched)
  watched=${2:?untouched needs what watch gave before the run}
  IFS=: read -r changes jobs destinations <<<"$watched"
  status=0
  changed=""
  if ! changed=$(read_events "$changes"); then
    status=1
  elif lost=$(forgotten "$changed") && [ -n "$lost" ]; then
    echo "system-print-queue.sh: $lost: whether a test printed cannot be told" >&2
    status=1
  fi
  every_job=""
  found=""
  names=""
  for entry in ${destinations//,/ }; do
    name=${entry%%=*} own=${entry#*=}
    names+="${names:+, }$name"
    if [ -n "$own" ] && [ "$own" != "*" ] && heard=$(events "$own" 2>/dev/null); then
      :
    elif [ -n "$own" ] || added "$changed" "$name"; then
      # The queue was removed since (its listening went with it), made, or
      # would not be listened to on its own: the job events of every queue
      # tell, if the spooler kept them all.
      if [ -z "$every_job" ] && ! every_job=$(read_events "$jobs"); then
        status=1
        continue
      fi
      heard=$every_job
    else
      continue # no such queue during the run
    fi
    if lost=$(forgotten "$heard") && [ -n "$lost" ]; then
      echo "system-print-queue.sh: $lost: whether a test printed on $name cannot be told" >&2
      status=1
    fi
    found+=$(jobs_on "$heard" "$name")$'\n'
  done
  for entry in "$changes" "$jobs" ${destinations//,/ }; do
    [ -z "${entry#*=}" ] || [ "${entry#*=}" = "*" ] || unsubscribe "${entry#*=}"
  done
  found=$(awk NF <<<"$found")
  if [ -n "$found" ]; then
    echo "system-print-queue.sh: tests printed on the machine's own spooler:" >&2
    echo "$found" >&2
    status=1
  fi
  [ "$status" -ne 0 ] || echo "system print queue: no job from the tests on $names"
  exit "$status"
  ;;
*)
  echo "usage: $0 up | watch | untouched W" >&2
  exit 2
  ;;
esac
