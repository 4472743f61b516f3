#!/usr/bin/env bash
# A game that allocates without end ends its own web process, not the
# machine: a page in the game browser that keeps 320 MB more every 50 ms.
# Its web process is gone within seconds, before it held 3 GB, and the
# player lives on.
source "$(dirname "$0")/lib.sh"
e2e_init runaway_page
start_xvfb
[ -x "${GAMEBOX_PLAYER_DEMO:-}" ] || e2e_fail "GAMEBOX_PLAYER_DEMO is not set"
page=$E2E_TMP/grow.html
cat >"$page" <<'HTML'
<!DOCTYPE html><html><body style="background:#3060C0"><script>
const kept = [];
function grow() {
  for (let i = 0; i < 20; i++) { const block = new Uint8Array(16 << 20); block.fill(1); kept.push(block); }
  setTimeout(grow, 50);
}
grow();
</script></body></html>
HTML
start_sample_site --override /extra/grow.html="$page"

log=$E2E_TMP/demo.log
"$GAMEBOX_PLAYER_DEMO" --site "$SITE_ADDRESS" --game 990301 --name 内存 --ad-seconds 0 \
  --address "$SITE_ADDRESS/extra/grow.html" >"$log" 2>&1 &
PROGRAM_PID=$!
e2e_track "$PROGRAM_PID"
window=$(wait_for_window "内存 - Plenvo游戏盒子" 20)

descendants() { local p; for p in $(pgrep -P "$1"); do echo "$p"; descendants "$p"; done; }
web_processes() {
  local p
  for p in $(descendants "$PROGRAM_PID"); do grep -qs WebKitWebProcess "/proc/$p/cmdline" && echo "$p"; done
  true
}
# The most any one web process of the player holds now, in MB.
largest_mb() {
  local p kb most=0
  for p in $(web_processes); do
    kb=$(awk '/^VmRSS:/ {print $2}' "/proc/$p/status" 2>/dev/null)
    ((${kb:-0} > most)) && most=${kb:-0}
  done
  echo $((most / 1024))
}
e2e_wait_until 20 sh -c "[ -n \"\$(for p in \$(pgrep -P $PROGRAM_PID); do echo \$p; done)\" ]" || e2e_fail "no web process"
most=0 seen=0
for ((i = 0; i < 200; i++)); do
  now=$(largest_mb)
  ((now > most)) && most=$now
  ((now > 200)) && seen=1
  ((seen && now == 0)) && break
  sleep 0.1
done
((seen)) || e2e_fail "the page never grew (largest web process $most MB)"
((now == 0)) || e2e_fail "the growing page's web process still runs after 20 s (${now} MB)"
((most < 3072)) || e2e_fail "the web process grew to $most MB before it was ended"
kill -0 "$PROGRAM_PID" 2>/dev/null || e2e_fail "the player ended with the page: $(cat "$log")"
request_close "$window"
wait_for_exit 10
echo "PASS: runaway page (largest $most MB)"
