#!/usr/bin/env bash
# The game's web process ends or hangs, in the real player: killed while the
# game loads, the start is tried once more in a fresh process and the game
# shows, played once; killed while the game plays, a status takes the frozen
# frame's place and the replay plays afresh; a page whose script loops, then
# another game: the other game shows and no process is left spinning. The
# games are plain pages of a site of the test's own (one colour each), whose
# first answer for the slow game waits until the test has killed the process.
source "$(dirname "$0")/lib.sh"
e2e_init web_process
start_xvfb
[ -x "${GAMEBOX_PLAYER_DEMO:-}" ] || e2e_fail "GAMEBOX_PLAYER_DEMO is not set"

requests=$E2E_TMP/requests.log
release=$E2E_TMP/release
: >"$requests"
port=$(free_port)
cat >"$E2E_TMP/site.py" <<'EOF'
import http.server, os, sys, time
port, requests, release = int(sys.argv[1]), sys.argv[2], sys.argv[3]
pages = {
    "/slow.html": "#20C040", "/blue.html": "#2040C0",
    "/hang.html": "#C02040", "/GameBox/Free.Html": "#FFFFFF", "/GameBox/Content.Html": "#FFFFFF",
}
loop = "<script>setTimeout(function(){for(;;){}},500)</script>"
seen = {}
class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        path = self.path.split("?")[0]
        seen[path] = seen.get(path, 0) + 1
        with open(requests, "a") as log:
            log.write("%s %d\n" % (path, seen[path]))
        if path not in pages:
            self.send_error(404)
            return
        if path == "/slow.html" and seen[path] == 1:
            for _ in range(300):
                if os.path.exists(release):
                    break
                time.sleep(0.1)
        body = ('<html><body style="margin:0;background:%s">%s</body></html>'
                % (pages[path], loop if path == "/hang.html" else "")).encode()
        try:
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
        except OSError:
            pass
    def log_message(self, *args):
        pass
http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler).serve_forever()
EOF
python3 "$E2E_TMP/site.py" "$port" "$requests" "$release" >"$E2E_TMP/site.log" 2>&1 &
e2e_track $!
site=http://127.0.0.1:$port
e2e_wait_until 10 bash -c "exec 3<>/dev/tcp/127.0.0.1/$port" 2>/dev/null || e2e_fail "the site did not start"

# The window stands at (50, 50), 800 x 550: the game area inside its game
# browser, and status label 2 (300 x 30, centred, 60 below the top).
game_area="700x400+100+100"
status_area="300x30+300+110"
shows() { [ "$(main_colour "$game_area")" = "$1" ]; }
hides() { ! shows "$1"; }
log=$E2E_TMP/demo.log
requested() { grep -q "^$1\$" "$requests"; }
in_phase() { [ "$(grep '^phase ' "$log" | tail -1 | cut -d' ' -f2)" = "$1" ]; }

# The web processes below the player (under the sandbox's bubblewrap processes).
descendants() { local p; for p in $(pgrep -P "$1"); do echo "$p"; descendants "$p"; done; }
program_of() { tr '\0' '\n' <"/proc/$1/cmdline" 2>/dev/null | head -1; }
web_processes() {
  local p
  for p in $(descendants "$PROGRAM_PID"); do [[ "$(program_of "$p")" == */WebKitWebProcess ]] && echo "$p"; done
  return 0
}
kill_web_processes() {
  local pids
  pids=$(web_processes)
  [ -n "$pids" ] || e2e_fail "no web process below the player"
  kill -9 $pids
}
# Clock ticks a process spent on the processor.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }

demo_commands "$log"

G_MESSAGES_DEBUG=gamebox "$GAMEBOX_PLAYER_DEMO" --site "$site" --game 1 --name "连连看" --address "$site/slow.html" --ad-seconds 0 \
  --commands "$commands" >"$log" 2>&1 &
PROGRAM_PID=$!
e2e_track "$PROGRAM_PID"
wait_for_window "连连看 - Plenvo游戏盒子" 30 >/dev/null

# Killed while the game loads: its page waits on the site meanwhile.
e2e_wait_until 20 requested "/slow.html 1" || e2e_fail "the game's page was never asked for"
kill_web_processes
e2e_wait_until 20 shows 20C040 || e2e_fail "killed in the load: the game never showed (saw $(main_colour "$game_area")): $(cat "$log")"
touch "$release"
requested "/slow.html 2" || e2e_fail "the start was not tried again"
[ "$(history_plays 1)" = 1 ] || e2e_fail "killed in the load: history holds $(history_plays 1) plays"
screenshot web-process-after-load-kill

# Killed while the game plays: a status in place of the frozen frame.
kill_web_processes
e2e_wait_until 10 in_phase PlayEnded || e2e_fail "the end during play went unnoticed: $(cat "$log")"
e2e_wait_until 5 hides 20C040 || e2e_fail "the frozen game stayed on screen"
has_text "$status_area" || e2e_fail "no status where the game was"
screenshot web-process-ended-in-play
demo_command replay
e2e_wait_until 20 shows 20C040 || e2e_fail "the replay did not show the game (saw $(main_colour "$game_area"))"
[ "$(history_plays 1)" = 2 ] || e2e_fail "replay: history holds $(history_plays 1) plays"

# A page whose script loops, then another game.
demo_command open 2 "$site/hang.html"
e2e_wait_until 20 shows C02040 || e2e_fail "the looping page never showed"
sleep 2  # its script loops by now
demo_command open 3 "$site/blue.html"
e2e_wait_until 30 shows 2040C0 || e2e_fail "the game after the looping page never showed (saw $(main_colour "$game_area")): $(cat "$log")"
# No web process of the player spins any more.
no_core_busy() {
  sleep 1
  local -A before
  local p used
  for p in $(web_processes); do before[$p]=$(ticks "$p"); done
  sleep 2
  for p in "${!before[@]}"; do
    used=$(($(ticks "$p") - ${before[$p]}))
    [ "$used" -lt 100 ] || e2e_fail "$1: web process $p spent $used ticks of 2 s"
  done
}
no_core_busy "after the game that followed the looping page"
[ "$(history_plays 3)" = 1 ] || e2e_fail "the game after the looping page: history holds $(history_plays 3) plays"

# The looping page again, then its window closes: nothing keeps a core busy.
demo_command open 4 "$site/hang.html"
e2e_wait_until 20 shows C02040 || e2e_fail "the looping page never showed again"
sleep 2
demo_command close
no_core_busy "after the looping page's window closed"

echo "quit;" >>"$commands"
wait_for_exit 10
[ "$PROGRAM_STATUS" = 0 ] || e2e_fail "the player ended with $PROGRAM_STATUS: $(cat "$log")"
echo "PASS: web process"
