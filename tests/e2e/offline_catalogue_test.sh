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

# The four rows of tiles as raw RGB, 790 x 425 pixels from the page's corner.
grid=$E2E_TMP/grid.rgb
read_grid() { import -window root -crop "790x425+$page_left+$page_top" +repage -depth 8 rgb:- >"$grid"; }
# From one reading of the grid: the main colour of tile 1's picture, then
# "filled" when every tile shows a picture (not the page's background
# ECEFEF) and a name (a pixel at least as dark as #999999, as has_text
# reads it). Tile t's picture is 77 x 80 at (10 + 100 c, 10 + 105 r), its
# caption in the 20 pixels below it.
tiles_state() {
  python3 - "$grid" <<'EOF'
import collections, sys
data = open(sys.argv[1], "rb").read()
def area(x, y, w, h):
    return [data[((y + j) * 790 + x + i) * 3:][:3] for j in range(h) for i in range(w)]
state, filled = [], True
for t in range(32):
    left, top = 10 + t % 8 * 100, 10 + t // 8 * 105
    picture = collections.Counter(area(left + 8, top + 8, 61, 64)).most_common(1)[0][0].hex().upper()
    state = state or [picture]
    named = any(p[0] < 0x9A for p in area(left, top + 80, 77, 20))
    filled = filled and picture != "ECEFEF" and named
print(state[0], "filled" if filled else "unfilled")
EOF
}
# Polls a command for at most $1 seconds of wall time (a reading of the
# screen takes a good part of a second on a busy machine).
wait_for_seconds() {
  local until=$((SECONDS + $1))
  shift
  while ((SECONDS < until)); do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}
newest_page_filled() {
  read_grid
  [ "$(tiles_state)" = "$thumbnail_colour filled" ]
}

wait_for_seconds 30 newest_page_filled || e2e_fail "online: the newest page shows '$(tiles_state)', not '$thumbnail_colour filled'"
online_grid=$(md5sum <"$grid")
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
same_grid() {
  read_grid
  [ "$(md5sum <"$grid")" = "$online_grid" ]
}
wait_for_seconds 20 same_grid ||
  e2e_fail "offline the tiles differ from the last good catalogue's (the page shows '$(tiles_state)')"
screenshot offline-catalogue-offline
[ "$(md5sum <"$cache")" = "$stale_cache" ] || e2e_fail "the offline start changed the newest cache"
request_close "$main"
wait_for_exit 15
[ "$PROGRAM_STATUS" -eq 0 ] || e2e_fail "exit code $PROGRAM_STATUS: $(cat "$E2E_TMP/program.log")"
echo "PASS: offline catalogue"
