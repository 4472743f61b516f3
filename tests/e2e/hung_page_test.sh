#!/usr/bin/env bash
# A game page whose script loops for ever keeps no core busy once its player
# closed, and the next game plays: the page (in the game browser, which took
# the prepared view) paints its colour and then hangs; the player is closed
# (the view goes back to be prepared again) and reopened on a Flash game,
# which shows; the hung page's web process is gone.
source "$(dirname "$0")/lib.sh"
e2e_init hung_page
start_xvfb
[ -x "${GAMEBOX_PLAYER_DEMO:-}" ] || e2e_fail "GAMEBOX_PLAYER_DEMO is not set"
[ -x "${WAIT_FOR_COLOURS:-}" ] || e2e_fail "WAIT_FOR_COLOURS is not set"
page=$E2E_TMP/hang.html
cat >"$page" <<'HTML'
<!DOCTYPE html><html><body style="margin:0;background:#30A050"><script>
setTimeout(() => { for (;;) {} }, 300);
</script></body></html>
HTML
start_sample_site --override /extra/hang.html="$page"
id=$(curl -s "$SITE_ADDRESS/top/new.shtml" | grep -ao '/game/[0-9]*\.shtml' | head -1 | tr -dc 0-9)
movie=$SITE_ADDRESS/flash/demo/$id.swf
colour=$(curl -s "$movie" | movie_background_colour)

left=50 top=50
pixel="$((left + 760)) $((top + 480))"
log=$E2E_TMP/demo.log
demo_commands "$log"
descendants() { local p; for p in $(pgrep -P "$1"); do echo "$p"; descendants "$p"; done; }
web_processes() {
  local p
  for p in $(descendants "$PROGRAM_PID"); do grep -qs WebKitWebProcess "/proc/$p/cmdline" && echo "$p"; done
  true
}
# A web process of the player that spent most of the last second on a core.
busy_process() {
  local p before after
  for p in $(web_processes); do
    before=$(awk '{print $14 + $15}' "/proc/$p/stat" 2>/dev/null || echo 0)
    sleep 1
    after=$(awk '{print $14 + $15}' "/proc/$p/stat" 2>/dev/null || echo "$before")
    (((after - before) * 100 / $(getconf CLK_TCK) >= 80)) && { echo "$p"; return; }
  done
  true
}

G_MESSAGES_DEBUG=gamebox "$GAMEBOX_PLAYER_DEMO" --site "$SITE_ADDRESS" --game 990401 --name 卡住 --ad-seconds 0 \
  --address "$SITE_ADDRESS/extra/hang.html" --prepare-ms 3000 --commands "$commands" >"$log" 2>&1 &
PROGRAM_PID=$!
e2e_track "$PROGRAM_PID"
wait_for_window "卡住 - Plenvo游戏盒子" 30 >/dev/null
"$WAIT_FOR_COLOURS" 20000 $pixel 30A050 || e2e_fail "the hanging page never showed"
core_busy() { [ -n "$(busy_process)" ]; }
cores_free() { [ -z "$(busy_process)" ]; }
e2e_wait_until 10 core_busy || e2e_fail "the page's script does not keep a core busy"

demo_command close
demo_command open "$id" "$movie"
wait_for_window "卡住 - Plenvo游戏盒子" 10 >/dev/null
"$WAIT_FOR_COLOURS" 20000 $pixel "$colour" || e2e_fail "the game after the hung page never showed: $(cat "$log")"
e2e_wait_until 10 cores_free ||
  e2e_fail "a web process still keeps a core busy after the hung page's player closed"

echo "quit;" >>"$commands"
wait_for_exit 10
[ "$PROGRAM_STATUS" = 0 ] || e2e_fail "the player ended with $PROGRAM_STATUS: $(cat "$log")"
echo "PASS: hung page"
