#!/usr/bin/env bash
# An outage in one run of the player, games starting in the prepared view:
# a game plays, the site stops, a game with no kept copy cannot load, the
# site comes back on the same port, and the first new game after it plays.
source "$(dirname "$0")/lib.sh"
e2e_init outage
start_xvfb
[ -x "${GAMEBOX_PLAYER_DEMO:-}" ] || e2e_fail "GAMEBOX_PLAYER_DEMO is not set"
[ -x "${WAIT_FOR_COLOURS:-}" ] || e2e_fail "WAIT_FOR_COLOURS is not set"
start_sample_site
site_pid=${E2E_PIDS[-1]}
port=${SITE_ADDRESS##*:}

ids=($(curl -s "$SITE_ADDRESS/top/new.shtml" | grep -ao '/game/[0-9]*\.shtml' | tr -dc '0-9\n' | awk '!seen[$0]++' | head -3))
[ "${#ids[@]}" = 3 ] || e2e_fail "no three games on the newest list"
movie() { echo "$SITE_ADDRESS/flash/demo/$1.swf"; }
colour_of() { curl -s "$(movie "$1")" | movie_background_colour; }
first=${ids[0]} missing=${ids[1]} after=${ids[2]}
first_colour=$(colour_of "$first")
after_colour=$(colour_of "$after")
pixel="$((50 + 760)) $((50 + 480))"
plays() { iconv -f GBK -t UTF-8 "$GAMEBOX_HOME/Data/Recently.Q-MDB" | sed -n "/^\[$1\]/,/^\[/p" | sed -n 's/^次数=//p' | tr -d '\r'; }

log=$E2E_TMP/demo.log
commands=$E2E_TMP/commands
: >"$commands"
n=0
command() {
  echo "$*;" >>"$commands"
  n=$((n + 1))
  e2e_wait_until 10 grep -q "^done $n " "$log" || e2e_fail "command $* was not carried out"
}

G_MESSAGES_DEBUG=gamebox "$GAMEBOX_PLAYER_DEMO" --site "$SITE_ADDRESS" --game "$first" --name "连连看" \
  --address "$(movie "$first")" --prepare-ms 3000 --commands "$commands" >"$log" 2>&1 &
PROGRAM_PID=$!
e2e_track "$PROGRAM_PID"
wait_for_window "连连看 - Plenvo游戏盒子" 30 >/dev/null
"$WAIT_FOR_COLOURS" 30000 $pixel "$first_colour" || e2e_fail "the first game never showed: $(cat "$log")"

# The site stops; a game never played has no copy and cannot load.
kill "$site_pid"
wait "$site_pid" 2>/dev/null || true
curl -s -m 2 "$SITE_ADDRESS/" >/dev/null && e2e_fail "the site still answers"
command open "$missing" "$(movie "$missing")"
sleep 5
screenshot outage-game-without-copy

# The site comes back on the same port; the first new game plays.
"$GAMEBOX_SAMPLE_SITE" --port "$port" >"$E2E_TMP/site-again.log" 2>&1 &
e2e_track $!
e2e_wait_until 10 curl -s -m 2 -o /dev/null "$SITE_ADDRESS/" || e2e_fail "the site did not come back"
command open "$after" "$(movie "$after")"
"$WAIT_FOR_COLOURS" 30000 $pixel "$after_colour" ||
  e2e_fail "the first game after the outage never showed: $(cat "$log")"
[ "$(plays "$after")" = 1 ] || e2e_fail "after the outage: history holds $(plays "$after") plays"
screenshot outage-site-back

echo "quit;" >>"$commands"
wait_for_exit 10
[ "$PROGRAM_STATUS" = 0 ] || e2e_fail "the player ended with $PROGRAM_STATUS: $(cat "$log")"
echo "PASS: outage"
