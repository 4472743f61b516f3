#!/usr/bin/env bash
# Where the wait from a game's start to its first frame goes, and what each of
# Ruffle's renderers costs: the player (WebKitGTK + Ruffle) under Xvfb
# against the sample site, the advertisement off, medians of $RUNS (default 5)
# starts of each kind:
#   web process    start -> the game browser's web process exists
#   plain page     start -> first frame of a plain (non-Flash) page of the
#                  movie's colour: the web process started and a page painted
#   Flash, webgl   start -> the movie's first frame, Ruffle's WebGL 2 renderer
#                  (the default); its CPU (% of one core over 10 s, game
#                  playing) and the process tree's PSS
#   Flash, canvas  the same with GAMEBOX_RENDERER=canvas
#   movie fetch    the movie alone over HTTP (curl)
#   Chromium warm  a new --app window of an already running Chromium (Debian's,
#                  installed when missing) opening the same wrapper page
#   three starts   in one player (gamebox-player-demo with a commands file,
#                  webgl): the first game, a second game in the same window,
#                  its replay; with the prepared game view (made 6 s before
#                  the first start) and on the cold path (preparation off:
#                  each start loads the wrapper page and Ruffle anew)
#   main window    PSS of the whole program (gamebox) with the newest tiles
#                  painted, no game: with GAMEBOX_PREPARE_GAMES=0 (before any
#                  preparation) and with its prepared game view (after 15 s)
#   minimised      CPU of a game (canvas) over 10 s with its window minimised
#                  under openbox
# The single cold starts are a new player process each; "start" is the
# moment the player opens (gamebox-player-demo's "started", or "command N"
# for a later start), and the first frame is the movie's background colour on
# one pixel of the game area, read from the X server every 2 ms
# (tests/e2e/wait_for_colours).
#
#   bench/click_to_frame.sh [BUILD_DIR]
#
# Last figures (2 cores shared with other engineers' builds and tests, load
# 1.2-1.8, RUNS=5, medians):
#   web process exists          287 ms
#   plain page first frame      406 ms
#   Flash, webgl renderer      1878 ms   CPU 31 %   PSS 338 MB (game playing)
#   Flash, canvas renderer     1365 ms   CPU  9 %   PSS 269 MB
#   Chromium, warm --app        930 ms
#   click -> first frame in one player (webgl):
#                               first game   second game   replay
#     prepared game view            522 ms        316 ms     365 ms
#     cold path (preparation off) 1873 ms       1352 ms    1306 ms
#   main window PSS (median of 3): 56 MB before preparation, 302 MB with the
#     prepared game view
# The three-starts rows come from a second run of that part alone (same
# load), after the replay's wait learnt to wait for the page's black: on the
# cold path the view showed the game's last picture again for a moment, which
# the first run took for the replay's first frame (126 ms in 3 of 5 starts);
# that first run's prepared row was 578 / 378 / 325 ms. An earlier run under
# load 2.8 gave 1129 / 409 / 454 ms prepared (first start with the blank
# movie on canvas only, before the GL's shaders were made in preparation)
# against 2308 / 1912 / 1858 ms cold and Chromium's 982 ms.
# So every prepared start is under the 1 s goal and under Chromium's warm
# window; a start still pays the movie's fetch and Ruffle's first frame, the
# first start also the view's first showing. The prepared view costs its web
# process with Ruffle compiled: about 250 MB over the main window alone, at
# the 300 MB goal rather than under it on this machine. The figure moves with
# the moment it is read (Ruffle's compilation holds more for a while): a
# variant whose blank movie plays on canvas only (no shaders made before the
# click) read 241-253 MB in one run and 325-329 MB in the next (load 1.9, its
# three starts 976 / 394 / 303 ms); what the shaders hold was about 40 MB in
# a side-by-side pair of runs, for 150 ms they save the first start.
# Before (cold, load 9, RUNS=5): webgl 3763 ms, canvas 2662 ms, plain page
# 1042 ms, Chromium 1306 ms, main window 52 MB; of a cold start's 2.7-3.8 s
# the web process and a first page took about 1 s and Ruffle (its script,
# compiling its 14 MB of WebAssembly, the first frame) the rest.
# The PSS figures here were read while other engineers' programs and tests
# shared the libraries' pages, which lowers them; bench/pss_breakdown.sh reads
# the program alone on a quiet machine (main window 119 MB, prepared view
# 367 MB) and shows where it goes.
# Goals: click -> first frame under 1 s; PSS under 80 MB before preparation,
# under 300 MB with a prepared view and with a game playing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${RUNS:-5}
export GAMEBOX=$build/src/gamebox
export GAMEBOX_SAMPLE_SITE=$build/tools/sample-site/gamebox-sample-site
demo=$build/tests/e2e/gamebox-player-demo
watcher=$build/tests/e2e/wait_for_colours
for tool in "$demo" "$watcher" "$GAMEBOX_SAMPLE_SITE" "$GAMEBOX"; do
  [ -x "$tool" ] || { echo "build $tool first (gamebox gamebox-player-demo wait_for_colours gamebox-sample-site)" >&2; exit 1; }
