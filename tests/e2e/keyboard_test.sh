#!/usr/bin/env bash
# The game box without a mouse, under a window manager: from the start the
# keys reach the hot page (the focus ring shows on the tab and on the tile),
# Enter plays its first game, F11 makes the player full screen through the
# window manager (the game over the whole screen) and Escape puts it back,
# Alt+F4 closes the player, and the history page, paged with PgDn and PgUp,
# lists the game.
source "$(dirname "$0")/lib.sh"
e2e_init keyboard
start_xvfb
start_window_manager
start_sample_site --ad-seconds 0
start_program

main=$(wait_for_window 'Plenvo游戏盒子 Ver' 20)
xdotool windowactivate --sync "$main" 2>/dev/null || true
read -r left top _ _ <<<"$(window_geometry "$main")"
page_left=$((left + 1)) page_top=$((top + 81))
ring=0078D7
key() { xdotool key --clearmodifiers "$@"; sleep 0.3; }
# The ring's top edge over a control's box "X Y W" (screen pixels).
ring_over() { [ "$(main_colour "$(($3 - 8))x2+$(($1 + 4))+$2")" = "$ring" ]; }

# Tab puts the focus on the first tab, Right on the second; Enter shows the
# hot page.
key Tab
e2e_wait_until 5 ring_over $((left + 5)) $((top + 18)) 62 || e2e_fail "no focus ring on the first tab"
key Right
e2e_wait_until 5 ring_over $((left + 67)) $((top + 18)) 62 || e2e_fail "Right did not move the ring to the second tab"
key Return

# The hot page's first tile, once its picture is in: Tab reaches it after
# the four tabs right of the hot page's.
tile="61x64+$((page_left + 18))+$((page_top + 18))"
tile_filled() { [ "$(main_colour "$tile")" != ECEFEF ] && [ "$(main_colour "$tile")" != FFFFFF ]; }
e2e_wait_until 30 tile_filled || e2e_fail "the hot page's first tile never got its picture"
for _ in 1 2 3 4 5; do key Tab; done
e2e_wait_until 5 ring_over $((page_left + 10)) $((page_top + 10)) 77 || e2e_fail "Tab did not reach the hot page's first tile"
screenshot keyboard-hot-tile
key Return

player=$(wait_for_window ' - Plenvo游戏盒子$' 20)
name=$(window_name "$player")
name=${name% - Plenvo游戏盒子}
history=$GAMEBOX_HOME/Data/Recently.Q-MDB
e2e_wait_until 10 test -s "$history" || e2e_fail "the play was not recorded"
id=$(iconv -f GBK -t UTF-8 "$history" | sed -n 's/^\[\([0-9]*\)\]\r*$/\1/p' | head -1)
icon=$(iconv -f GBK -t UTF-8 "$history" | sed -n 's/^图标=//p' | tr -d '\r' | head -1)
iconv -f GBK -t UTF-8 "$history" | grep -q "^名称=$name" || e2e_fail "the history names another game than '$name'"
movie_colour=$(curl -s "$SITE_ADDRESS/flash/x/$id.swf" | movie_background_colour)
read -r X Y W H <<<"$(window_geometry "$player")"
game_shown() { [ "$(main_colour "$((W - 100))x$((H - 150))+$((X + 50))+$((Y + 50))")" = "$movie_colour" ]; }
e2e_wait_until 40 game_shown || e2e_fail "the movie never showed in the player"
placed=$(window_geometry "$player")

# F11: the window manager shows the player over the whole screen, the game
# in it from edge to edge (the toolbar's strip shows the movie too).
key F11
full_screen() { [ "$(window_geometry "$player")" = "0 0 1280 1024" ]; }
e2e_wait_until 10 full_screen || e2e_fail "F11: the player is at $(window_geometry "$player")"
toolbar_covered() { [ "$(main_colour "1200x20+40+$((1024 - 25))")" = "$movie_colour" ]; }
e2e_wait_until 10 toolbar_covered || e2e_fail "full screen: the game does not cover the toolbar"
screenshot keyboard-full-screen
# Escape puts it back where it was.
key Escape
back_in_place() { [ "$(window_geometry "$player")" = "$placed" ]; }
e2e_wait_until 10 back_in_place || e2e_fail "Escape: the player is at $(window_geometry "$player"), not $placed"
read -r X Y W H <<<"$placed"
e2e_wait_until 10 game_shown || e2e_fail "the movie did not come back after full screen"

# The window manager's close key closes the player; the main window has the
# keys again.
key alt+F4
e2e_wait_until 10 sh -c "! xwininfo -id $player 2>/dev/null | grep -q IsViewable" || e2e_fail "Alt+F4 left the player open"
xdotool windowactivate --sync "$main" 2>/dev/null || true

# Ctrl+4 shows the history; PgDn and PgUp turn the pages, which reads the
# history again: its first tile now shows the game's thumbnail.
key ctrl+4
key Next
key Prior
thumbnail_colour=$(curl -s "$icon" | convert - -depth 8 -format %c histogram:info:- |
  sort -rn | head -1 | grep -o '#[0-9A-F]\{6\}' | tr -d '#')
# The tile's whole picture square: its middle may be the picture's white sign.
list_tile="77x77+$((page_left + 125 + 6))+$((page_top + 5 + 6))"
listed() { [ "$(main_colour "$list_tile")" = "$thumbnail_colour" ]; }
e2e_wait_until 10 listed || e2e_fail "the history page does not list the game (saw $(main_colour "$list_tile"), not $thumbnail_colour)"
has_text "200x20+$((page_left + 125 + 90))+$((page_top + 5 + 4))" || e2e_fail "the history tile has no name"
screenshot keyboard-history

request_close "$main"
wait_for_exit 15
[ "$PROGRAM_STATUS" -eq 0 ] || e2e_fail "exit code $PROGRAM_STATUS: $(cat "$E2E_TMP/program.log")"
echo "PASS: keyboard"
