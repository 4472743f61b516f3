#!/usr/bin/env bash
# Play time with the real program, WebKit and Ruffle against the sample site,
# under a window manager: a game plays 20 s, its player is minimised for 10 s
# (its movie pauses), plays 5 s more and is closed; the history file then
# holds about 25 s for it ("时长"), and the search page with an empty query
# lists it first, ahead of a game the history says was played later but for
# less time, both with their play time on the tile's third line.
source "$(dirname "$0")/lib.sh"
e2e_init play-time
start_xvfb
start_window_manager
start_sample_site --ad-seconds 0

# The newest list's first two games: id, thumbnail address and name of each.
mapfile -t games < <(python3 - "$SITE_ADDRESS" <<'EOF'
import re, sys, urllib.request
site = sys.argv[1]
def get(path):
    with urllib.request.urlopen(site + path) as answer:
        return answer.read().decode("gbk")
page = get("/top/new.shtml")
new = page[page.index('class="box new"'):]
for game, icon in re.findall(r'href="/game/(\d+)\.shtml"[^>]*><img src="([^"]+)"', new)[:2]:
    name = re.search(r'<div class="game_desc"><h1>([^<]*)</h1>', get("/game/%s.shtml" % game)).group(1)
    print(game, icon, name)
EOF
)
[ "${#games[@]}" = 2 ] || e2e_fail "the sample site's newest list has no two games"
read -r id icon name <<<"${games[0]}"
read -r other_id other_icon other_name <<<"${games[1]}"
colour_of() {
  curl -s "$1" | convert - -depth 8 -format %c histogram:info:- | sort -rn | head -1 | grep -o '#[0-9A-F]\{6\}' | tr -d '#'
}
thumbnail_colour=$(colour_of "$icon")
other_colour=$(colour_of "$other_icon")
[ "$thumbnail_colour" != "$other_colour" ] || e2e_fail "both games' thumbnails are $thumbnail_colour"

# The history of an earlier version holds the other game: played later
# (2030) than anything today, for 3 s; the index is built from it at start.
history=$GAMEBOX_HOME/Data/Recently.Q-MDB
mkdir -p "$GAMEBOX_HOME/Data"
printf '[%s]\r\n名称=%s\r\n图标=%s\r\n图片=\r\n星级=3\r\n地址=%s\r\n最后=1900000000\r\n次数=1\r\n时长=3\r\n' \
  "$other_id" "$other_name" "$other_icon" "$SITE_ADDRESS/flash/x/$other_id.swf" | iconv -f UTF-8 -t GBK >"$history"
play_time() { iconv -f GBK -t UTF-8 "$history" | sed -n "/^\[$1\]/,/^\[/p" | sed -n 's/^时长=//p' | tr -d '\r'; }

start_program
main=$(wait_for_window 'Plenvo游戏盒子 Ver' 20)
eval "$(xdotool getwindowgeometry --shell "$main")"
left=$X top=$Y
page_left=$((left + 1)) page_top=$((top + 81))
first_tile="61x64+$((page_left + 18))+$((page_top + 18))"
first_tile_shown() { [ "$(main_colour "$first_tile")" = "$thumbnail_colour" ]; }
e2e_wait_until 30 first_tile_shown || e2e_fail "the newest page's first tile shows $(main_colour "$first_tile")"

# The game on screen: its movie's colour fills the game area. The player
# counts from the moment it shows the game's browser, which is some time
# between the click and the movie's first picture (Ruffle starting in the
# page): that span widens what the history may say.
clicked=$SECONDS
click_at $((page_left + 10 + 38)) $((page_top + 10 + 40))
player=$(wait_for_window "$name - Plenvo游戏盒子" 20)
eval "$(xdotool getwindowgeometry --shell "$player")"
movie_colour=$(curl -s "$SITE_ADDRESS/flash/x/$id.swf" | movie_background_colour)
game_area="600x300+$((X + 100))+$((Y + 100))"
game_shown() { [ "$(main_colour "$game_area")" = "$movie_colour" ]; }
e2e_wait_until 40 game_shown || e2e_fail "the movie never showed (saw $(main_colour "$game_area"))"
slack=$((SECONDS - clicked + 1))