done
if ! command -v chromium >/dev/null; then
  apt-get install -y -q chromium >/dev/null 2>&1 || { apt-get update -q >/dev/null && apt-get install -y -q chromium >/dev/null; }
fi
source "$here/../tests/e2e/lib.sh"
e2e_init bench-click-to-frame
start_xvfb
start_sample_site
source "$here/process_figures.sh"

ids=($(curl -s "$SITE_ADDRESS/top/new.shtml" | grep -ao '/game/[0-9]*\.shtml' | tr -dc '0-9\n' | awk '!seen[$0]++'))
id=${ids[0]}
movie=$SITE_ADDRESS/flash/bench/$id.swf
colour=$(curl -s "$movie" | movie_background_colour)
# The player window stands at (50, 50); this pixel of the game area shows the
# stage's background, away from the movie's id and its moving glyph.
pixel_x=760 pixel_y=480

clock_offset_ms() {
  python3 -c 'import time; print(int(time.clock_gettime(time.CLOCK_REALTIME) * 1000 - time.monotonic() * 1000))'
}
wall_ms() { local t=$EPOCHREALTIME; echo $(( ${t%.*} * 1000 + 10#${t#*.} / 1000 )); }
cpu_ticks() {
  local total=0 pid
  for pid in $(tree "$1"); do
    total=$((total + $(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null || echo 0)))
  done
  echo "$total"
}
cpu_percent_over_10s() {
  local t0 t1
  t0=$(cpu_ticks "$1")
  sleep 10
  t1=$(cpu_ticks "$1")
  echo $(((t1 - t0) * 100 / ($(getconf CLK_TCK) * 10)))
}
stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; sleep 1; }
web_process_of() { for p in $(tree "$1"); do grep -qs WebKitWebProcess "/proc/$p/cmdline" && return 0; done; return 1; }

# Static pages: a plain page of the movie's colour, and the wrapper page with
# Ruffle's files for Chromium (a copy per game, each its own colour, so that a
# new window is told from the last one still on screen).
page_root=$E2E_TMP/page
mkdir -p "$page_root"
cp -r "$here/../third_party/ruffle/node_modules/@ruffle-rs/ruffle" "$page_root/ruffle"
port=$(free_port)
printf '<!DOCTYPE html><html><body style="margin:0;background:#%s"></body></html>' "$colour" >"$page_root/plain.html"
for g in "${ids[@]:0:$runs}"; do
  curl -s "$SITE_ADDRESS/flash/bench/$g.swf" >"$page_root/$g.swf"
  "$demo" --print-wrapper "http://127.0.0.1:$port/$g.swf" |
    sed "s#gamebox-ruffle://player/#http://127.0.0.1:$port/ruffle/#g" >"$page_root/$g.html"
done
# The second game of a player's run.
other=${ids[1]}
other_colour=$(curl -s "$SITE_ADDRESS/flash/bench/$other.swf" | movie_background_colour)
python3 -m http.server --bind 127.0.0.1 --directory "$page_root" "$port" >/dev/null 2>&1 &
e2e_track $!
e2e_wait_until 10 bash -c "exec 3<>/dev/tcp/127.0.0.1/$port" 2>/dev/null

# One cold start of the player at address $1: prints "web-process-ms
# first-frame-ms cpu-% pss-MB" (cpu and pss only with $2 = measure).
start_once() {
  local address=$1 log=$E2E_TMP/demo.log offset started shown spawned= pid cpu=- pss=-
  offset=$(clock_offset_ms)
  "$demo" --site "$SITE_ADDRESS" --game "$id" --name bench --address "$address" --ad-seconds 0 >"$log" 2>&1 &
  pid=$!
  local tries=6000
  while [ -z "$spawned" ]; do
    web_process_of "$pid" && spawned=$(wall_ms) && break
    ((tries-- > 0)) || { echo "no web process within 60 s" >&2; stop "$pid"; return 1; }
    sleep 0.005
  done
  "$watcher" 60000 "$pixel_x" "$pixel_y" "$colour" || { echo "no frame within 60 s" >&2; stop "$pid"; return 1; }
  shown=$(wall_ms)
  started=$(sed -n 's/^started //p' "$log")
  if [ "${2:-}" = measure ]; then
    sleep 3
    cpu=$(cpu_percent_over_10s "$pid")
    pss=$(pss_mb "$pid")
  fi
  stop "$pid"
  echo "$((spawned - started - offset)) $((shown - started - offset)) $cpu $pss"
}

# Three starts in one player, each timed from the moment the player carries
# it out ("started", or "command N" of the demo's commands) to the first frame:
# the first game, a second game in the same window, its replay (the picture
# first goes, the page's black shows, then the movie again). With $1 = prepared the game view is prepared
# first and the player opens 6 s later (the preparation done); without, every
# start takes the cold path (the wrapper page loaded anew). Prints
# "first-ms second-ms replay-ms".
three_starts() {
  local log=$E2E_TMP/three.log commands=$E2E_TMP/commands offset pid first second replay prepare=()
  [ "${1:-}" = prepared ] && prepare=(--prepare-ms 6000)
  : >"$commands"
  offset=$(clock_offset_ms)
  "$demo" --site "$SITE_ADDRESS" --game "$id" --name bench --address "$movie" --ad-seconds 0 "${prepare[@]}" \
    --commands "$commands" >"$log" 2>&1 &
  pid=$!
  "$watcher" 60000 "$pixel_x" "$pixel_y" "$colour" || { echo "$1: no first game" >&2; stop "$pid"; return 1; }
  first=$(($(wall_ms) - $(sed -n 's/^started //p' "$log") - offset))
  sleep 2
  echo "open $other $SITE_ADDRESS/flash/bench/$other.swf;" >>"$commands"
  "$watcher" 60000 "$pixel_x" "$pixel_y" "$other_colour" || { echo "$1: no second game" >&2; stop "$pid"; return 1; }
  second=$(($(wall_ms) - $(sed -n 's/^command 1 //p' "$log") - offset))
  sleep 2
  echo "replay;" >>"$commands"
  # The picture goes, the page shows its black background before the
  # movie's first frame (on the cold path the view showed the game's last
  # picture again for a moment after the new page had loaded), then the movie.
  "$watcher" 10000 "$pixel_x" "$pixel_y" "!$other_colour" || true
  "$watcher" 3000 "$pixel_x" "$pixel_y" 000000 || true
  "$watcher" 60000 "$pixel_x" "$pixel_y" "$other_colour" || { echo "$1: no replay" >&2; stop "$pid"; return 1; }
  replay=$(($(wall_ms) - $(sed -n 's/^command 2 //p' "$log") - offset))
  echo "quit;" >>"$commands"
  stop "$pid"
  echo "$first $second $replay"
}

declare -a plain webgl canvas fetch chromium main prepared_main prepared cold
for ((i = 0; i < runs; i++)); do
  plain+=("$(start_once "http://127.0.0.1:$port/plain.html")")
  webgl+=("$(start_once "$movie" measure)")
  canvas+=("$(GAMEBOX_RENDERER=canvas start_once "$movie" measure)")
  prepared+=("$(three_starts prepared)")
  cold+=("$(three_starts)")
  fetch+=("$(curl -s -o /dev/null -w '%{time_total}' "$movie" | awk '{printf "%d", $1 * 1000}')")
done

# Chromium: one browser kept running, each start a new --app window.
profile=$E2E_TMP/chromium
chromium_flags=(--no-sandbox --user-data-dir="$profile" --disable-gpu --no-first-run --disable-background-networking
  --disable-component-update --disable-sync --disable-quic --window-position=51,73 --window-size=798,526)
chromium "${chromium_flags[@]}" about:blank >/dev/null 2>&1 &
e2e_track $!
sleep 5
for g in "${ids[@]:0:$runs}"; do
  c=$(curl -s "http://127.0.0.1:$port/$g.swf" | movie_background_colour)
  before=$(wall_ms)
  chromium "${chromium_flags[@]}" --app="http://127.0.0.1:$port/$g.html" >/dev/null 2>&1 &
  "$watcher" 60000 400 450 "$c" || echo "Chromium: no frame for $g" >&2
  chromium+=($(($(wall_ms) - before)))
  sleep 1
done

# The whole program's main window, tiles painted, nothing played: without
# the preparation, and with its prepared game view.
for ((i = 0; i < 3; i++)); do
  rm -rf "$GAMEBOX_HOME"/*
  GAMEBOX_PREPARE_GAMES=0 "$GAMEBOX" >"$E2E_TMP/gamebox.log" 2>&1 &
  pid=$!
  sleep 12
  main+=("$(pss_mb "$pid")")
  stop "$pid"
  rm -rf "$GAMEBOX_HOME"/*
  "$GAMEBOX" >"$E2E_TMP/gamebox.log" 2>&1 &
  pid=$!
  sleep 15
  prepared_main+=("$(pss_mb "$pid")")
  stop "$pid"
done

# A game in a minimised player window (a window manager iconifies it).
start_window_manager
GAMEBOX_RENDERER=canvas "$demo" --site "$SITE_ADDRESS" --game "$id" --name bench --address "$movie" --ad-seconds 0 \
  >"$E2E_TMP/demo.log" 2>&1 &
pid=$!
sleep 12
minimised_on_screen=$(cpu_percent_over_10s "$pid")
xdotool search --sync --pid "$pid" --name bench windowminimize >/dev/null 2>&1 || true
sleep 2
minimised=$(cpu_percent_over_10s "$pid")
stop "$pid"

column() { local n=$1; shift; printf '%s\n' "$@" | awk -v n="$n" '{print $n}' | median; }
echo "click -> first frame, cold path (a new player each start), medians of $runs, game $id, load $(cut -d' ' -f1 /proc/loadavg)"
printf '  web process exists       %6s ms\n' "$(column 1 "${webgl[@]}")"
printf '  plain page first frame   %6s ms\n' "$(column 2 "${plain[@]}")"
printf '  Flash, webgl renderer    %6s ms   CPU %3s %%   PSS %4s MB\n' "$(column 2 "${webgl[@]}")" "$(column 3 "${webgl[@]}")" "$(column 4 "${webgl[@]}")"
printf '  Flash, canvas renderer   %6s ms   CPU %3s %%   PSS %4s MB\n' "$(column 2 "${canvas[@]}")" "$(column 3 "${canvas[@]}")" "$(column 4 "${canvas[@]}")"
printf '  movie fetch alone        %6s ms\n' "$(column 1 "${fetch[@]}")"
printf '  Chromium, warm --app     %6s ms\n' "$(column 1 "${chromium[@]}")"
echo "click -> first frame in one player (webgl), medians of $runs:"
echo "                           first game   second game   replay"
printf '  prepared game view       %7s ms %10s ms %7s ms\n' "$(column 1 "${prepared[@]}")" "$(column 2 "${prepared[@]}")" "$(column 3 "${prepared[@]}")"
printf '  cold path (preparation off) %4s ms %10s ms %7s ms\n' "$(column 1 "${cold[@]}")" "$(column 2 "${cold[@]}")" "$(column 3 "${cold[@]}")"
printf 'PSS, main window with the newest tiles, no game (median of 3): %s MB; with the prepared game view: %s MB\n' \
  "$(column 1 "${main[@]}")" "$(column 1 "${prepared_main[@]}")"
printf 'CPU over 10 s, canvas, one run: on screen %s %%, minimised %s %%\n' "$minimised_on_screen" "$minimised"
echo "single starts: prepared ${prepared[*]// /,} | cold ${cold[*]// /,} | webgl ${webgl[*]// /,} | canvas ${canvas[*]// /,} | plain ${plain[*]// /,} | chromium ${chromium[*]}"
