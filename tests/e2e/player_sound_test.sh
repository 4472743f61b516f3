#!/usr/bin/env bash
# A game's sound is heard from its first frame without a click, every time:
# a movie that plays a tone, started in the prepared view, then again as a
# second game after a silent one, replayed, in a reopened player, and after
# the player was minimised and restored. The sound goes to a null sink of a
# sound server the test starts, whose monitor is recorded.
source "$(dirname "$0")/lib.sh"
e2e_init player_sound
start_xvfb
start_window_manager
[ -x "${GAMEBOX_PLAYER_DEMO:-}" ] || e2e_fail "GAMEBOX_PLAYER_DEMO is not set"
start_sound_server
start_sample_site

silent_id=$(curl -s "$SITE_ADDRESS/top/new.shtml" | iconv -f GBK -t UTF-8 | grep -o '/game/[0-9]*\.shtml' | head -1 |
  grep -o '[0-9]*')
[ -n "$silent_id" ] || e2e_fail "no game on the newest list"
tone=$SITE_ADDRESS/check/tone.swf
silent=$SITE_ADDRESS/flash/demo/$silent_id.swf
name=声音

log=$E2E_TMP/demo.log
demo_commands "$log"
heard() { e2e_wait_until 20 sound_heard || e2e_fail "$1: no sound (level $(sound_level))"; }
silent() { e2e_wait_until 10 sound_silent || e2e_fail "$1: the sound went on (level $(sound_level))"; }

sound_silent || e2e_fail "sound before any game (level $(sound_level))"
"$GAMEBOX_PLAYER_DEMO" --site "$SITE_ADDRESS" --game 990101 --name "$name" --ad-seconds 0 --address "$tone" \
  --prepare-ms 4000 --commands "$commands" >"$log" 2>&1 &
PROGRAM_PID=$!
e2e_track "$PROGRAM_PID"
window=$(wait_for_window "$name - Plenvo游戏盒子" 30) || true
[ -n "$window" ] || e2e_fail "no player window: $(cat "$log")"
heard "the first game (prepared)"

demo_command open "$silent_id" "$silent"
silent "a silent game after the tone"
demo_command open 990101 "$tone"
heard "the second game"
demo_command replay
heard "the replay"

xdotool windowminimize "$window"
silent "the minimised player"
xdotool windowactivate "$window" 2>/dev/null || xdotool windowmap "$window"
heard "the restored player"

demo_command close
silent "the closed player"
demo_command open 990101 "$tone"
heard "the reopened player"

echo "quit;" >>"$commands"
wait_for_exit 10
[ "$PROGRAM_STATUS" = 0 ] || e2e_fail "the demo ended with $PROGRAM_STATUS: $(cat "$log")"
echo "PASS: player sound"
