#!/usr/bin/env bash
# The search tab with the real program against the sample site: once the
# newest page has shown its games (which the catalogue index keeps), typing
# the pinyin initials of one of their names into the search box brings up
# that game's tile; so does its first character's full reading with the
# rest split into two words ("kongl gd") after a query that finds nothing
# has emptied the page; a click on the tile opens the player on the game.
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
# each one's initial. Prints its id, thumbnail address, initials, the
# spelled query (blanks as "_") and name. The full reading is the first one
# Unihan's kMandarin gives, from the file the program's table is made of.
read -r id icon initials spelled name < <(python3 - "$SITE_ADDRESS" <<'EOF'
import bz2, re, sys, unicodedata, urllib.request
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
def reading(char):
    key = "U+%04X\tkMandarin\t" % ord(char)
    with bz2.open("/usr/share/unicode/Unihan_Readings.txt.bz2", "rt", encoding="utf-8") as lines:
        for line in lines:
            if line.startswith(key):
                marked = unicodedata.normalize("NFD", line.split("\t")[2].split()[0]).replace("u\u0308", "v")
                return "".join(c for c in marked if not unicodedata.combining(c))
    return None
page = get("/top/new.shtml")
new = page[page.index('class="box new"'):]
for game, icon in re.findall(r'href="/game/(\d+)\.shtml"[^>]*><img src="([^"]+)"', new):
    name = re.search(r'<div class="game_desc"><h1>([^<]*)</h1>', get("/game/%s.shtml" % game)).group(1)
    letters = [initial(c) for c in name]
    if len(name) >= 3 and None not in letters and reading(name[0]):
        spelled = reading(name[0]) + letters[1] + "_" + "".join(letters[2:])
        print(game, icon, "".join(letters), spelled, name)
        break
EOF
)
[ -n "${initials:-}" ] || e2e_fail "no game of the newest list has a name of three level-1 characters or more"
spelled=${spelled//_/ }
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

# The box's text replaced by a query that finds nothing empties the page;
# replaced by the spelled one, the tile is back.
xdotool key ctrl+a
xdotool type --delay 60 "zzzzzzzz"
deadline=$((SECONDS + 15))
while expected_tile_shown; do
  ((SECONDS < deadline)) || e2e_fail "the tile of $name stayed after typing 'zzzzzzzz'"
  sleep 0.2
done
xdotool key ctrl+a
xdotool type --delay 60 "$spelled"
deadline=$((SECONDS + 15))
until expected_tile_shown; do
  ((SECONDS < deadline)) || e2e_fail "no tile shows the thumbnail of $name after typing '$spelled'"
  sleep 0.2
done
echo "found $name again by '$spelled'"

# A click on the tile opens the player on that game.
read -r tile_x tile_y < <(tile_thumbnail "$found_slot" | sed 's/.*+\([0-9]*\)+\([0-9]*\)$/\1 \2/')
click_at $((page_left + tile_x + 20)) $((page_top + tile_y + 20))
wait_for_window "$name - Plenvo游戏盒子" 20 >/dev/null
screenshot search-player

request_close "$main"
wait_for_exit 15
[ "$PROGRAM_STATUS" -eq 0 ] || e2e_fail "exit code $PROGRAM_STATUS: $(cat "$E2E_TMP/program.log")"
echo "PASS: search"
