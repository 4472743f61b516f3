#!/usr/bin/env bash
# The player on the real GTK backend with WebKit and Ruffle against the sample
# site: a two-second advertisement countdown, then the game's movie in the
# game browser; the share text on the clipboard; a screenshot saved through
# the save dialog and copied under Pics/; the help page, fetched only once.
source "$(dirname "$0")/lib.sh"
e2e_init player
start_xvfb
[ -x "${GAMEBOX_PLAYER_DEMO:-}" ] || e2e_fail "GAMEBOX_PLAYER_DEMO is not set"
site_log=$E2E_TMP/requests.log
start_sample_site --log "$site_log"
start_recorder

# A game of the newest page, its name as the catalogue writes it.
id=$(curl -s "$SITE_ADDRESS/top/new.shtml" | grep -ao '/game/[0-9]*\.shtml' | head -1 | tr -dc 0-9)
[ -n "$id" ] || e2e_fail "no game on the sample site's newest page"
name=$(curl -s "$SITE_ADDRESS/game/$id.shtml" | iconv -f GBK -t UTF-8 |
  sed -n 's/.*<div class="game_desc"><h1>\([^<]*\)<\/h1>.*/\1/p' | head -1)
[ -n "$name" ] || e2e_fail "no name on the page of game $id"
# The movie's background colour: the RGB after its SetBackgroundColor tag (43 02).
movie_colour=$(curl -s "$SITE_ADDRESS/flash/x/$id.swf" | movie_background_colour)

log=$E2E_TMP/demo.log
"$GAMEBOX_PLAYER_DEMO" --site "$SITE_ADDRESS" --game "$id" --name "$name" --ad-seconds 2 --ad-chance 1 >"$log" 2>&1 &
PROGRAM_PID=$!
e2e_track "$PROGRAM_PID"
window=$(wait_for_window "$name - Plenvo游戏盒子" 20)
e2e_wait_until 5 sh -c "[ \"\$(xdotool getwindowgeometry --shell $window | tr '\n' ' ')\" != '' ]"

# The window: 800 x 550 at (50, 50); its client area is the whole window.
left=50 top=50
# Toolbar pictures: client width 800 puts them at 10, 121, 254, 388, 521, 654, 765, top 520.
picture() { click_at $((left + $1 + 12)) $((top + 520 + 12)); }

game_area="700x400+$((left + 50))+$((top + 50))"

# During the countdown the advertisement page shows, not the movie.
sleep 0.5
[ "$(main_colour "$game_area")" != "$movie_colour" ] || e2e_fail "the game showed before the countdown ended"
game_shown() { [ "$(main_colour "$game_area")" = "$movie_colour" ]; }
e2e_wait_until 40 game_shown || e2e_fail "the movie's colour $movie_colour never filled the game area (saw $(main_colour "$game_area"))"
screenshot player
# The advertisement's browser went with the countdown, and its web process
# with it: the game's is the only one left.
descendants() {
  local child
  for child in $(pgrep -P "$1" || true); do
    echo "$child"
    descendants "$child"
  done
}
web_processes() {
  local pid count=0
  for pid in $(descendants "$PROGRAM_PID"); do
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = WebKitWebProces ] && count=$((count + 1))
  done
  echo "$count"
}
one_web_process() { [ "$(web_processes)" = 1 ]; }
e2e_wait_until 10 one_web_process || e2e_fail "$(web_processes) web processes: the advertisement's outlived its browser"
# Playing the game counted as a play.
grep -q "\[$id\]" "$GAMEBOX_HOME/Data/Recently.Q-MDB" 2>/dev/null ||
  iconv -f GBK -t UTF-8 "$GAMEBOX_HOME/Data/Recently.Q-MDB" | grep -q "\[$id\]" || e2e_fail "no play recorded"

