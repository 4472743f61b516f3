#!/usr/bin/env bash
# The prepared page's Flash player sticks: a load of it never ends, as one
# did under a compositing window manager on a busy machine. The player here
# is a copy whose load of the blank movie on canvas (the prepared page's
# second load) never ends. Each row opens the game at a time of its own; it
# shows every time, with one play in the history:
#   stuck    opened while the stuck load runs: the page counts as stuck, and
#            the game loads anew in a fresh web process;
#   dropped  opened once the stuck page was dropped: the game loads cold;
#   early    opened while the page's first load (held 6 s here) still runs:
#            the blank load queued behind it gives way to the game, which
#            starts in place and never meets the stuck load;
#   timerless  as stuck, in a page whose own limit never comes (its long
#            timers never fire): the program's limit on the page's answer
#            counts it stuck;
#   frameless  started in place in a page whose frames the program never
#            sees drawn: the game view, kept transparent until then, shows
#            anyway a second later.
source "$(dirname "$0")/lib.sh"
e2e_init stuck_load
start_xvfb
[ -x "${GAMEBOX_PLAYER_DEMO:-}" ] || e2e_fail "GAMEBOX_PLAYER_DEMO is not set"
[ -x "${WAIT_FOR_COLOURS:-}" ] || e2e_fail "WAIT_FOR_COLOURS is not set"
[ -f "${GB_RUFFLE_SOURCE:-}/ruffle.js" ] || e2e_fail "GB_RUFFLE_SOURCE is not the Flash player's folder"
start_sample_site

id=$(curl -s "$SITE_ADDRESS/top/new.shtml" | grep -ao '/game/[0-9]*\.shtml' | sed -n 2p | tr -dc 0-9)
[ -n "$id" ] || e2e_fail "no game on the sample site's newest page"
movie=$SITE_ADDRESS/flash/demo/$id.swf
colour=$(curl -s "$movie" | movie_background_colour)
pixel="$((50 + 760)) $((50 + 480))"

# A copy of the Flash player whose loads are wrapped: HOLD_MS holds the
# page's first load; STUCK 1: a blank movie on canvas never loads; FRAMELESS
# 1: the program's own wait for the page's next frames never ends (its
# animation-frame callbacks are dropped; the player's own still run);
# TIMERLESS 1: the page's timers of 5 s or more never fire.
player_copy() {
  local name=$1 hold_ms=$2 stuck=$3 frameless=$4 timerless=${5:-0} folder=$E2E_TMP/player-$1
  cp -r "$GB_RUFFLE_SOURCE" "$folder"
  # (on a line of its own: the file ends in a comment without a line end)
  cat >>"$folder/ruffle.js" <<JS

(()=>{const api=window.RufflePlayer,newest=api.newest.bind(api);let loads=0;
if($timerless){const timer=window.setTimeout.bind(window);window.setTimeout=(f,ms,...rest)=>ms>=5000?0:timer(f,ms,...rest);}
if($frameless){const frame=window.requestAnimationFrame.bind(window);
window.requestAnimationFrame=(f)=>/done\(/.test(String(f))?0:frame(f);}
api.newest=()=>{const source=newest(),create=source.createPlayer.bind(source);
source.createPlayer=()=>{const player=create();
player.ruffle=function(){const r=Object.getPrototypeOf(this).ruffle.call(this),load=r.load.bind(r);r.load=(o)=>{const n=++loads;
if($stuck&&o&&o.data&&o.preferredRenderer==="canvas")return new Promise(()=>{});
if(n===1&&$hold_ms>0)return new Promise(go=>setTimeout(go,$hold_ms)).then(()=>load(o));return load(o);};return r;};
return player;};return source;};})();
JS
  echo "$folder"
}
stuck_player=$(player_copy stuck 0 1 0)
held_player=$(player_copy held 6000 1 0)
frameless_player=$(player_copy frameless 0 0 1)
timerless_player=$(player_copy timerless 0 1 0 1)

#        row     player          open after (ms)  starts expected
rows=("stuck   $stuck_player   4000             place,new"
      "dropped $stuck_player   9000             new"
      "early   $held_player    3000             place"
      "timerless $timerless_player 4000           place,new"
      "frameless $frameless_player 4000           place")
for row in "${rows[@]}"; do
  read -r name folder delay expected <<<"$row"
  rm -rf "$GAMEBOX_HOME"
  mkdir -p "$GAMEBOX_HOME"
  log=$E2E_TMP/demo-$name.log
  GAMEBOX_RUFFLE_DIR=$folder G_MESSAGES_DEBUG=gamebox "$GAMEBOX_PLAYER_DEMO" --site "$SITE_ADDRESS" --game "$id" \
    --name "连连看" --address "$movie" --prepare-ms "$delay" >"$log" 2>&1 &
  PROGRAM_PID=$!
  e2e_track "$PROGRAM_PID"
  window=$(wait_for_window "连连看 - Plenvo游戏盒子" 30)
  "$WAIT_FOR_COLOURS" 30000 $pixel "$colour" || e2e_fail "$name: the game never showed: $(cat "$log")"
  sleep 2  # a second start or play would have come by now
  ways=$(grep -o "starts in place\|starts in a new page" "$log" | sed 's/starts in place/place/; s/starts in a new page/new/' |
    paste -sd,)
  [ "$ways" = "$expected" ] || e2e_fail "$name: started $ways, not $expected: $(cat "$log")"
  [ "$(history_plays "$id")" = 1 ] || e2e_fail "$name: history holds $(history_plays "$id") plays"
  request_close "$window"
  wait_for_exit 10
  [ "$PROGRAM_STATUS" = 0 ] || e2e_fail "$name: the demo ended with $PROGRAM_STATUS: $(cat "$log")"
done
echo "PASS: stuck load"
