#!/usr/bin/env bash
# After an outage every game plays again, kept copies included, without a
# restart: a game played (its copy kept), the site stopped, a game without a
# copy started (the Flash player shows its error panel), the site back at the
# same address, then the kept game, the failed game and a third one, each in
# the same player; then a new player window, which takes the view the closed
# one gave back. In the prepared game view, one player process.
source "$(dirname "$0")/lib.sh"
e2e_init outage
start_xvfb
[ -x "${GAMEBOX_PLAYER_DEMO:-}" ] || e2e_fail "GAMEBOX_PLAYER_DEMO is not set"
[ -x "${WAIT_FOR_COLOURS:-}" ] || e2e_fail "WAIT_FOR_COLOURS is not set"
[ -x "${GAMEBOX_SAMPLE_SITE:-}" ] || { echo "SKIP: the sample site was not built" >&2; exit 77; }

# The site on a port of its own, so that it comes back at the same address.
port=$(free_port)
site_pid=
site_up() {
  "$GAMEBOX_SAMPLE_SITE" --port "$port" >>"$E2E_TMP/site.log" 2>&1 &
  site_pid=$!
  e2e_track "$site_pid"
  e2e_wait_until 10 bash -c "exec 3<>/dev/tcp/127.0.0.1/$port" 2>/dev/null || e2e_fail "the site did not start"
}
site_down() {
  kill "$site_pid"
  wait "$site_pid" 2>/dev/null || true
  ! bash -c "exec 3<>/dev/tcp/127.0.0.1/$port" 2>/dev/null || e2e_fail "the site did not stop"
}
site_up
e2e_use_site "http://127.0.0.1:$port"

ids=($(curl -s "$SITE_ADDRESS/top/new.shtml" | grep -ao '/game/[0-9]*\.shtml' | tr -dc '0-9\n' | awk '!seen[$0]++' | head -3))
[ "${#ids[@]}" = 3 ] || e2e_fail "no three games on the newest list"
kept=${ids[0]} failed=${ids[1]} third=${ids[2]}
movie() { echo "$SITE_ADDRESS/flash/demo/$1.swf"; }
declare -A colour
for g in "${ids[@]}"; do colour[$g]=$(curl -s "$(movie "$g")" | movie_background_colour); done

left=50 top=50
pixel="$((left + 760)) $((top + 480))"
shows() { "$WAIT_FOR_COLOURS" 20000 $pixel "${colour[$1]}" || e2e_fail "$2: game $1 never showed"; }
log=$E2E_TMP/demo.log
demo_commands "$log"

G_MESSAGES_DEBUG=gamebox "$GAMEBOX_PLAYER_DEMO" --site "$SITE_ADDRESS" --game "$kept" --name 断网 --ad-seconds 0 \
  --address "$(movie "$kept")" --prepare-ms 3000 --commands "$commands" >"$log" 2>&1 &
PROGRAM_PID=$!
e2e_track "$PROGRAM_PID"
wait_for_window "断网 - Plenvo游戏盒子" 30 >/dev/null
shows "$kept" "before the outage"
e2e_wait_until 10 sh -c "ls '$GAMEBOX_HOME/Temp/Games' 2>/dev/null | grep -q '^$kept-'" || e2e_fail "no copy of game $kept was kept"

site_down
demo_command open "$failed" "$(movie "$failed")"
sleep 3
"$WAIT_FOR_COLOURS" 1 $pixel "${colour[$failed]}" && e2e_fail "game $failed showed with the site stopped"
screenshot outage-failed-start
site_up

demo_command open "$kept" "$(movie "$kept")"
shows "$kept" "the kept copy after the outage"
demo_command open "$failed" "$(movie "$failed")"
shows "$failed" "the failed game with the site back"
demo_command open "$third" "$(movie "$third")"
shows "$third" "a new game after the outage"
demo_command close
demo_command open "$third" "$(movie "$third")"
wait_for_window "断网 - Plenvo游戏盒子" 10 >/dev/null
shows "$third" "a new player after the outage"

echo "quit;" >>"$commands"
wait_for_exit 10
[ "$PROGRAM_STATUS" = 0 ] || e2e_fail "the player ended with $PROGRAM_STATUS: $(cat "$log")"
echo "PASS: outage"
