#!/usr/bin/env bash
# A game opened before the prepared game view has its page (the view is
# taken early): exactly one start and one play, and the game shows. Tried
# at once after the preparation began and a little later, while the page
# still loads.
source "$(dirname "$0")/lib.sh"
e2e_init early_take
start_xvfb
[ -x "${GAMEBOX_PLAYER_DEMO:-}" ] || e2e_fail "GAMEBOX_PLAYER_DEMO is not set"
[ -x "${WAIT_FOR_COLOURS:-}" ] || e2e_fail "WAIT_FOR_COLOURS is not set"
start_sample_site

id=$(curl -s "$SITE_ADDRESS/top/new.shtml" | grep -ao '/game/[0-9]*\.shtml' | sed -n 2p | tr -dc 0-9)
[ -n "$id" ] || e2e_fail "no game on the sample site's newest page"
movie=$SITE_ADDRESS/flash/demo/$id.swf
colour=$(curl -s "$movie" | movie_background_colour)
# A pixel of the game area away from the movie's drawings.
pixel="$((50 + 760)) $((50 + 480))"

for delay in 1 150; do
  rm -rf "$GAMEBOX_HOME"
  mkdir -p "$GAMEBOX_HOME"
  log=$E2E_TMP/demo-$delay.log
  G_MESSAGES_DEBUG=gamebox "$GAMEBOX_PLAYER_DEMO" --site "$SITE_ADDRESS" --game "$id" --name "连连看" \
    --address "$movie" --prepare-ms "$delay" >"$log" 2>&1 &
  PROGRAM_PID=$!
  e2e_track "$PROGRAM_PID"
  window=$(wait_for_window "连连看 - Plenvo游戏盒子" 30)
  "$WAIT_FOR_COLOURS" 30000 $pixel "$colour" || e2e_fail "taken after $delay ms: the game never showed: $(cat "$log")"
  sleep 3  # a second start or play would have come by now
  starts=$(grep -c "starts in" "$log" || true)
  [ "$starts" = 1 ] || e2e_fail "taken after $delay ms: $starts starts: $(cat "$log")"
  [ "$(history_plays "$id")" = 1 ] || e2e_fail "taken after $delay ms: history holds $(history_plays "$id") plays"
  request_close "$window"
  wait_for_exit 10
  [ "$PROGRAM_STATUS" = 0 ] || e2e_fail "the demo ended with $PROGRAM_STATUS: $(cat "$log")"
done
echo "PASS: early take"
