#!/usr/bin/env bash
# A start by the ERP system in the real program under Xvfb:
# "drapesmith larch <sequence> <design>" reports "I" to the ERP service (a
# loopback web server set up as [ERP] ServiceAddress of the product key) before
# the design opens, the design opens, and the ordinary close reports "S".
set -euo pipefail
app=${1:?path to drapesmith}
tool=${2:?path to design_file_tool}
. "$(dirname "$0")/session.sh"

start_display
design="$HOME/order.tfc"
QT_QPA_PLATFORM=offscreen "$tool" make "$design"

# The ERP service: writes each request's path to erp.log, answers "SUCS".
python3 - "$work/erp.log" "$work/erp.port" <<'PY' &
import http.server, sys
log, port_file = sys.argv[1], sys.argv[2]
class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        with open(log, "a") as f:
            f.write(self.path + "\n")
        body = b"SUCS"
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
with open(port_file + ".tmp", "w") as f:
    f.write(str(server.server_port))
import os
os.rename(port_file + ".tmp", port_file)
server.serve_forever()
PY
service_pid=$!
trap 'kill "$service_pid" 2>/dev/null || true; [ -n "${app_pid:-}" ] && kill -KILL "$app_pid" 2>/dev/null; cleanup' EXIT
for _ in $(seq 100); do [ -s "$work/erp.port" ] && break; sleep 0.1; done
[ -s "$work/erp.port" ] || { echo "the ERP service did not start"; exit 1; }
mkdir -p "$XDG_CONFIG_HOME/Ashgrove/Drapesmith"
cat >"$XDG_CONFIG_HOME/Ashgrove/Drapesmith/registry.ini" <<INI
[Software\\Ashgrove\\Drapesmith\\4.0\\ERP]
ServiceAddress=http://127.0.0.1:$(cat "$work/erp.port")/erp/CheckCloSaved.jsp
INI

start_app "$app" larch 20261217 "$design"
# The design shows on the screen once it is open.
shows_design() { screen_shot "$work/opened.png" && find_pattern_origin opened >/dev/null; }
opened=""
for _ in $(seq 20); do shows_design && { opened=1; break; }; sleep 1; done
[ -n "$opened" ] || { echo "the design did not open"; cat "$work/app.log"; exit 1; }
[ "$(cat "$work/erp.log")" = "/erp/CheckCloSaved.jsp?seq=20261217&action=I" ] ||
  { echo "the opening was not reported once:"; cat "$work/erp.log"; exit 1; }
end_session
expected=$'/erp/CheckCloSaved.jsp?seq=20261217&action=I\n/erp/CheckCloSaved.jsp?seq=20261217&action=S'
[ "$(cat "$work/erp.log")" = "$expected" ] || { echo "the close was not reported once:"; cat "$work/erp.log"; exit 1; }
echo "ERP start reported the opening and the close"
