#!/usr/bin/env bash
# The help page on the real GTK backend with WebKit, its data root under a
# folder whose name is not UTF-8 (GBK bytes, as an older system's folders
# may have them): the page is written there and shown in place of the game,
# its key pictures read from beside it.
source "$(dirname "$0")/lib.sh"
e2e_init help_page
# "游戏" in GBK: bytes that are no UTF-8.
export GAMEBOX_HOME=$E2E_TMP/$'\xd3\xce\xcf\xb7'-home
mkdir -p "$GAMEBOX_HOME"
start_xvfb
[ -x "${GAMEBOX_PLAYER_DEMO:-}" ] || e2e_fail "GAMEBOX_PLAYER_DEMO is not set"
start_sample_site

id=$(curl -s "$SITE_ADDRESS/top/new.shtml" | grep -ao '/game/[0-9]*\.shtml' | head -1 | tr -dc 0-9)
[ -n "$id" ] || e2e_fail "no game on the sample site's newest page"
name=$(curl -s "$SITE_ADDRESS/game/$id.shtml" | iconv -f GBK -t UTF-8 |
  sed -n 's/.*<div class="game_desc"><h1>\([^<]*\)<\/h1>.*/\1/p' | head -1)
[ -n "$name" ] || e2e_fail "no name on the page of game $id"
movie_colour=$(curl -s "$SITE_ADDRESS/flash/x/$id.swf" | movie_background_colour)

"$GAMEBOX_PLAYER_DEMO" --site "$SITE_ADDRESS" --game "$id" --name "$name" --ad-chance 0 >"$E2E_TMP/demo.log" 2>&1 &
PROGRAM_PID=$!
e2e_track "$PROGRAM_PID"
window=$(wait_for_window "$name - Plenvo游戏盒子" 20)
left=50 top=50
game_area="700x400+$((left + 50))+$((top + 50))"
game_shown() { [ "$(main_colour "$game_area")" = "$movie_colour" ]; }
e2e_wait_until 40 game_shown || e2e_fail "the game never showed (saw $(main_colour "$game_area"))"
# The help button: the toolbar's fifth picture, at 521.
click_at $((left + 521 + 12)) $((top + 520 + 12))
e2e_wait_until 15 test -s "$GAMEBOX_HOME/Temp/Html/$id.Html" || e2e_fail "no help page written"
wait_for_help_page "$left" "$top" "$game_area"
screenshot help-page-non-utf8-root
[ -s "$GAMEBOX_HOME/Temp/Html/keyboard.png" ] || e2e_fail "no key picture sheet"
click_at $((left + 800 - 20)) $((top + 8))
wait_for_exit 10
[ "$PROGRAM_STATUS" = 0 ] || e2e_fail "the demo ended with $PROGRAM_STATUS: $(cat "$E2E_TMP/demo.log")"
echo "PASS: help_page"
