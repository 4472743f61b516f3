#!/usr/bin/env bash
# Another process holds the lock on Data/ (flock) while a game starts: the
# program answers (the player window shows and closes when asked), the play
# is held, and it reaches the history file, once, when the lock is released.
source "$(dirname "$0")/lib.sh"
e2e_init locked-data
start_xvfb
start_sample_site --ad-seconds 0
start_recorder
start_program

main=$(wait_for_window 'Plenvo游戏盒子 Ver' 20)
left=50 top=50
page_left=$((left + 1)) page_top=$((top + 81))

# The first tile of the newest page: its game's id and name.
read -r id < <(curl -s "$SITE_ADDRESS/top/new.shtml" | iconv -f GBK -t UTF-8 | python3 -c '
import re, sys
page = sys.stdin.read()
new = page[page.index("class=\"box new\""):]
print(re.search(r"href=\"/game/(\d+)\.shtml\"", new).group(1))')
name=$(curl -s "$SITE_ADDRESS/game/$id.shtml" | iconv -f GBK -t UTF-8 |
  sed -n 's/.*<div class="game_desc"><h1>\([^<]*\)<\/h1>.*/\1/p' | head -1)
[ -n "$name" ] || e2e_fail "no name for game $id"
first_caption="77x20+$((page_left + 10))+$((page_top + 10 + 80))"
e2e_wait_until 20 has_text "$first_caption" || e2e_fail "the newest page did not fill"

mkdir -p "$GAMEBOX_HOME/Data"
release=$E2E_TMP/release
flock "$GAMEBOX_HOME/Data" sh -c "touch '$E2E_TMP/locked'; while [ ! -e '$release' ]; do sleep 0.1; done" &
e2e_track $!
holder=$!
e2e_wait_until 5 test -e "$E2E_TMP/locked" || e2e_fail "the lock was not taken"

plays() { history_plays "$id"; }
click_at $((page_left + 10 + 38)) $((page_top + 10 + 40))
player=$(wait_for_window "$name - Plenvo游戏盒子" 20)
screenshot locked-data-player
request_close "$player"
e2e_wait_until 5 sh -c "! xwininfo -id $player 2>/dev/null | grep -q IsViewable" ||
  e2e_fail "the player window did not answer its close while the lock was held"
[ -z "$(plays)" ] || e2e_fail "the play was written through the lock"

touch "$release"
wait "$holder" || true
played_once() { [ "$(plays)" = 1 ]; }
e2e_wait_until 10 played_once || true
[ "$(plays)" = 1 ] || e2e_fail "after the lock was released the history file counts '$(plays)' plays"
request_close "$main"
wait_for_exit 15
[ "$PROGRAM_STATUS" -eq 0 ] || e2e_fail "exit code $PROGRAM_STATUS: $(cat "$E2E_TMP/program.log")"
[ "$(plays)" = 1 ] || e2e_fail "the play was written more than once: $(plays)"
echo "PASS"