sleep 20
xdotool windowminimize "$player"
e2e_wait_until 5 sh -c "! xwininfo -id $player | grep -q IsViewable" || e2e_fail "the player did not minimise"
# Minimising writes what was counted so far.
e2e_wait_until 5 sh -c "[ -n \"\$(iconv -f GBK -t UTF-8 '$history' | sed -n '/^\[$id\]/,/^\[/p' | sed -n 's/^时长=//p')\" ]" ||
  e2e_fail "nothing written when the player was minimised"
minimised_at=$(play_time "$id" | tr -d '\r')
sleep 10
xdotool windowactivate "$player" 2>/dev/null || xdotool windowmap "$player"
e2e_wait_until 5 sh -c "xwininfo -id $player | grep -q IsViewable" || e2e_fail "the player did not come back"
e2e_wait_until 10 game_shown || e2e_fail "the movie did not come back"
sleep 5
request_close "$player"
e2e_wait_until 10 sh -c "! xwininfo -id $player 2>/dev/null | grep -q IsViewable" || e2e_fail "the player stayed open"

seconds=$(play_time "$id")
echo "play time: $seconds s ($minimised_at s when minimised; up to $slack s from the click to the movie)"
[ -n "$seconds" ] && [ "$seconds" -ge 23 ] && [ "$seconds" -le $((27 + slack)) ] ||
  e2e_fail "the history holds $seconds s for 20 s, 10 s minimised and 5 s of play"
[ "$minimised_at" -ge 19 ] && [ "$minimised_at" -le $((22 + slack)) ] ||
  e2e_fail "$minimised_at s written when minimised after 20 s"
# The 10 s minimised count for nothing: after the restore only the 5 s do.
after=$((seconds - minimised_at))
[ "$after" -ge 4 ] && [ "$after" -le 8 ] || e2e_fail "$after s counted from the minimising to the close (5 s played)"
[ "$(play_time "$other_id")" = 3 ] || e2e_fail "the other game's seconds changed: $(play_time "$other_id")"

# The search tab, its query typed and deleted again: the played games, the
# longest played first.
click_at $((left + 5 + 62 * 5 + 31)) $((top + 40))
sleep 0.5
xdotool type --delay 60 x
xdotool key BackSpace
tile_box() {  # slot s of the record-list page: 326 x 90 at (340 column - 215, 100 row - 95)
  echo "$((page_left + 340 * (($1 - 1) % 2 + 1) - 215)) $((page_top + 100 * (($1 - 1) / 2 + 1) - 95))"
}
read -r x1 y1 < <(tile_box 1)
read -r x2 y2 < <(tile_box 2)
listed() {
  [ "$(main_colour "40x40+$((x1 + 24))+$((y1 + 24))")" = "$thumbnail_colour" ] &&
    [ "$(main_colour "40x40+$((x2 + 24))+$((y2 + 24))")" = "$other_colour" ]
}
e2e_wait_until 15 listed || e2e_fail "the search page does not list the game first and the other second (saw" \
  "$(main_colour "40x40+$((x1 + 24))+$((y1 + 24))") and $(main_colour "40x40+$((x2 + 24))+$((y2 + 24))"))"
screenshot play-time-search
# Both under a minute: the same play time line, drawn alike on both tiles.
third_line() { import -window root -crop "200x18+$(($1 + 85))+$(($2 + 64))" +repage -depth 8 rgb:- | md5sum; }
has_text "200x18+$((x1 + 85))+$((y1 + 64))" || e2e_fail "the first tile has no third line"
[ "$(third_line "$x1" "$y1")" = "$(third_line "$x2" "$y2")" ] ||
  e2e_fail "the two tiles' play time lines differ, though both played under a minute"

request_close "$main"
wait_for_exit 15
[ "$PROGRAM_STATUS" -eq 0 ] || e2e_fail "exit code $PROGRAM_STATUS: $(cat "$E2E_TMP/program.log")"
echo "PASS: play time"
