#!/usr/bin/env bash
# A game played once plays again without its site: the first start keeps the
# movie under Temp/Games/; with the sample site stopped, the next start still
# reaches the movie's first frame, from the kept copy. The advertisement is
# off, so the movie shows as soon as it plays. The game's web process runs in
# WebKit's sandbox (a mount namespace of its own), unless bubblewrap cannot
# run on this machine, which the program says once on standard error.
source "$(dirname "$0")/lib.sh"
e2e_init offline_game
start_xvfb
[ -x "${GAMEBOX_PLAYER_DEMO:-}" ] || e2e_fail "GAMEBOX_PLAYER_DEMO is not set"
site_log=$E2E_TMP/requests.log
start_sample_site --log "$site_log"
site_pid=${E2E_PIDS[-1]}

id=$(curl -s "$SITE_ADDRESS/top/new.shtml" | grep -ao '/game/[0-9]*\.shtml' | sed -n 2p | tr -dc 0-9)
[ -n "$id" ] || e2e_fail "no game on the sample site's newest page"
movie=$SITE_ADDRESS/flash/offline/$id.swf
curl -s "$movie" >"$E2E_TMP/movie.swf"
colour=$(movie_background_colour <"$E2E_TMP/movie.swf")
# The copy is named by the id and 16 hex digits drawn from the id and address;
# a note beside it ("<copy>.ok") records that it was found whole.
kept_copy() { ls -A "$GAMEBOX_HOME/Temp/Games" 2>/dev/null | grep -E "^$id-[0-9a-f]{16}\$" | head -1; }
copy_kept() { [ -n "$(kept_copy)" ]; }

# The window stands at (50, 50), 800 x 550; its close button near the top right.
game_area="700x400+100+100"
game_shown() { [ "$(main_colour "$game_area")" = "$colour" ]; }
play() {
  "$GAMEBOX_PLAYER_DEMO" --site "$SITE_ADDRESS" --game "$id" --name "连连看" --address "$movie" --ad-seconds 0 \
    >"$E2E_TMP/demo-$1.log" 2>&1 &
  PROGRAM_PID=$!
  e2e_track "$PROGRAM_PID"
  wait_for_window "连连看 - Plenvo游戏盒子" 20 >/dev/null
  e2e_wait_until 40 game_shown || e2e_fail "$1 start: the movie's colour $colour never showed (saw $(main_colour "$game_area"))"
  screenshot "offline-game-$1"
}
close_player() {
  click_at $((50 + 800 - 20)) $((50 + 8))
  wait_for_exit 10
  [ "$PROGRAM_STATUS" = 0 ] || e2e_fail "the demo ended with $PROGRAM_STATUS: $(cat "$E2E_TMP"/demo-*.log)"
}

# The web processes below the program (by process name: the bubblewrap
# processes that start them carry the same words in their arguments).
web_processes() {
  local pid
  for pid in $(pgrep '^WebKitWebProc'); do
    local up=$pid
    while [ "$up" -gt 1 ] && [ "$up" != "$PROGRAM_PID" ]; do
      up=$(awk '{print $4}' "/proc/$up/stat" 2>/dev/null || echo 1)
    done
    if [ "$up" = "$PROGRAM_PID" ]; then echo "$pid"; fi
  done
  return 0
}
check_sandbox() {
  local unsandboxed="bubblewrap cannot run here"
  local said
  said=$(grep -c "$unsandboxed" "$E2E_TMP/demo-$1.log" || true)
  local pids
  pids=$(web_processes)
  [ -n "$pids" ] || e2e_fail "no web process below the program"
  local own
  own=$(readlink "/proc/$PROGRAM_PID/ns/mnt")
  if [ "$said" = 0 ]; then
    local pid
    for pid in $pids; do
      [ "$(readlink "/proc/$pid/ns/mnt")" != "$own" ] || e2e_fail "web process $pid shares the program's mount namespace"
    done
  else
    [ "$said" = 1 ] || e2e_fail "the missing sandbox was reported $said times"
    echo "note: bubblewrap cannot run here; the web processes run without the sandbox"
  fi
}

play first
check_sandbox first
# The copy is written once the whole movie arrived, beside the game playing.
e2e_wait_until 10 copy_kept || e2e_fail "no copy kept: $(ls -a "$GAMEBOX_HOME/Temp/Games" 2>&1)"
kept=$GAMEBOX_HOME/Temp/Games/$(kept_copy)
cmp -s "$kept" "$E2E_TMP/movie.swf" || e2e_fail "the kept copy differs from the movie"
[ -z "$(ls -A "$GAMEBOX_HOME/Temp/Games" | grep -v "^$(basename "$kept")\(\.ok\)\?\$")" ] || e2e_fail "more than the copy: $(ls -A "$GAMEBOX_HOME/Temp/Games")"
close_player

kill "$site_pid"
wait "$site_pid" 2>/dev/null || true
curl -s -m 2 "$movie" >/dev/null && e2e_fail "the site still answers"
play second
close_player
echo "PASS: offline game"
