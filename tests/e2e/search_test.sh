#!/usr/bin/env bash
# The search tab with the real program against the sample site: once the
# newest page has shown its games (which the catalogue index keeps), typing
# the pinyin initials of one of their names into the search box brings up
# that game's tile, and a click on it opens the player on the game.
source "$(dirname "$0")/lib.sh"
e2e_init search
start_xvfb
start_sample_site
start_program

main=$(wait_for_window 'Plenvo游戏盒子 Ver' 20)
left=50 top=50
page_left=$((left + 1)) page_top=$((top + 81))

# A game of the newest list whose name is written in level-1 GB2312
# characters only: those are ordered by pinyin, so a table of boundaries gives
# each one's initial. Prints its id, thumbnail address, initials and name.
read -r id icon initials name < <(python3 - "$SITE_ADDRESS" <<'EOF'
import re, sys, urllib.request
site = sys.argv[1]
def get(path):
    with urllib.request.urlopen(site + path) as answer:
        return answer.read().decode("gbk")
# The first GB2312 code of each initial's run of level-1 characters.
bounds = [(0xB0A1, "a"), (0xB0C5, "b"), (0xB2C1, "c"), (0xB4EE, "d"), (0xB6EA, "e"), (0xB7A2, "f"),
          (0xB8C1, "g"), (0xB9FE, "h"), (0xBBF7, "j"), (0xBFA6, "k"), (0xC0AC, "l"), (0xC2E8, "m"),
          (0xC4C3, "n"), (0xC5B6, "o"), (0xC5BE, "p"), (0xC6DA, "q"), (0xC8BB, "r"), (0xC8F6, "s"),
          (0xCBFA, "t"), (0xCDDA, "w"), (0xCEF4, "x"), (0xD1B9, "y"), (0xD4D1, "z")]
def initial(char):
    code = int.from_bytes(char.encode("gb2312"), "big") if len(char.encode("gb2312", "replace")) == 2 else 0
    if not 0xB0A1 <= code < 0xD7FA:
        return None
    return [letter for first, letter in bounds if code >= first][-1]
page = get("/top/new.shtml")
new = page[page.index('class="box new"'):]
for game, icon in re.findall(r'href="/game/(\d+)\.shtml"[^>]*><img src="([^"]+)"', new):
    name = re.search(r'<div class="game_desc"><h1>([^<]*)</h1>', get("/game/%s.shtml" % game)).group(1)
    letters = [initial(c) for c in name]
    if name and None not in letters:
        print(game, icon, "".join(letters), name)
        break
EOF
)
[ -n "${initials:-}" ] || e2e_fail "no game of the newest list has a name of level-1 characters only"
thumbnail_colour=$(curl -s "$icon" | convert - -depth 8 -format %c histogram:info:- |
  sort -rn | head -1 | grep -o '#[0-9A-F]\{6\}' | tr -d '#')
echo "searching for $name ($id) by '$initials', thumbnail $thumbnail_colour"

# The newest page shows its first tiles: its listing is in the index.
first_tile="61x64+$((page_left + 18))+$((page_top + 18))"
newest_shown() { [ "$(main_colour "$first_tile")" != ECEFEF ] && has_text "77x20+$((page_left + 10))+$((page_top + 90))"; }
e2e_wait_until 20 newest_shown || e2e_fail "the newest page did not fill"
sleep 1  # the index writes on its own thread

# The search tab is the sixth; opening it puts the keys in its query box.
click_at $((left + 5 + 62 * 5 + 31)) $((top + 40))
sleep 0.5
xdotool type --delay 60 "$initials"

# Record-list tile s: 326 x 90 at (340 column - 215, 100 row - 95), its
# thumbnail 24 pixels in. One capture of the page per look at the eight.
tile_thumbnail() {
  local s=$1
  echo "40x40+$((340 * ((s - 1) % 2 + 1) - 215 + 24))+$((100 * ((s - 1) / 2 + 1) - 95 + 24))"
}
found_slot=
expected_tile_shown() {
  local s colour
  import -window root -crop "798x468+$page_left+$page_top" +repage "$E2E_TMP/page.png"
  for s in $(seq 8); do
    colour=$(convert "$E2E_TMP/page.png" -crop "$(tile_thumbnail "$s")" +repage -depth 8 -format %c histogram:info:- |
      sort -rn | head -1 | grep -o '#[0-9A-F]\{6\}' | tr -d '#')
    [ "$colour" = "$thumbnail_colour" ] && { found_slot=$s; return 0; }
  done
  return 1
}
deadline=$((SECONDS + 15))
until expected_tile_shown; do
  ((SECONDS < deadline)) || e2e_fail "no tile shows the thumbnail of $name after typing '$initials'"
  sleep 0.2
done
screenshot search

# A click on the tile opens the player on that game.
read -r tile_x tile_y < <(tile_thumbnail "$found_slot" | sed 's/.*+\([0-9]*\)+\([0-9]*\)$/\1 \2/')
click_at $((page_left + tile_x + 20)) $((page_top + tile_y + 20))
wait_for_window "$name - Plenvo游戏盒子" 20 >/dev/null
screenshot search-player

request_close "$main"
wait_for_exit 15
[ "$PROGRAM_STATUS" -eq 0 ] || e2e_fail "exit code $PROGRAM_STATUS: $(cat "$E2E_TMP/program.log")"
echo "PASS: search"
