#!/usr/bin/env bash
# Does a game show every time, and how soon: the real program (gamebox) under
# Xvfb against the sample site (no advertisement), a game started by a click
# on a tile of the newest page, the first frame read from the X server every
# 2 ms (the movie's background colour on a pixel of the game area,
# tests/e2e/wait_for_colours). Four series:
#   fresh      $FRESH runs (default 50) of a new program each, with an empty
#              data folder: the first tile clicked a second after the newest
#              tiles show, one game played, the program closed
#   idle       $IDLE runs (default 20) as fresh ones, the tile clicked five
#              seconds after the tiles show (the prepared page has long
#              loaded), and the killed run's first start, made the same way
#   prepared   $PREPARED starts (default 50) in one run: a tile clicked, the
#              game shown, the player closed, two seconds, the next tile
#   killed     $KILLED starts (default 10) in one run, each after the web
#              process of the game before was killed while it played (and
#              its player closed)
# and Chromium's warm window (a new --app window of a running Chromium,
# Debian's, opening the same wrapper page) for comparison, $CHROMIUM times
# (default 10). For each series: how many games showed within 5 s, the median
# click -> first frame (of the starts that showed within 20 s), the slowest,
# and how the starts went (in place in the prepared view, or a new page).
#
#   bench/game_starts.sh [BUILD_DIR]
#   COMPOSITOR=xcompmgr bench/game_starts.sh   (or picom: under a window
#                      manager and that compositing manager)
#
# Last figures (January 2027, a stuck or failed start of the Flash player
# loaded anew in a fresh web process; 15 cores, the program's CI build and
# tests running beside it part of the time, load 3-15, the full counts):
#                shown within 5 s   median   slowest   way
#   fresh            50 of 50        977 ms   4892 ms   in place 43, new page 7
#   idle             21 of 21        439 ms    504 ms   in place 20, and the
#                                                       killed run's first
#   prepared         50 of 50        347 ms    442 ms   in place 50
#   killed           10 of 10        368 ms    388 ms   in place 11 (the killed
#                                                       view's page loaded anew in
#                                                       a fresh process before the
#                                                       next click; 1440 ms in the
#                                                       last figures, likely the
#                                                       blank load now giving way
#                                                       to the game: not measured
#                                                       apart)
#   Chromium warm    10 of 10        654 ms    705 ms
# The fresh starts of 3-5 s came while the CI build ran beside it.
# Under openbox and xcompmgr (COMPOSITOR=xcompmgr), alone (load under 1):
# fresh 50 of 50 within 5 s, median 752 ms (slowest 855); idle 21 of 21,
# 422 ms; prepared 50 of 50, 301 ms; killed 10 of 10, 355 ms; Chromium 646 ms.
# The same beside the CI build and tests (load 3-15): fresh 48 of 50 within
# 5 s, all 50 shown, median 944 ms, slowest 7728 ms (51 starts: one run's
# start was found stuck and loaded anew in a fresh process); idle 21 of 21,
# 425 ms; prepared 50 of 50, 299 ms; killed 10 of 10, 367 ms.
# Before the mend, under xcompmgr, about one Ruffle start in a hundred never
# ended (the game stayed black for good); fresh runs: 49 of 50 and 99 of 100
# showed within 20 s.
# Under a session bus with the accessibility bus (dbus-run-session, at-spi2-core)
# at load 12-20, 20 fresh, 20 prepared and 3 killed: all shown within 5 s
# (medians 801, 380 and 369 ms). With 16 more busy loops (load 34), 20 fresh:
# 8 of 20 within 5 s, median 5282 ms, slowest 6372 ms, every one a new page
# (the prepared page had not loaded a second after the tiles showed, so the
# view was dropped and the game started Ruffle afresh); 15 prepared: all
# within 5 s, median 816 ms. None stayed black.
# A fresh run's start includes the player window's first showing. The watcher
# once learnt the player window's place by xdotool search, and the click
# moved the pointer with --sync onto the tile it stood on already: both took
# 15 s in every run after the first, which a first version of this script
# took for slow starts.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
fresh_runs=${FRESH:-50} idle_runs=${IDLE:-20} prepared_runs=${PREPARED:-50} killed_runs=${KILLED:-10} chromium_runs=${CHROMIUM:-10}
export GAMEBOX=$build/src/gamebox
export GAMEBOX_SAMPLE_SITE=$build/tools/sample-site/gamebox-sample-site
export GB_CLOSE_REQUEST=$build/tests/e2e/close_request
demo=$build/tests/e2e/gamebox-player-demo
watcher=$build/tests/e2e/wait_for_colours
for tool in "$demo" "$watcher" "$GAMEBOX_SAMPLE_SITE" "$GAMEBOX" "$GB_CLOSE_REQUEST"; do
  [ -x "$tool" ] || { echo "build $tool first (gamebox gamebox-player-demo wait_for_colours gamebox-sample-site close_request)" >&2; exit 1; }
done
if ! command -v chromium >/dev/null; then
  apt-get install -y -q chromium >/dev/null 2>&1 || { apt-get update -q >/dev/null && apt-get install -y -q chromium >/dev/null; }
