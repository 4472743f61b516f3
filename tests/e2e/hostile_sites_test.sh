#!/usr/bin/env bash
# Sites that do not answer, or trickle a byte a second: the real program's
# main window still comes up long before any request gives up (at 10 s), and
# it answers a click at once (the history tab shows its page). Closing then
# ends the program with exit code 0.
source "$(dirname "$0")/lib.sh"
e2e_init hostile-sites
start_xvfb
start_recorder
left=50 top=50
page_left=$((left + 1)) page_top=$((top + 81))
# The history page's banner (125, 405, 666 x 24): text only once the tab shows.
banner="600x20+$((page_left + 160))+$((page_top + 407))"

# A local server that takes connections and, by its kind, never answers
# ("silent") or answers 200 and then one byte a second ("trickle").
start_hostile_site() {
  local kind=$1 port
  port=$(free_port)
  python3 - "$kind" "$port" >"$E2E_TMP/$kind.log" 2>&1 <<'PYTHON' &
import socket, sys, threading, time
kind, port = sys.argv[1], int(sys.argv[2])
server = socket.socket()
server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
server.bind(("127.0.0.1", port))
server.listen(64)
def serve(client):
    try:
        client.recv(65536)
        if kind == "trickle":
            client.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 100000\r\n\r\n")
            while True:
                client.sendall(b"x")
                time.sleep(1)
        else:
            time.sleep(3600)
    except OSError:
        pass
while True:
    client, _ = server.accept()
    threading.Thread(target=serve, args=(client,), daemon=True).start()
PYTHON
  e2e_track $!
  e2e_use_site "http://127.0.0.1:$port"
  e2e_wait_until 10 bash -c "exec 3<>/dev/tcp/127.0.0.1/$port" 2>/dev/null ||
    e2e_fail "the $kind site did not start: $(cat "$E2E_TMP/$kind.log")"
}

for kind in silent trickle; do
  start_hostile_site "$kind"
  rm -rf "$GAMEBOX_HOME" && mkdir -p "$GAMEBOX_HOME"
  start_program
  # Well inside the requests' 10 s: nothing the sites do holds the window.
  main=$(wait_for_window 'Plenvo游戏盒子 Ver' 6)
  has_text "$banner" && e2e_fail "$kind: the history banner shows before its tab was clicked"
  click_at $((left + 5 + 62 * 3 + 31)) $((top + 40))
  e2e_wait_until 3 has_text "$banner" || e2e_fail "$kind: the history tab did not answer the click"
  screenshot "hostile-sites-$kind"
  request_close "$main"
  wait_for_exit 15
  [ "$PROGRAM_STATUS" -eq 0 ] || e2e_fail "$kind: exit code $PROGRAM_STATUS: $(cat "$E2E_TMP/program.log")"
done
echo "PASS"
