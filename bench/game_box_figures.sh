#!/usr/bin/env bash
# What the whole game box costs, under Xvfb against the sample site:
#   tiles painted  ms from the program's start until the newest page's 32nd
#                  tile shows its thumbnail, with warm caches (a first run
#                  filled the list cache and the thumbnails)
#   PSS idle       proportional set size of the program with its five pages
#                  loaded and no player open
#   PSS playing    the same with a game playing (the program and its WebKit
#                  processes)
#   cold           the same with empty caches against a site that answers
#                  after 50 ms, fetching several requests at once and, with
#                  GAMEBOX_SERIAL_FETCH=1, one at a time
# Goals: tiles painted under 0.5 s; PSS idle under 80 MB; cold under 1 s and
# at least 3 times faster than one at a time. Runs: $RUNS (default 5),
# medians printed.
#
#   bench/game_box_figures.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${RUNS:-5}
export GAMEBOX=$build/src/gamebox
export GAMEBOX_SAMPLE_SITE=$build/tools/sample-site/gamebox-sample-site
export GB_CLOSE_REQUEST=$build/tests/e2e/close_request
watcher=$build/tests/e2e/wait_for_colours
[ -x "$GAMEBOX" ] && [ -x "$watcher" ] || { echo "build $GAMEBOX and $watcher first" >&2; exit 1; }
source "$here/../tests/e2e/lib.sh"
e2e_init bench-game-box
start_xvfb
start_sample_site --ad-seconds 0 --ad-chance 0
start_recorder

source "$here/process_figures.sh"

# The pages sit at (51, 131); tile 1's picture at (10, 10) in the page,
# tile 32's at (710, 325).
# The thumbnails' colours: the first and the 32nd game of the newest list
# (the listing's hot block comes before it; 15 games to a listing page).
thumbnail_colour() {
  curl -s "$1" | convert - -depth 8 -format %c histogram:info:- | sort -rn | head -1 | grep -o '#[0-9A-F]\{6\}' | tr -d '#'
}
newest_icons() {
  local page
  for page in new new_2 new_3; do curl -s "$SITE_ADDRESS/top/$page.shtml"; done | iconv -f GBK -t UTF-8 | python3 -c '
import re, sys
icons = []
for page in sys.stdin.read().split("<!DOCTYPE")[1:]:
    new = page[page.index("class=\"box new\""):]
    icons += re.findall(r"class=\"pic\" href=\"/game/\d+\.shtml\"[^>]*><img src=\"([^\"]+)\"", new)
print(icons[0], icons[31])'
}
read -r first_icon last_icon < <(newest_icons)
first_colour=$(thumbnail_colour "$first_icon") last_colour=$(thumbnail_colour "$last_icon")
# A pixel 12 in from the top left corner of tile 1's and tile 32's pictures,
# which shows the thumbnail's background, read straight from the X server.
tiles_painted() {
  "$watcher" "${1:-30}000" $((51 + 10 + 12)) $((131 + 10 + 12)) "$first_colour" \
    $((51 + 710 + 12)) $((131 + 325 + 12)) "$last_colour"
}

stop_program() {
  local window
  window=$(xdotool search --onlyvisible --name 'Plenvo游戏盒子 Ver' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && request_close "$window"
  e2e_wait_until 10 sh -c "! kill -0 $PROGRAM_PID 2>/dev/null" || kill "$PROGRAM_PID" 2>/dev/null || true
  wait "$PROGRAM_PID" 2>/dev/null || true
}

# A first run fills the caches.
start_program
tiles_painted 30 || e2e_fail "the newest page never filled"
sleep 2
stop_program

declare -a painted idle
for ((i = 0; i < runs; i++)); do
  started=$(now_ms)
  start_program
  tiles_painted 30 || e2e_fail "the newest page never filled"
  painted+=($(($(now_ms) - started)))
  sleep 3
  idle+=("$(pss_mb "$PROGRAM_PID")")
  stop_program
done

# A game playing: tile 1 opens the player; the movie fills the game area.
start_program
tiles_painted 30 || e2e_fail "the newest page never filled"
sleep 1
click_at $((51 + 10 + 38)) $((131 + 10 + 40))
id=$(curl -s "$SITE_ADDRESS/top/new.shtml" | iconv -f GBK -t UTF-8 |
  python3 -c 'import re, sys; p = sys.stdin.read(); print(re.search(r"/game/(\d+)\.shtml", p[p.index("class=\"box new\""):]).group(1))')
colour=$(curl -s "$SITE_ADDRESS/flash/x/$id.swf" | movie_background_colour)
playing() { [ "$(main_colour "600x300+150+150")" = "$colour" ]; }
e2e_wait_until 60 playing || e2e_fail "the game did not start"
sleep 5
playing_pss=$(pss_mb "$PROGRAM_PID")
stop_program

# Cold caches on a slow link: the sample site answers after 50 ms, the data
# root starts empty; several requests at once beside one at a time.
slow_log=$E2E_TMP/slow-site.log
"$GAMEBOX_SAMPLE_SITE" --port 0 --latency-ms 50 --ad-seconds 0 >"$slow_log" 2>&1 &
e2e_track $!
e2e_wait_until 10 grep -q '^gamebox-sample-site: serving ' "$slow_log" || e2e_fail "the slow site did not start"
e2e_use_site "$(sed -n 's/^gamebox-sample-site: serving //p' "$slow_log" | head -1)"
cold_start() {
  export GAMEBOX_HOME=$E2E_TMP/cold-$RANDOM$RANDOM
  mkdir -p "$GAMEBOX_HOME"
  local started
  started=$(now_ms)
  start_program
  tiles_painted 60 || e2e_fail "the newest page never filled on the slow site"
  echo $(($(now_ms) - started))
  stop_program
}
declare -a together one_by_one
for ((i = 0; i < runs; i++)); do
  together+=("$(cold_start)")
  one_by_one+=("$(GAMEBOX_SERIAL_FETCH=1 cold_start)")
done

p=$(printf '%s\n' "${painted[@]}" | median)
m=$(printf '%s\n' "${idle[@]}" | median)
echo "game box figures, median of $runs runs (pixels read every 2 ms)"
printf '%-34s %6s ms   (goal < 500; runs: %s)\n' "start to newest tiles painted" "$p" "${painted[*]}"
printf '%-34s %6s MB   (goal < 80; runs: %s)\n' "PSS, five pages, no player" "$m" "${idle[*]}"
printf '%-34s %6s MB\n' "PSS, a game playing" "$playing_pss"
c=$(printf '%s\n' "${together[@]}" | median)
o=$(printf '%s\n' "${one_by_one[@]}" | median)
printf '%-34s %6s ms   (goal < 1000; runs: %s)\n' "cold, 50 ms a request, 6 at once" "$c" "${together[*]}"
printf '%-34s %6s ms   (runs: %s)\n' "cold, 50 ms a request, one by one" "$o" "${one_by_one[*]}"
awk -v c="$c" -v o="$o" 'BEGIN { printf "speed-up of fetching at once: %.1f x (goal >= 3)\n", o / c }'
