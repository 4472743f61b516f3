#!/usr/bin/env bash
# A newcomer's walk through the whole game box: the real program with WebKit
# and Ruffle against the sample site. The newest page fills with thumbnails
# and names; each tab shows its page; a tile opens the player, which counts
# the advertisement down and shows the game's movie; the game goes to the
# favourites, is shared, photographed, explained, replayed and shown full
# screen (the second press of its button, left with Escape); the history
# and favourites pages then list it; closing the main
# window hands the home page to the desktop's browser.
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

# Each tab shows its own page: the window (its tab strip with the selected
# tab, and the page; the two library pages look alike while empty) differs
# from every other tab's.
tab() { click_at $((left + 5 + 62 * ($1 - 1) + 31)) $((top + 40)); }
page_print() { import -window root -crop "800x550+$left+$top" +repage -depth 8 rgb:- | md5sum | cut -d' ' -f1; }
declare -A prints
for t in 2 3 4 5 1; do
  tab "$t"
  sleep 1
  screenshot "game-box-tab-$t"
  prints[$t]=$(page_print)
done
[ "$(printf '%s\n' "${prints[@]}" | sort -u | wc -l)" = 5 ] || e2e_fail "two tabs showed the same page"
# The all-games page: its first tile holds a picture and a name.
tab 3
all_tile="40x40+$((page_left + 125 + 24))+$((page_top + 5 + 24))"
all_tile_shown() { [ "$(main_colour "$all_tile")" != FFFFFF ] && [ "$(main_colour "$all_tile")" != ECEFEF ]; }
e2e_wait_until 10 all_tile_shown || e2e_fail "the all-games page's first tile is empty"
has_text "200x20+$((page_left + 125 + 95))+$((page_top + 5 + 6))" || e2e_fail "the all-games page's first tile has no name"
tab 1
e2e_wait_until 5 first_tile_shown || e2e_fail "the newest page did not come back"

# A tile opens the player on its game.
click_at $((page_left + 10 + 38)) $((page_top + 10 + 40))
player=$(wait_for_window "$name - Plenvo游戏盒子" 20)
# It opens 40 pixels right of and below the main window, so no control of
# one lies over the same control of the other.
read -r player_left player_top _ _ <<<"$(window_geometry "$player")"
[ "$player_left $player_top" = "$((left + 40)) $((top + 40))" ] ||
  e2e_fail "the player opened at $player_left,$player_top, not beside the main window at $left,$top"
movie_colour=$(curl -s "$SITE_ADDRESS/flash/x/$id.swf" | movie_background_colour)
game_area="700x400+$((player_left + 50))+$((player_top + 50))"
game_shown() { [ "$(main_colour "$game_area")" = "$movie_colour" ]; }
e2e_wait_until 40 game_shown || e2e_fail "the movie's colour $movie_colour never filled the game area (saw $(main_colour "$game_area"))"
screenshot game-box-player

# Toolbar pictures: 10, 121, 254, 388, 521, 654, 765 from the left, 520 down.
picture() { click_at $((player_left + $1 + 12)) $((player_top + 520 + 12)); }
# The program's own message box: its one button "确定" centred.
dismiss_notice() {
  local box X Y WIDTH HEIGHT WINDOW SCREEN
  box=$(wait_for_window '提示信息' 10)
  eval "$(xdotool getwindowgeometry --shell "$box")"
  click_at $((X + 200)) $((Y + 138))
  e2e_wait_until 5 sh -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable" || e2e_fail "the notice stayed"
}
in_list_file() { iconv -f GBK -t UTF-8 "$GAMEBOX_HOME/Data/$1" 2>/dev/null | grep -q "^\[$id\]"; }

# Favourites: the game lands in the favourites file and a notice says so.
picture 10
dismiss_notice
in_list_file Favorite.Q-MDB || e2e_fail "the game is not in the favourites file"

# Share: the text is on the clipboard; the system message box goes with Return.
picture 121
expected=$(printf '我发现了一个好玩的游戏,名字是: \r\n%s\r\n这个游戏的地址是: %s/GameBox/?GID=%s\r\n这里还有几千个小游戏,有时间去看看吧!' "$name" "$SITE_ADDRESS" "$id")
clipboard_is() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$expected" ]; }
e2e_wait_until 10 clipboard_is || e2e_fail "clipboard: '$(xclip -o -selection clipboard 2>/dev/null)'"
key_in_window "$(wait_for_window '分享游戏' 10)" Return
e2e_wait_until 5 sh -c "! xdotool search --onlyvisible --name '分享游戏' >/dev/null 2>&1" || e2e_fail "the share message stayed"

