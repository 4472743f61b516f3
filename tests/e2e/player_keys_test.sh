#!/usr/bin/env bash
# The keys reach the game without a click, and a minimised player pauses its
# movie and plays on when restored: a movie that turns the stage from its
# idle colour to a second one while the right arrow key is held, on the real
# GTK backend with WebKit and Ruffle, under a window manager.
source "$(dirname "$0")/lib.sh"
e2e_init player_keys
start_xvfb
start_window_manager
[ -x "${GAMEBOX_PLAYER_DEMO:-}" ] || e2e_fail "GAMEBOX_PLAYER_DEMO is not set"
start_sample_site

idle=2060A0 held=E0A020
log=$E2E_TMP/demo.log
"$GAMEBOX_PLAYER_DEMO" --site "$SITE_ADDRESS" --game 990001 --name "按键" --ad-seconds 0 \
  --address "$SITE_ADDRESS/extra/keys.swf" >"$log" 2>&1 &
PROGRAM_PID=$!
e2e_track "$PROGRAM_PID"
window=$(wait_for_window "按键 - Plenvo游戏盒子" 20)
eval "$(xdotool getwindowgeometry --shell "$window")"
game_area="600x400+$((X + 100))+$((Y + 60))"
shows() { [ "$(main_colour "$game_area")" = "$1" ]; }

e2e_wait_until 40 shows "$idle" || e2e_fail "the movie never showed (saw $(main_colour "$game_area"))"
# No click into the movie: the key goes to whatever has the keyboard focus.
xdotool keydown Right
e2e_wait_until 10 shows "$held" || { xdotool keyup Right; e2e_fail "the held key did not reach the movie"; }
xdotool keyup Right
e2e_wait_until 10 shows "$idle" || e2e_fail "the movie did not see the key go up"

xdotool windowminimize "$window"
e2e_wait_until 5 sh -c "! xwininfo -id $window | grep -q IsViewable" || e2e_fail "the player did not minimise"
sleep 1
xdotool windowactivate "$window" 2>/dev/null || xdotool windowmap "$window"
e2e_wait_until 5 sh -c "xwininfo -id $window | grep -q IsViewable" || e2e_fail "the player did not come back"
e2e_wait_until 10 shows "$idle" || e2e_fail "the movie did not come back (saw $(main_colour "$game_area"))"
xdotool keydown Right
e2e_wait_until 10 shows "$held" || { xdotool keyup Right; e2e_fail "the restored movie does not play on"; }
xdotool keyup Right
screenshot keys

request_close "$window"
wait_for_exit 10
[ "$PROGRAM_STATUS" = 0 ] || e2e_fail "the demo ended with $PROGRAM_STATUS: $(cat "$log")"
echo "PASS: player keys"
