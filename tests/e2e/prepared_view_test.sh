#!/usr/bin/env bash
# Games started in the prepared game view, in one player process: the first
# game after the preparation, a second game in the same window, a replay, the
# counting game again from its kept copy in a new window (its save still
# found: the count goes from 1 to 2), and, once the prepared view's web
# process has been killed, a game on the cold path. Each start's way (in
# place or a new page) is read from the player's debug log; each game's
# picture from the screen; each play from the history file.
source "$(dirname "$0")/lib.sh"
e2e_init prepared-view
start_xvfb
[ -x "${GAMEBOX_PLAYER_DEMO:-}" ] || e2e_fail "GAMEBOX_PLAYER_DEMO is not set"
[ -x "${WAIT_FOR_COLOURS:-}" ] || e2e_fail "WAIT_FOR_COLOURS is not set"
start_sample_site

ids=($(curl -s "$SITE_ADDRESS/top/new.shtml" | iconv -f GBK -t UTF-8 | python3 -c '
import re, sys
page = sys.stdin.read()
print(" ".join(list(dict.fromkeys(re.findall(r"/game/(\d+)\.shtml", page[page.index("class=\"box new\""):])))[:3]))'))
[ "${#ids[@]}" = 3 ] || e2e_fail "no three games on the newest list"
counting=${ids[2]} other=${ids[0]}
counting_movie=$SITE_ADDRESS/flash/demo/$counting.swf
other_movie=$SITE_ADDRESS/flash/demo/$other.swf
counting_colour=$(curl -s "$counting_movie" | movie_background_colour)
other_colour=$(curl -s "$other_movie" | movie_background_colour)
name=游戏一

left=50 top=50
# A pixel of the game area away from the movies' drawings, and the counting
# game's first row of squares (as in saves_test.sh).
pixel="$((left + 760)) $((top + 480))"
row="798x1+$((left + 1))+$((top + 23 + 195 * 526 / 400))"
squares() { white_runs "$row"; }
shows() { "$WAIT_FOR_COLOURS" 30000 $pixel "$1" || e2e_fail "$2: the game never showed"; }
count_is() { [ "$(squares)" = "$1" ]; }
log=$E2E_TMP/demo.log
starts() { grep -c "starts in $1" "$log" || true; }

demo_commands "$log"

G_MESSAGES_DEBUG=gamebox "$GAMEBOX_PLAYER_DEMO" --site "$SITE_ADDRESS" --game "$counting" --name "$name" \
  --address "$counting_movie" --prepare-ms 4000 --commands "$commands" >"$log" 2>&1 &
PROGRAM_PID=$!
e2e_track "$PROGRAM_PID"

# The first game after the preparation: in place, its save made.
wait_for_window "$name - Plenvo游戏盒子" 30 >/dev/null
shows "$counting_colour" "first game"
e2e_wait_until 10 count_is 1 || e2e_fail "first game: $(squares) squares shown"
[ "$(starts place)" = 1 ] && [ "$(starts 'a new page')" = 0 ] || e2e_fail "the first game did not start in place: $(cat "$log")"

# A second game in the same window, then its replay. The first game's
# picture, once gone, does not come back while the second one starts.
demo_command open "$other" "$other_movie"
"$WAIT_FOR_COLOURS" 5000 $pixel "!$counting_colour" || e2e_fail "second game: the first game stayed"
"$WAIT_FOR_COLOURS" 500 $pixel "$counting_colour" && e2e_fail "second game: the first game's picture showed again"
shows "$other_colour" "second game"
[ "$(history_plays "$other")" = 1 ] || e2e_fail "second game: history holds $(history_plays "$other") plays"
demo_command replay
shows "$other_colour" "replay"
[ "$(history_plays "$other")" = 2 ] || e2e_fail "replay: history holds $(history_plays "$other") plays"
[ "$(starts place)" = 3 ] || e2e_fail "the second game and its replay did not start in place: $(cat "$log")"
screenshot prepared-view-second-game

# The counting game again in a new window, which takes the view the closed
# one gave back, from its kept copy: the count it saved is found. A window
# opened before the view has shown its blank movie again starts in a new page
# (a view is never handed out unready), so the test waits for it.
demo_command close
e2e_wait_until 10 grep -q "the game view given back is ready again" "$log" ||
  e2e_fail "the view given back never became ready: $(cat "$log")"
demo_command open "$counting" "$counting_movie"
wait_for_window "$name - Plenvo游戏盒子" 10 >/dev/null
shows "$counting_colour" "kept copy"
e2e_wait_until 10 count_is 2 || e2e_fail "kept copy: $(squares) squares shown, the save was not found"
grep -q "$counting.swf starts in place from its copy" "$log" || e2e_fail "the kept copy did not play in place: $(cat "$log")"

# The prepared view's web process ends: the next start takes the cold path.
demo_command close
sleep 1
# The web process itself, under the sandbox's two bubblewrap processes.
descendants() { local p; for p in $(pgrep -P "$1"); do echo "$p"; descendants "$p"; done; }
program_of() { tr '\0' '\n' <"/proc/$1/cmdline" 2>/dev/null | head -1; }
web=$(for p in $(descendants "$PROGRAM_PID"); do [[ "$(program_of "$p")" == */WebKitWebProcess ]] && echo "$p"; done)
[ -n "$web" ] || e2e_fail "no web process of the player"
kill -9 $web
e2e_wait_until 10 grep -q "prepared game view's web process ended" "$log" || e2e_fail "the crash went unnoticed: $(cat "$log")"
demo_command open "$other" "$other_movie"
shows "$other_colour" "after the crash"
[ "$(starts 'a new page')" = 1 ] || e2e_fail "after the crash the game did not load a new page: $(cat "$log")"
[ "$(history_plays "$other")" = 3 ] || e2e_fail "after the crash: history holds $(history_plays "$other") plays"

echo "quit;" >>"$commands"
wait_for_exit 10
[ "$PROGRAM_STATUS" = 0 ] || e2e_fail "the player ended with $PROGRAM_STATUS: $(cat "$log")"
echo "PASS: prepared view"