# Screenshot: the save dialog takes a path; the bitmap lands there and under Pics/.
picture 388
save_through_dialog gamebox "$E2E_TMP/shot" "$player" "$main"
e2e_wait_until 10 test -s "$E2E_TMP/shot.Bmp" || e2e_fail "no screenshot at $E2E_TMP/shot.Bmp"
[ "$(convert "$E2E_TMP/shot.Bmp" -depth 8 -format %c histogram:info:- | sort -rn | head -1 | grep -o '#[0-9A-F]\{6\}' | tr -d '#')" = "$movie_colour" ] ||
  e2e_fail "the screenshot does not show the movie"
ls "$GAMEBOX_HOME/Pics/"*.Bmp >/dev/null 2>&1 || e2e_fail "no copy under Pics/"
dismiss_notice

# Help, then back to the game.
picture 521
help_shown() { [ "$(main_colour "$game_area")" = ECEFEF ]; }
e2e_wait_until 30 help_shown || e2e_fail "the help page did not replace the game (saw $(main_colour "$game_area"))"
picture 521
e2e_wait_until 10 game_shown || e2e_fail "the game did not come back after the help"

# Replay: the game starts again, without an advertisement, and counts as a play.
plays() { history_plays "$id"; }
[ "$(plays)" = 1 ] || e2e_fail "plays before the replay: $(plays)"
picture 654
replayed() { [ "$(plays)" = 2 ]; }
e2e_wait_until 10 replayed || e2e_fail "the replay was not counted: $(plays)"
e2e_wait_until 20 game_shown || e2e_fail "the game did not come back after the replay"

# Full screen and back: the first press maximises the player, the second
# shows the game over the whole screen (the toolbar's strip shows the movie);
# Escape comes back to the maximised window and its title bar's restore
# button to the window's place.
player_geometry() { window_geometry "$player"; }
picture 765
e2e_wait_until 10 sh -c "[ \"\$(xdotool getwindowgeometry --shell $player | sed -n 's/^WIDTH=//p')\" = 1280 ]" ||
  e2e_fail "maximised: the player is at $(player_geometry)"
# The toolbar follows the window: its last picture 35 pixels in from the
# right, 30 up from the bottom.
read -r X Y W H <<<"$(player_geometry)"
click_at $((X + W - 35 + 12)) $((Y + H - 30 + 12))
toolbar_strip="$((W - 80))x20+$((X + 40))+$((Y + H - 25))"
toolbar_covered() { [ "$(main_colour "$toolbar_strip")" = "$movie_colour" ]; }
e2e_wait_until 10 toolbar_covered || e2e_fail "full screen: the game does not cover the toolbar"
screenshot game-box-full-screen
key_in_window "$player" Escape
toolbar_shown() { ! toolbar_covered; }
e2e_wait_until 10 toolbar_shown || e2e_fail "Escape did not leave full screen"
# The maximise button, now a restore button, left of the close button.
click_at $((X + W - 67 + 14)) $((Y + 8))
e2e_wait_until 10 sh -c "[ \"\$(xdotool getwindowgeometry --shell $player | sed -n 's/^WIDTH=//p')\" = 800 ]" ||
  e2e_fail "back from full screen: the player is at $(player_geometry)"

# The player's close button leaves the game box; closing the main window
# hands the home page to the desktop's browser and ends the program.
click_at $((player_left + 800 - 20)) $((player_top + 8))
e2e_wait_until 10 sh -c "! xwininfo -id $player 2>/dev/null | grep -q IsViewable" || e2e_fail "the player stayed open"
# Selecting the history tab refills it: it lists the game, played twice,
# with no pager click; the favourites tab lists it too: its thumbnail in the
# first tile.
list_tile="40x40+$((page_left + 125 + 24))+$((page_top + 5 + 24))"
tab 4
listed() { [ "$(main_colour "$list_tile")" = "$thumbnail_colour" ]; }
e2e_wait_until 10 listed || e2e_fail "the history page does not list the game (saw $(main_colour "$list_tile"))"
screenshot game-box-history
tab 5
e2e_wait_until 10 listed || e2e_fail "the favourites page does not list the game (saw $(main_colour "$list_tile"))"
screenshot game-box-favourites

request_close "$main"
wait_for_exit 15
[ "$PROGRAM_STATUS" -eq 0 ] || e2e_fail "exit code $PROGRAM_STATUS: $(cat "$E2E_TMP/program.log")"
[ "$(tail -1 "$OPENED_FILE")" = "$SITE_ADDRESS" ] || e2e_fail "opened: $(cat "$OPENED_FILE")"
echo "PASS: game box"
