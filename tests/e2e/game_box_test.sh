#!/usr/bin/env bash
# A newcomer's walk through the whole game box: the real program with WebKit
# and Ruffle against the sample site. The newest page fills with thumbnails
# and names; a tile opens the player, which counts the advertisement down and
# shows the game's movie.
source "$(dirname "$0")/lib.sh"
e2e_init game-box
start_xvfb
site_log=$E2E_TMP/requests.log
start_sample_site --log "$site_log" --ad-seconds 2 --ad-chance 1
start_recorder
start_program

main=$(wait_for_window 'Plenvo游戏盒子 Ver' 20)
left=50 top=50
# The pages sit below the 80-pixel title area with a one-pixel margin.
page_left=$((left + 1)) page_top=$((top + 81))

# The first tile of the newest page is the first game of the site's newest
# list (the listing's hot block comes before it): its id, name and thumbnail.
read -r id icon < <(curl -s "$SITE_ADDRESS/top/new.shtml" | iconv -f GBK -t UTF-8 | python3 -c '
import re, sys
page = sys.stdin.read()
new = page[page.index("class=\"box new\""):]
m = re.search(r"href=\"/game/(\d+)\.shtml\"[^>]*><img src=\"([^\"]+)\"", new)
print(m.group(1), m.group(2))')
[ -n "$id" ] || e2e_fail "no game on the sample site's newest list"
name=$(curl -s "$SITE_ADDRESS/game/$id.shtml" | iconv -f GBK -t UTF-8 |
  sed -n 's/.*<div class="game_desc"><h1>\([^<]*\)<\/h1>.*/\1/p' | head -1)
[ -n "$name" ] || e2e_fail "no name on the page of game $id"
thumbnail_colour=$(curl -s "$icon" | convert - -depth 8 -format %c histogram:info:- |
  sort -rn | head -1 | grep -o '#[0-9A-F]\{6\}' | tr -d '#')
[ -n "$thumbnail_colour" ] || e2e_fail "no thumbnail for game $id ($icon)"

# Tile t's picture: 77 x 80 at (10 + 100 c, 10 + 105 r) in the page, its
# caption in the 20 pixels below it.
tile_picture() {
  local t=$1
  echo "61x64+$((page_left + 10 + (t - 1) % 8 * 100 + 8))+$((page_top + 10 + (t - 1) / 8 * 105 + 8))"
}
tile_caption() {
  local t=$1
  echo "77x20+$((page_left + 10 + (t - 1) % 8 * 100))+$((page_top + 10 + (t - 1) / 8 * 105 + 80))"
}
# Text is any pixel at least as dark as #999999, whatever the font's smoothing.
has_text() {
  local lowest
  lowest=$(import -window root -crop "$1" +repage -depth 8 -format %c histogram:info:- |
    grep -o '#[0-9A-F]\{6\}' | sort -u | head -1)
  [[ "$lowest" < "#9A" ]]
}
first_tile_shown() { [ "$(main_colour "$(tile_picture 1)")" = "$thumbnail_colour" ]; }
e2e_wait_until 20 first_tile_shown ||
  e2e_fail "tile 1 shows $(main_colour "$(tile_picture 1)"), not the thumbnail colour $thumbnail_colour"
# All 32 tiles end with a picture and a name.
all_tiles_shown() {
  local t
  for t in $(seq 32); do
    [ "$(main_colour "$(tile_picture "$t")")" != ECEFEF ] || return 1
    has_text "$(tile_caption "$t")" || return 1
  done
}
e2e_wait_until 20 all_tiles_shown || e2e_fail "not every tile of the newest page got its picture and name"
screenshot game-box

# A tile opens the player on its game.
click_at $((page_left + 10 + 38)) $((page_top + 10 + 40))
player=$(wait_for_window "$name - Plenvo游戏盒子" 20)
movie_colour=$(curl -s "$SITE_ADDRESS/flash/x/$id.swf" | movie_background_colour)
game_area="700x400+$((left + 50))+$((top + 50))"
game_shown() { [ "$(main_colour "$game_area")" = "$movie_colour" ]; }
e2e_wait_until 40 game_shown || e2e_fail "the movie's colour $movie_colour never filled the game area (saw $(main_colour "$game_area"))"
screenshot game-box-player

# The player's close button leaves the game box; closing the main window
# hands the home page to the desktop's browser and ends the program.
click_at $((left + 800 - 20)) $((top + 8))
e2e_wait_until 10 sh -c "! xwininfo -id $player 2>/dev/null | grep -q IsViewable" || e2e_fail "the player stayed open"
request_close "$main"
wait_for_exit 15
[ "$PROGRAM_STATUS" -eq 0 ] || e2e_fail "exit code $PROGRAM_STATUS: $(cat "$E2E_TMP/program.log")"
[ "$(tail -1 "$OPENED_FILE")" = "$SITE_ADDRESS" ] || e2e_fail "opened: $(cat "$OPENED_FILE")"
echo "PASS: game box"