fi
source "$here/../tests/e2e/lib.sh"
e2e_init bench-game-starts
start_xvfb
if [ -n "${COMPOSITOR:-}" ]; then
  command -v "$COMPOSITOR" >/dev/null || apt-get install -y -q "$COMPOSITOR" >/dev/null 2>&1 ||
    { apt-get update -q >/dev/null && apt-get install -y -q "$COMPOSITOR" >/dev/null; }
  start_window_manager
  "$COMPOSITOR" >"$E2E_TMP/compositor.log" 2>&1 &
  e2e_track $!
fi
start_sample_site --ad-seconds 0
source "$here/process_figures.sh"
export G_MESSAGES_DEBUG=gamebox  # each start's way, in the program's log

wall_ms() { local t=$EPOCHREALTIME; echo $(( ${t%.*} * 1000 + 10#${t#*.} / 1000 )); }
stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

# The newest page's games in tile order, and each one's stage colour.
ids=($(curl -s "$SITE_ADDRESS/top/new.shtml" | iconv -f GBK -t UTF-8 | python3 -c '
import re, sys
page = sys.stdin.read()
new = page[page.index("class=\"box new\""):]
print(" ".join(list(dict.fromkeys(re.findall(r"href=\"/game/(\d+)\.shtml\"", new)))[:8]))'))
declare -A colour_of
for g in "${ids[@]}"; do colour_of[$g]=$(curl -s "$SITE_ADDRESS/flash/x/$g.swf" | movie_background_colour); done
first_icon=$(curl -s "$SITE_ADDRESS/top/new.shtml" | iconv -f GBK -t UTF-8 | python3 -c '
import re, sys
page = sys.stdin.read()
new = page[page.index("class=\"box new\""):]
print(re.search(r"href=\"/game/\d+\.shtml\"[^>]*><img src=\"([^\"]+)\"", new).group(1))')
thumbnail=$(curl -s "$first_icon" | convert - -depth 8 -format %c histogram:info:- | sort -rn | head -1 |
  grep -o '#[0-9A-F]\{6\}' | tr -d '#')

# The main window stands at (50, 50); its pages below the 80-pixel title
# area; tile t at (10 + 100 c, 10 + 105 r) of the page, 77 x 80.
page_left=51 page_top=131
tile_centre() { echo "$((page_left + 10 + ($1 - 1) % 8 * 100 + 38)) $((page_top + 10 + ($1 - 1) / 8 * 105 + 40))"; }
tiles_shown() { [ "$(main_colour "61x64+$((page_left + 18))+$((page_top + 18))")" = "$thumbnail" ]; }
player_window() { xdotool search --onlyvisible --name ' - Plenvo游戏盒子$' 2>/dev/null | head -1; }

# Clicks tile $1 and waits for its game: prints "MS" (click -> first frame)
# or "-" when none came within 20 s; the game counts as shown in time when
# MS <= 5000. The player window stands at (50, 50), over the main window; the
# first frame is the stage colour at (700, 430) of it (the game area, away
# from the movie's drawings; below it on the main window, the gap between two
# tiles), watched from the click on.
player_x=50 player_y=50
start_game() {
  local t=$1 game=${ids[$(( ($1 - 1) % 8 ))]} clicked x y
  read -r x y <<<"$(tile_centre "$t")"
  # xdotool's mousemove --sync waits (15 s) when the pointer stands there already.
  xdotool mousemove --sync 5 5
  clicked=$(wall_ms)
  click_at "$x" "$y"
  if "$watcher" 20000 $((player_x + 700)) $((player_y + 430)) "${colour_of[$game]}"; then
    echo $(($(wall_ms) - clicked))
  else
    GB_ARTEFACTS=${SLOW_PICTURES:-$E2E_TMP} screenshot "no-game-$clicked"
    echo -
  fi
}
close_player() {
  local window
  window=$(player_window)
  [ -n "$window" ] && request_close "$window"
  e2e_wait_until 10 sh -c '! xdotool search --onlyvisible --name " - Plenvo游戏盒子$" >/dev/null 2>&1' || true
}
web_processes() { for p in $(tree "$1"); do grep -qs WebKitWebProcess "/proc/$p/cmdline" && echo "$p"; done; }

# "COUNT SHOWN-IN-5-S MEDIAN SLOWEST" of a list of start results.
summary() {
  local n=$# k=0 times
  times=$(printf '%s\n' "$@" | grep -v '^-$' | sort -n || true)
  [ -n "$times" ] && k=$(awk '$1 <= 5000' <<<"$times" | wc -l)
  if [ -n "$times" ]; then
    echo "$n $k $(median <<<"$times") $(tail -1 <<<"$times")"
  else
    echo "$n 0 - -"
  fi
}
ways() { printf 'in place %s, new page %s' "$(grep -c 'starts in place' "$1" || true)" "$(grep -c 'starts in a new page' "$1" || true)"; }

start_main() {
  "$GAMEBOX" >"$1" 2>&1 &
  PROGRAM_PID=$!
  e2e_track "$PROGRAM_PID"
  wait_for_window 'Plenvo游戏盒子 Ver' 30 >/dev/null
  e2e_wait_until 30 tiles_shown || echo "the newest tiles did not show" >&2
}

# The web processes of a program just stopped may still be writing its
# website data for a moment.
empty_home() {
  local try
  for try in 1 2 3 4 5 6 7 8 9 10; do
    rm -rf "${GAMEBOX_HOME:?}"/* 2>/dev/null && return
    sleep 0.3
  done
  rm -rf "${GAMEBOX_HOME:?}"/*
}

# Runs of a new program each, on an empty data folder: the first tile clicked
# $2 seconds after the newest tiles show, one game played. The results go to
# the array named $1; every run's log to $1-ways.log.
fresh_series() {
  local -n results=$1
  local runs=$2 wait=$3 i
  : >"$E2E_TMP/$1-ways.log"
  for ((i = 0; i < runs; i++)); do
    empty_home
    start_main "$E2E_TMP/$1.log"
    sleep "$wait"
    results+=("$(start_game 1)")
    cat "$E2E_TMP/$1.log" >>"$E2E_TMP/$1-ways.log"
    stop "$PROGRAM_PID"
  done
}
fresh=() idle=()
fresh_series fresh "$fresh_runs" 1
fresh_series idle "$idle_runs" 5

# Starts through the prepared view, one run.
empty_home
start_main "$E2E_TMP/prepared.log"
sleep 5
prepared=()
for ((i = 0; i < prepared_runs; i++)); do
  prepared+=("$(start_game $((i % 8 + 1)))")
  sleep 1
  close_player
  sleep 2
done
stop "$PROGRAM_PID"

# Starts after the game's web process was killed, one run.
empty_home
start_main "$E2E_TMP/killed.log"
sleep 5
idle+=("$(start_game 1)")
killed=()
for ((i = 0; i < killed_runs; i++)); do
  sleep 1
  kill -9 $(web_processes "$PROGRAM_PID") 2>/dev/null || true
  sleep 1
  close_player
  sleep 1
  killed+=("$(start_game $((i % 7 + 2)))")
done
stop "$PROGRAM_PID"

# Chromium: one browser kept running, each start a new --app window of the
# wrapper page, Ruffle's files served over HTTP.
page_root=$E2E_TMP/page
mkdir -p "$page_root"
cp -r "$here/../third_party/ruffle/node_modules/@ruffle-rs/ruffle" "$page_root/ruffle"
port=$(free_port)
for g in "${ids[@]}"; do
  curl -s "$SITE_ADDRESS/flash/x/$g.swf" >"$page_root/$g.swf"
  "$demo" --print-wrapper "http://127.0.0.1:$port/$g.swf" |
    sed "s#gamebox-ruffle://player/#http://127.0.0.1:$port/ruffle/#g; s#gamebox-ruffle://font/chinese##g" >"$page_root/$g.html"
done
python3 -m http.server --bind 127.0.0.1 --directory "$page_root" "$port" >/dev/null 2>&1 &
e2e_track $!
e2e_wait_until 10 bash -c "exec 3<>/dev/tcp/127.0.0.1/$port" 2>/dev/null
profile=$E2E_TMP/chromium
chromium_flags=(--no-sandbox --user-data-dir="$profile" --disable-gpu --no-first-run --disable-background-networking
  --disable-component-update --disable-sync --disable-quic --window-position=51,73 --window-size=798,526)
chromium "${chromium_flags[@]}" about:blank >/dev/null 2>&1 &
e2e_track $!
sleep 5
chromium_ms=()
for ((i = 0; i < chromium_runs; i++)); do
  g=${ids[$((i % 8))]}
  before=$(wall_ms)
  chromium "${chromium_flags[@]}" --app="http://127.0.0.1:$port/$g.html" >/dev/null 2>&1 &
  if "$watcher" 20000 400 450 "${colour_of[$g]}"; then chromium_ms+=($(($(wall_ms) - before))); else chromium_ms+=(-); fi
  sleep 1
done

report() {
  local name=$1 ways=$2
  shift 2
  read -r n k median slowest <<<"$(summary "$@")"
  printf '  %-9s %3d of %3d shown within 5 s   median %5s ms   slowest %5s ms   %s\n' "$name" "$k" "$n" "$median" \
    "$slowest" "$ways"
}
echo "click -> first frame, load $(cut -d' ' -f1 /proc/loadavg)${COMPOSITOR:+, under $COMPOSITOR}:"
report fresh "$(ways "$E2E_TMP/fresh-ways.log")" "${fresh[@]}"
report idle "$(ways "$E2E_TMP/idle-ways.log") (the killed run's first start not among the ways)" "${idle[@]}"
report prepared "$(ways "$E2E_TMP/prepared.log")" "${prepared[@]}"
report killed "$(ways "$E2E_TMP/killed.log")" "${killed[@]}"
report Chromium "(warm --app window)" "${chromium_ms[@]}"
echo "single starts: fresh ${fresh[*]} | idle ${idle[*]} | prepared ${prepared[*]} | killed ${killed[*]} | chromium ${chromium_ms[*]}"
