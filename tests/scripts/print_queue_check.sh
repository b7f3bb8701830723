#!/usr/bin/env bash
# The CI run's check that no test printed on the machine's own spooler
# (.ci/system-print-queue.sh watch, then untouched), on a spooler of the
# test's own set up as the README's printing recipe sets the machine's, its
# queues paused so that no job leaves them. A job made before the watch, or
# another account's on a queue of its own, is not the tests'; one on the
# default queue is, though that queue was removed before the count; and a
# spooler that forgot its job events since (a restart) cannot clear the run.
set -euo pipefail
source_dir=${1:?the checkout}
work=$(mktemp -d)
failures=0
pid=""
stop() { [ -z "$pid" ] || { kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; } || true; pid=""; }
trap 'stop; rm -rf "$work"' EXIT
# The spooler's programs, in the administrator's folders an ordinary account's PATH leaves out.
export PATH=$PATH:/usr/sbin:/sbin

# A socket in the folder, or where its path is too long for one, a free loopback port.
server=$work/cups.sock
[ ${#server} -lt 100 ] || server=127.0.0.1:$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
mkdir -p "$work"/{etc/ppd,spool,cache,state,log,tmp}
cat >"$work/etc/cupsd.conf" <<CONF
Listen $server
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$work/etc/cups-files.conf" <<CONF
ServerRoot $work/etc
RequestRoot $work/spool
CacheDir $work/cache
StateDir $work/state
TempDir $work/tmp
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
Printcap $work/etc/printcap
FileDevice Yes
User lp
Group lp
SystemGroup root
CONF
export CUPS_SERVER=$server PRINT_QUEUE_CHECK_SERVER=$server
# The account's own choice of a default printer is the test's: none of the
# caller's (LPDEST, PRINTER, its lpoptions file or the machine's).
unset LPDEST PRINTER
export HOME=$work/home CUPS_SERVERROOT=$work/etc
mkdir -p "$HOME"

start() {
  cupsd -f -c "$work/etc/cupsd.conf" -s "$work/etc/cups-files.conf" &
  pid=$!
  for _ in $(seq 100); do [ "$(LC_ALL=C lpstat -r 2>/dev/null)" = "scheduler is running" ] && return; sleep 0.1; done
  echo "the test's spooler did not start:"; cat "$work/log/error_log"; exit 1
}
# A queue that keeps its jobs: paused, its device a file (the cups-pdf
# backend is root's alone, which a spooler of an ordinary account may not run).
queue() {
  lpadmin -p "$1" -E -v file:///dev/null
  cupsdisable "$1"
}
check() { bash "$source_dir/.ci/system-print-queue.sh" "$@"; }
print() { echo "a page" | lp -d "$1" -t "$2" "${@:3}" >/dev/null; }
# More jobs on queue $1 by another account than the spooler keeps events of
# for one listening (100 unless its configuration says otherwise).
traffic() { for i in $(seq 120); do print "$1" "theirs $i" -U someone-else; done; }

# $1 the case, $2 the exit wanted, $3 words the check must say, $4 words it
# may not (none when not given); runs `untouched` on $watched.
expect() {
  local status=0
  check untouched "$watched" >"$work/said" 2>&1 || status=$?
  if [ "$status" -ne "$2" ] || ! grep -qF -- "$3" "$work/said" || { [ -n "${4:-}" ] && grep -qF -- "$4" "$work/said"; }; then
    echo "FAILED: $1: the check ended with $status (wanted $2, saying \"$3\"${4:+, not \"$4\"}), saying:"
    sed 's/^/    /' "$work/said"
    failures=$((failures + 1))
  else
    echo "ok: $1"
  fi
}

start
queue DrapesmithPdf
lpadmin -d DrapesmithPdf
queue TheirQueue

print DrapesmithPdf "printed before the run"
watched=$(check watch)
print TheirQueue "their own" -U someone-else
expect "a job from before the run and another account's on a queue of its own" 0 "no job from the tests"

watched=$(check watch)
print DrapesmithPdf "a leaked page"
expect "a job on the default queue" 1 "on DrapesmithPdf: a leaked page"

watched=$(check watch)
print DrapesmithPdf "a page whose queue went"
print TheirQueue "their own" -U someone-else
lpadmin -x DrapesmithPdf
expect "a job on the default queue, removed before the count, and another account's on a queue of its own" 1 \
  "on DrapesmithPdf: a page whose queue went" "their own"

queue DrapesmithPdf
lpadmin -d DrapesmithPdf
watched=$(check watch)
traffic TheirQueue
expect "another account's jobs on a queue of its own, more than the spooler keeps events of" 0 "no job from the tests"

watched=$(check watch)
traffic TheirQueue
print DrapesmithPdf "a page among theirs"
expect "a job on the default queue among more of another account's elsewhere" 1 "on DrapesmithPdf: a page among theirs"

watched=$(check watch)
traffic TheirQueue
print DrapesmithPdf "a page whose queue went among theirs"
lpadmin -x DrapesmithPdf
expect "a job on the default queue, removed before the count, among more of another account's elsewhere" 1 \
  "whether a test printed on DrapesmithPdf cannot be told"

queue DrapesmithPdf
lpadmin -d DrapesmithPdf
# A spooler that refuses the default queue a listening of its own (as a
# policy of the machine's may): the check's ipptool is answered so for it.
mkdir -p "$work/refusing"
cat >"$work/refusing/ipptool" <<'TOOL'
#!/usr/bin/env bash
for word in "$@"; do
  if [[ $word == */printers/DrapesmithPdf ]] && grep -q Create-Printer-Subscriptions "${@: -1}"; then
    echo "client-error-not-authorized" >&2
    exit 1
  fi
done
exec "$REAL_IPPTOOL" "$@"
TOOL
chmod +x "$work/refusing/ipptool"
watched=$(REAL_IPPTOOL=$(command -v ipptool) PATH=$work/refusing:$PATH check watch)
print DrapesmithPdf "a page on a queue that would not be listened to"
expect "a job on the default queue, which refused a listening of its own" 1 \
  "on DrapesmithPdf: a page on a queue that would not be listened to"

queue Mine
lpoptions -d Mine >/dev/null
watched=$(check watch)
print Mine "a page on the account's own default"
expect "a job on the queue the account's settings name" 1 "on Mine: a page on the account's own default"
rm -f "$CUPS_SERVERROOT/lpoptions" "$HOME/.cups/lpoptions"

watched=$(check watch)
stop
start
expect "a spooler restarted since the watch began" 1 "whether a test printed cannot be told"
[ "$failures" -eq 0 ]
