#!/usr/bin/env bash
# The Flash player sticks or fails as it starts a movie, as it did under a
# compositing window manager on a busy machine (one page in a hundred or so:
# Ruffle building its renderer and sound never ended, or the teardown of the
# player before panicked). Each row plays the game through a copy of the
# Flash player whose loads follow the row's rule, opened a given time after
# the game view's preparation began; the game shows every time, with one
# play in the history, by the ways the row expects:
#   stuck      the prepared page's second load (the blank movie on canvas)
#              never ends; opened while it runs: the page counts as stuck,
#              and the game loads anew in a fresh web process;
#   dropped    the same, opened once the stuck page was dropped: the game
#              loads cold;
#   early      the same, opened while the page's first load (held 6 s) still
#              runs: the blank load queued behind it gives way to the game,
#              which starts in place and never meets the stuck load;
#   timerless  as stuck, in a page whose own limit never comes (its long
#              timers never fire): the program's limit on the page's answer
#              counts it stuck;
#   drawn      the prepared page's first load sticks after the player asked
#              for its drawing context: stuck 5 s later, not 20, so the page
#              was dropped before the game came, which loads cold;
#   game       the game's own load in the prepared page never ends: it loads
#              anew in a fresh web process;
#   failed     the game's own load in the prepared page fails: the same;
#   frameless  the program never sees the page draw its next frames: the game
#              view, kept transparent until then, shows anyway a second later.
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

# A copy of the Flash player whose loads follow RULE: an expression of the
# load's options o, its number n in the page and Ruffle's own load, giving a
# promise in place of the load, or null for the load itself. SETUP runs once
# when the player's script loads.
player_copy() {
  local name=$1 setup=$2 rule=$3 folder=$E2E_TMP/player-$1
  cp -r "$GB_RUFFLE_SOURCE" "$folder"
  # (on a line of its own: the file ends in a comment without a line end)
  cat >>"$folder/ruffle.js" <<JS

(()=>{const api=window.RufflePlayer,newest=api.newest.bind(api);let loads=0;$setup
api.newest=()=>{const source=newest(),create=source.createPlayer.bind(source);
source.createPlayer=()=>{const player=create();
player.ruffle=function(){const r=Object.getPrototypeOf(this).ruffle.call(this),load=r.load.bind(r);
r.load=(o)=>{const n=++loads;return ($rule)||load(o);};return r;};
return player;};return source;};})();
JS
  echo "$folder"
}
never='new Promise(()=>{})'
blank_on_canvas='o.data&&o.preferredRenderer==="canvas"'
stuck_player=$(player_copy stuck "" "$blank_on_canvas?$never:null")
held_player=$(player_copy held "" \
  "$blank_on_canvas?$never:n===1?new Promise(go=>setTimeout(go,6000)).then(()=>load(o)):null")
timerless_player=$(player_copy timerless \
  "const timer=window.setTimeout.bind(window);window.setTimeout=(f,ms,...rest)=>ms>=5000?0:timer(f,ms,...rest);" \
  "$blank_on_canvas?$never:null")
drawn_player=$(player_copy drawn "" "n===1&&o.data?(document.createElement(\"canvas\").getContext(\"2d\"),$never):null")
game_player=$(player_copy game "" "o.url&&n>1?$never:null")
failed_player=$(player_copy failed "" "o.url&&n>1?Promise.reject(new Error(\"a failure of the test\")):null")
frameless_player=$(player_copy frameless \
  "const frame=window.requestAnimationFrame.bind(window);window.requestAnimationFrame=(f)=>/done\\(/.test(String(f))?0:frame(f);" \
  "null")

#        row       player             open after (ms)  starts expected
rows=("stuck     $stuck_player       4000             place,new"
      "dropped   $stuck_player       9000             new"
      "early     $held_player        3000             place"
      "timerless $timerless_player   4000             place,new"
      "drawn     $drawn_player       8000             new"
      "game      $game_player        4000             place,new"
      "failed    $failed_player      4000             place,new"
      "frameless $frameless_player   4000             place")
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
