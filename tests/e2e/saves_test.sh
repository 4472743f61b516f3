#!/usr/bin/env bash
# Saves that last: the sample site's counting game keeps its count of starts
# in a Flash save (a shared object in the game browser's local storage). It
# is played, the player closed, a new process started and the game played
# again: the count shown goes from 1 to 2. The save lives under the data root,
# nothing of the game browser's lands in the XDG folders WebKit would use by
# itself, and what the advertisement page stores (on the same site as the
# game) never reaches the game's storage.
source "$(dirname "$0")/lib.sh"
e2e_init saves
start_xvfb
[ -x "${GAMEBOX_PLAYER_DEMO:-}" ] || e2e_fail "GAMEBOX_PLAYER_DEMO is not set"
export XDG_DATA_HOME=$E2E_TMP/xdg-data XDG_CACHE_HOME=$E2E_TMP/xdg-cache
mkdir -p "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
# As on a machine without a login session: the runtime folder falls back to
# the cache folder, where WebKit's accessibility proxy then has its place.
unset XDG_RUNTIME_DIR

# The advertisement page stores a mark of its own in the site's local storage.
ad_page=$E2E_TMP/ad.html
printf '<html><body>ad<script>localStorage.setItem("advertMark", "advertMark");</script></body></html>' >"$ad_page"
site_log=$E2E_TMP/requests.log
start_sample_site --override "/GameBox/Content.Html=$ad_page" --log "$site_log"

# The counting game: item 3 of the newest list.
id=$(curl -s "$SITE_ADDRESS/top/new.shtml" | iconv -f GBK -t UTF-8 | python3 -c '
import re, sys
page = sys.stdin.read()
ids = re.findall(r"/game/(\d+)\.shtml", page[page.index("class=\"box new\""):])
print(list(dict.fromkeys(ids))[2])')
[ -n "$id" ] || e2e_fail "no counting game on the newest list"
name=$(curl -s "$SITE_ADDRESS/game/$id.shtml" | iconv -f GBK -t UTF-8 |
  sed -n 's/.*<div class="game_desc"><h1>\([^<]*\)<\/h1>.*/\1/p' | head -1)
[ -n "$name" ] || e2e_fail "no name on the page of game $id"
movie_colour=$(curl -s "$SITE_ADDRESS/flash/x/$id.swf" | movie_background_colour)

left=50 top=50
# The game browser (798 x 526 at 1, 23) shows the 550 x 400 stage scaled by
# 526 / 400 and centred; the first row of squares (movie y 180 to 210) is
# crossed at movie y 195.
row="798x1+$((left + 1))+$((top + 23 + 195 * 526 / 400))"
# The squares shown along the row.
squares() { white_runs "$row"; }

# True when a file under folder $1 holds the text $2, as UTF-8 or UTF-16.
holds() {
  python3 - "$1" "$2" <<'PY'
import os, sys
folder, text = sys.argv[1], sys.argv[2]
needles = [text.encode(), text.encode("utf-16-le")]
for base, _, files in os.walk(folder):
    for f in files:
        try:
            data = open(os.path.join(base, f), "rb").read()
        except OSError:
            continue
        if any(n in data for n in needles):
            sys.exit(0)
sys.exit(1)
PY
}

# Plays the counting game in a new process until $1 squares show, then
# closes it; further arguments go to the player.
play_until() {
  local expected=$1 log=$E2E_TMP/demo-$1.log seen=
  shift
  G_MESSAGES_DEBUG=gamebox "$GAMEBOX_PLAYER_DEMO" --site "$SITE_ADDRESS" --game "$id" --name "$name" \
    --ad-seconds 1 --ad-chance 1 "$@" >"$log" 2>&1 &
  PROGRAM_PID=$!
  e2e_track "$PROGRAM_PID"
  wait_for_window "$name - Plenvo游戏盒子" 20 >/dev/null
  game_shown() { [ "$(main_colour "700x400+$((left + 50))+$((top + 50))")" = "$movie_colour" ]; }
  e2e_wait_until 40 game_shown || e2e_fail "run $expected: the game never showed"
  count_is() {
    seen=$(squares)
    [ "$seen" = "$expected" ]
  }
  e2e_wait_until 10 count_is || e2e_fail "run $expected: $seen squares shown"
  screenshot "saves-$expected"
  # Local storage reaches the disk a moment after the game wrote it.
  local deadline=$((SECONDS + 10))
  until [ "$expected" != 1 ] || holds "$web_data" starts; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the save is not under $web_data: $(find "$GAMEBOX_HOME" -type f | head)"
    sleep 0.5
  done
  click_at $((left + 800 - 20)) $((top + 8))
  wait_for_exit 10
  [ "$PROGRAM_STATUS" = 0 ] || e2e_fail "run $expected ended with $PROGRAM_STATUS: $(cat "$log")"
}

web_data=$GAMEBOX_HOME/Data/WebData
# The first run opens the game while its game view is still being prepared:
# the half-made view is dropped and the game takes the cold path.
play_until 1 --prepare-ms 0
grep -q "starts in a new page" "$E2E_TMP/demo-1.log" || e2e_fail "the first run did not take the cold path"
play_until 2

grep -q "GET /GameBox/Content.Html" "$site_log" || e2e_fail "the advertisement page was never shown"
holds "$GAMEBOX_HOME" advertMark && e2e_fail "the advertisement's storage reached the data root"
# WebKit's own default places would be folders named after the program,
# holding files. Two things of WebKit's hold no web data and are left out:
# the sandbox's note for the desktop portal (.flatpak/webkit-<pid>-<n>/bwrapinfo.json,
# written for each sandboxed web process) and, with an accessibility bus,
# the place of the web processes' proxy to it (webkitgtk/at-spi-bus in the
# runtime folder): a socket while the proxy runs, an empty file after.
# Folders count only through what they hold.
stray=$(for folder in "$XDG_DATA_HOME" "$XDG_CACHE_HOME"; do
  (cd "$folder" && find . -path ./.flatpak -prune -o ! -type d ! -type s ! \( -path ./webkitgtk/at-spi-bus -empty \) \
    \( -ipath '*gamebox*' -o -ipath '*webkit*' \) -print)
done | head -5)
[ -z "$stray" ] || e2e_fail "web data outside the data root: $stray"
for folder in "$XDG_DATA_HOME" "$XDG_CACHE_HOME"; do
  holds "$folder" starts && e2e_fail "the save reached $folder"
done
echo "PASS: saves"