# Share: the clipboard holds the text while the program runs; the system
# message box is dismissed with Return.
picture 121
expected=$(printf '我发现了一个好玩的游戏,名字是: \r\n%s\r\n这个游戏的地址是: %s/GameBox/?GID=%s\r\n这里还有几千个小游戏,有时间去看看吧!' "$name" "$SITE_ADDRESS" "$id")
clipboard_is() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$expected" ]; }
e2e_wait_until 10 clipboard_is || e2e_fail "clipboard: '$(xclip -o -selection clipboard 2>/dev/null)'"
box=$(wait_for_window '分享游戏' 10)
key_in_window "$box" Return
e2e_wait_until 5 sh -c "! xdotool search --onlyvisible --name '分享游戏' >/dev/null 2>&1" || e2e_fail "the share message stayed"

# Screenshot: the save dialog takes a path; the picture lands there and under Pics/.
picture 388
# The dialog is the demo's other visible window.
chosen=$E2E_TMP/shot
save_through_dialog gamebox-player-demo "$chosen" "$window"
e2e_wait_until 10 test -s "$chosen.Bmp" || e2e_fail "no screenshot at $chosen.Bmp: $(ls "$E2E_TMP")"
copy=$(ls "$GAMEBOX_HOME/Pics/"*.Bmp 2>/dev/null | head -1)
[ -n "$copy" ] || e2e_fail "no copy under Pics/"
cmp -s "$chosen.Bmp" "$copy" || e2e_fail "the copy differs from the chosen file"
[ "$(head -c 2 "$copy")" = BM ] || e2e_fail "the screenshot is no bitmap file"
[ "$(identify -format '%w %h' "$copy")" = "798 491" ] || e2e_fail "screenshot: $(identify "$copy")"
[ "$(convert "$copy" -depth 8 -format %c histogram:info:- | sort -rn | head -1 | grep -o '#[0-9A-F]\{6\}' | tr -d '#')" = "$movie_colour" ] ||
  e2e_fail "the screenshot does not show the movie"
case "$(basename "$copy")" in
  "${id}_${name}_"*年*月*日*.Bmp) ;;
  *) e2e_fail "copy named $(basename "$copy")" ;;
esac
# Dismiss the confirmation: the program's own message box, its one button "确定" centred.
confirm=$(wait_for_window '提示信息' 10)
eval "$(xdotool getwindowgeometry --shell "$confirm")"
click_at $((X + 200)) $((Y + 138))
e2e_wait_until 5 sh -c "! xwininfo -id $confirm 2>/dev/null | grep -q IsViewable" || e2e_fail "the confirmation stayed"

# Help: shown, back to the game, shown again; the game's page is fetched once
# (the test itself read it once for the name).
page_requests() { grep -c "GET /game/$id.shtml" "$site_log" || true; }
[ "$(page_requests)" = 1 ] || e2e_fail "the game's page was fetched before the help asked for it"
picture 521
e2e_wait_until 15 test -s "$GAMEBOX_HOME/Temp/Html/$id.Html" || e2e_fail "no help page written"
wait_for_help_page "$left" "$top" "$game_area"
screenshot player-help
[ "$(web_processes)" = 2 ] || e2e_fail "$(web_processes) web processes with the help page up"
picture 521
e2e_wait_until 10 game_shown || e2e_fail "the game did not come back after the help"
e2e_wait_until 10 one_web_process || e2e_fail "$(web_processes) web processes: the help page's outlived its browser"
picture 521
sleep 2
[ "$(page_requests)" = 2 ] || e2e_fail "the help fetched the game's page $(($(page_requests) - 1)) times"
[ -s "$GAMEBOX_HOME/Temp/Html/keyboard.png" ] || e2e_fail "no key picture sheet"

# The title bar's close button ends the demo.
click_at $((left + 800 - 20)) $((top + 8))
wait_for_exit 10
[ "$PROGRAM_STATUS" = 0 ] || e2e_fail "the demo ended with $PROGRAM_STATUS: $(cat "$log")"
echo "PASS: player"
