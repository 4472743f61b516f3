#!/usr/bin/env bash
# A start without the site: the newest page fills from the sample site once;
# its cache is then made two days old and the site stopped, and the next
# start shows the same catalogue (the same tiles, pixel for pixel, names and
# thumbnails) and leaves the cache file as it was, so a later start fetches
# again.
source "$(dirname "$0")/lib.sh"
e2e_init offline-catalogue
start_xvfb
start_sample_site
site_pid=${E2E_PIDS[-1]}
start_recorder
start_program

main=$(wait_for_window 'Plenvo游戏盒子 Ver' 20)
# The pages sit below the 80-pixel title area with a one-pixel margin.
page_left=51 page_top=131

# The first game of the site's newest list (after the listing's hot block)
# and the main colour of its thumbnail.
icon=$(curl -s "$SITE_ADDRESS/top/new.shtml" | iconv -f GBK -t UTF-8 | python3 -c '
import re, sys
page = sys.stdin.read()
new = page[page.index("class=\"box new\""):]
print(re.search(r"href=\"/game/\d+\.shtml\"[^>]*><img src=\"([^\"]+)\"", new).group(1))')
thumbnail_colour=$(curl -s "$icon" | convert - -depth 8 -format %c histogram:info:- |
  sort -rn | head -1 | grep -o '#[0-9A-F]\{6\}' | tr -d '#')
[ -n "$thumbnail_colour" ] || e2e_fail "no thumbnail for the first newest game ($icon)"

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
all_tiles_shown() {
  local t
  for t in $(seq 32); do
    [ "$(main_colour "$(tile_picture "$t")")" != ECEFEF ] || return 1
    has_text "$(tile_caption "$t")" || return 1
  done
}
newest_page_filled() {
  e2e_wait_until 20 first_tile_shown ||
    e2e_fail "$1: tile 1 shows $(main_colour "$(tile_picture 1)"), not the thumbnail colour $thumbnail_colour"
  e2e_wait_until 20 all_tiles_shown || e2e_fail "$1: not every tile got its picture and name"
}
# The four rows of tiles, pictures and names.
grid_print() { import -window root -crop "790x425+$page_left+$page_top" +repage -depth 8 rgb:- | md5sum | cut -d' ' -f1; }

newest_page_filled "online"
online_grid=$(grid_print)
screenshot offline-catalogue-online
request_close "$main"
wait_for_exit 15

# The cache becomes two days old, past its one day.
cache=$GAMEBOX_HOME/Temp/Data/New-Game.Q-MDB
[ -s "$cache" ] || e2e_fail "no newest cache after the first start"
python3 - "$cache" <<'EOF' || e2e_fail "no fetch time in the newest cache"
import re, sys
path = sys.argv[1]
key = "时间".encode("gbk")
data = open(path, "rb").read()
data, found = re.subn(re.escape(key) + rb"(\s*=\s*)(\d+)",
                      lambda m: key + m.group(1) + str(int(m.group(2)) - 2 * 86400).encode(), data, count=1)
if found != 1:
    sys.exit(1)
open(path, "wb").write(data)
EOF
stale_cache=$(md5sum <"$cache")

kill "$site_pid"
wait "$site_pid" 2>/dev/null || true
! curl -s -m 2 -o /dev/null "$SITE_ADDRESS/top/new.shtml" || e2e_fail "the sample site still answers"

start_program
main=$(wait_for_window 'Plenvo游戏盒子 Ver' 20)
newest_page_filled "offline"
same_grid() { [ "$(grid_print)" = "$online_grid" ]; }
e2e_wait_until 10 same_grid || e2e_fail "offline the tiles differ from the last good catalogue's"
screenshot offline-catalogue-offline
[ "$(md5sum <"$cache")" = "$stale_cache" ] || e2e_fail "the offline start changed the newest cache"
request_close "$main"
wait_for_exit 15
[ "$PROGRAM_STATUS" -eq 0 ] || e2e_fail "exit code $PROGRAM_STATUS: $(cat "$E2E_TMP/program.log")"
echo "PASS: offline catalogue"
