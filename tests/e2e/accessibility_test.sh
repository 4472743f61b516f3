#!/usr/bin/env bash
# The program as an assistive tool sees it, on a session bus and an
# accessibility bus of the test's own (as on a desktop): the main window's
# six page tabs, the newest page's tiles named by their games, a tile's
# default action opening the player on its game, whose game area is an
# embedded document named after it; the history tab's action then shows the
# game just played.
source "$(dirname "$0")/lib.sh"
e2e_init accessibility
start_session_bus
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIP: no python3-pyatspi" >&2; exit 77; }
client() { /usr/bin/python3 "$(dirname "$0")/atspi_client.py" "$@"; }

start_xvfb
start_sample_site
start_program
main=$(wait_for_window 'Plenvo游戏盒子 Ver' 20)

tabs=$(client tabs) || e2e_fail "no page tabs seen"
[ "$(echo "$tabs" | tr '\n' ' ')" = "最新游戏 热门游戏 全部游戏 游戏记录 我的收藏 搜索游戏 " ] ||
  e2e_fail "the tabs seen: $(echo "$tabs" | tr '\n' ' ')"

# The newest page's 32 tiles, each named by its game's caption.
tiles=$(client tiles) || e2e_fail "no tiles seen"
[ "$(echo "$tiles" | wc -l)" = 32 ] || e2e_fail "$(echo "$tiles" | wc -l) tiles seen: $(echo "$tiles" | tr '\n' ' ')"
first=$(echo "$tiles" | head -1)
screenshot accessibility-main

# The tile's action plays its game, as a click does (the caption may be the
# start of a longer name).
client activate "list item" "$first" >/dev/null || e2e_fail "the tile's action was refused"
player=$(wait_for_window " - Plenvo游戏盒子\$" 20)
game=$(window_name "$player" | sed 's/ - Plenvo游戏盒子$//')
[[ "$game" == "$first"* ]] || e2e_fail "the tile '$first' opened '$game'"
embedded=$(client embedded) || e2e_fail "no game area seen"
echo "$embedded" | grep -qxF "$game" || e2e_fail "the game area is called: $(echo "$embedded" | tr '\n' ' ')"
screenshot accessibility-player

# The history tab's action shows its page, refilled with the game.
client activate "page tab" "游戏记录" >/dev/null || e2e_fail "the history tab's action was refused"
history_lists_game() {
  history=$(client tiles) || return 1
  [ "$(echo "$history" | head -1)" = "$game" ]
}
e2e_wait_until 20 history_lists_game || e2e_fail "the history lists: $(echo "$history" | tr '\n' ' ')"

request_close "$player"
request_close "$main"
wait_for_exit 15
[ "$PROGRAM_STATUS" -eq 0 ] || e2e_fail "exit code $PROGRAM_STATUS: $(cat "$E2E_TMP/program.log")"
echo "PASS: accessibility"
