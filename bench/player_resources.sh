#!/usr/bin/env bash
# What the program and its player cost in memory and CPU, under Xvfb with a
# window manager, against the sample site. One run prints medians of $RUNS
# (default 5) of:
#   PSS (MB) of the whole process tree (program, WebKit's network and web
#   processes and their sandboxes):
#     main window        the real program's main window, its newest tiles painted, before any game
#     advert up          the player counting down: the game loaded hidden, the advertisement shown
#     game playing       the game on screen alone (advertisement and help browsers gone)
#     help up            the help page over the game
#     help closed        back to the game
#   CPU (% of one core, all processes of the tree, 10 s):
#     on screen          the game playing
#     minimised          the player window minimised
# for Ruffle's WebGL renderer (the default) and its canvas renderer
# (GAMEBOX_RENDERER=canvas). Goals: main window under 80 MB, a game playing
# under 300 MB, minimised under 1 %.
# Then Ruffle's quality levels with WebGL (GAMEBOX_FLASH_QUALITY low, medium,
# high): CPU of the game on screen (10 s, after 3 s of play), beside Chromium
# (Debian's, installed when missing) showing the same wrapper page at the same
# level on its own software WebGL (SwiftShader); and the sample site's filter
# movie (a colour matrix, a glow, a smoothed bitmap) at each level, counting
# the pixels of its game area that differ from high's picture by more than 10 %.
#
#   bench/player_resources.sh [BUILD_DIR]        PARTS="resources quality" (default) or one of them
# Needs a build with the GTK backend (targets gamebox, gamebox-player-demo,
# gamebox-sample-site) and openbox.
#
# Quality levels (no GPU: Mesa's llvmpipe for us, SwiftShader for Chromium;
# RUNS=5, medians, January 2027; two runs under other engineers' builds, load
# 7-19 and 12-22):
#             CPU ours        CPU Chromium    filter movie vs high
#   low       26.5 / 24.8 %   61.4 / 57.9 %   245 px (edges only; 539 px once it had its bitmap square)
#   medium    38.0 / 36.9 %   67.6 / 71.1 %     0 px
#   high      38.3 / 36.3 %   70.3 / 53.1 %     0 px   (Ruffle's default)
# One earlier single run (load ~9): low 24.0 %, medium 35.8 %, high 38.5 %;
# Chromium 58-65 %. Chromium's figures spread widely (45-83 % within a run). Low draws one sample a pixel: shapes keep their colours, filters
# and smoothed bitmaps stay as at high, and only the edges lose their
# smoothing (a moving shape's outline shows steps of one pixel). Medium's two
# samples cost what high's four do on llvmpipe. So the wrapper asks for low
# with WebGL on a software GL only (src/platform/flash_renderer.h); with a GPU
# the samples cost no CPU and Ruffle keeps its default. Chromium's software
# WebGL costs more than twice ours at every level. tests/e2e/renderer_test.sh
# checks the chosen level's picture against high's.
#
# Last figures (quiet machine, RUNS=5, medians; no GPU: WebGL runs on Mesa's
# software GL; "main" is the main window with its prepared game view):
#                    main     advert   playing  help up  help closed  CPU on screen  minimised
#   WebGL (default)  389 MB   415 MB   382 MB   417 MB   384 MB       28.3 %         0.1 %
#   canvas           389 MB   352 MB   313 MB   350 MB   314 MB        6.2 %         0.1 %
# The main window before preparation (bench/pss_breakdown.sh): 59 MB.
# Earlier figures (2 cores shared with other builds, load 2-3, RUNS=5,
# medians, before the prepared game view):
#                    main    advert   playing  help up  help closed  CPU on screen  minimised
#   WebGL (default)  54 MB   338 MB   297 MB   343 MB   289 MB       27.9 %         0.1 %
#   canvas           54 MB   328 MB   241 MB   283 MB   237 MB        6.8 %         0.1 %
# The PSS figures here were read while other engineers' programs and tests
# shared the libraries' pages, which lowers them; bench/pss_breakdown.sh reads
# the program alone on a quiet machine (main window 119 MB, prepared view
# 367 MB) and shows where it goes.
# Goals: main window met; a game playing alone under 300 MB with either
# renderer (WebGL only just, with Mesa's software GL in the web process);
# minimised met. The advertisement's or help page's web process adds 40-90 MB
# while its page shows.
# Before: a minimised game cost 4 % of a core (canvas) and 19 % (WebGL),
# Ruffle ticking the hidden page's movie from a worker at its frame rate;
# the wrapper page now has the movie pause (and its sound stop) while the page
# is hidden, which leaves the web process's idle wake-ups (0.4 %, one run each).
# The advertisement and help browsers used to live as long as the player
# window, their web process with them (about 30 MB of PSS); they now exist
# only while their pages show.
# The machine's load moves every figure; compare within a run.
#
# Earlier this script set a playing game beside Chromium showing the same
# wrapper page (first frame from process start, PSS, CPU); bench/click_to_frame.sh
# now makes that comparison. Its last figures and findings:
#                                  first frame   PSS      CPU
#   before (two web processes)     5.84 s        356 MB   19 %   Chromium 4.51 s, 441 MB, 15 %
#   one web process for the views  6.99 s        284 MB   23 %   Chromium 5.58 s, 432 MB, 20 %
#   + plain WebAssembly build      4.30 s        298 MB   23 %   Chromium 4.46 s, 431 MB, 19 %
#   same build, RUNS=5, load ~5.5 9.21 s        253 MB   21 %   Chromium 9.64 s, 429 MB, 21 %
#   same build, RUNS=3, next run  4.29 s        243 MB   20 %   Chromium 5.00 s, 430 MB, 17 %
#   + saves' own web process      4.39 s        359 MB   23 %   Chromium 4.33 s, 438 MB, 18 %
#     (RUNS=5, quiet machine, load ~1)
# CPU ratios 1.00, then 1.18 (earlier rows 1.15-1.26): ours is at or above
# Chromium's, not reliably below. Tried for CPU, none better than the noise
# between runs (single runs, % of a core, ours against this build's 22-26 %
# and Chromium's 19-28 % in the same runs): Ruffle quality "low" 23-24 %,
# "medium" 24 %; webgl renderer 42-43 % (llvmpipe threads); compositing
# always 35 %, with webgl 46 %; smooth scrolling and page cache off 25 %; WebAudio off 24-29 %;
# WEBKIT_SKIA_CPU_PAINTING_THREADS=0 25-31 %; WEBKIT_DISABLE_COMPOSITING_MODE,
# WEBKIT_DISABLE_DMABUF_RENDERER or WEBKIT_DMABUF_RENDERER_FORCE_SHM 16-21 %
# against 18 % (web process alone, 10 s). Skipping the window's own picture
# under the game browser lowered the UI process by no more than its frame
# rate moved it. Where the time goes (perf, game playing, all processes):
# Ruffle's own code about 2 %; in the web process, Ruffle's fill of the stage
# background (798 x 492, the movie's colour) into a canvas buffer that WebKit
# maps afresh for every frame, its page faults included, about 30 % of the
# samples; the UI process blending each frame onto the window (WebKit's own
# draw), about 11 %. Both are WebKit's canvas and frame path under software
# rendering, which the program does not choose beyond the settings above.
# The machine's load moves every figure; compare the ratios within a run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${RUNS:-5}
export GAMEBOX=$build/src/gamebox
export GAMEBOX_SAMPLE_SITE=$build/tools/sample-site/gamebox-sample-site
demo=$build/tests/e2e/gamebox-player-demo
for needed in "$GAMEBOX" "$demo" "$GAMEBOX_SAMPLE_SITE"; do
  [ -x "$needed" ] || { echo "build $needed first" >&2; exit 1; }
done
source "$here/../tests/e2e/lib.sh"
e2e_init bench-player
start_xvfb
start_window_manager
start_sample_site
source "$here/process_figures.sh"

id=$(curl -s "$SITE_ADDRESS/top/new.shtml" | grep -ao '/game/[0-9]*\.shtml' | head -1 | tr -dc 0-9)
movie=$SITE_ADDRESS/flash/bench/$id.swf
colour=$(curl -s "$movie" | movie_background_colour)

cpu_ticks() {
  local total=0 pid
  for pid in $(tree "$1"); do
    total=$((total + $(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null || echo 0)))
  done
  echo "$total"
}
# Share of one core the tree below $1 takes over 10 s, in tenths of a percent.
cpu_tenths() {
  local ticks0 ticks1 hz
  hz=$(getconf CLK_TCK)
  ticks0=$(cpu_ticks "$1")
  sleep 10
  ticks1=$(cpu_ticks "$1")
  echo $(((ticks1 - ticks0) * 1000 / (hz * 10)))
}
stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; sleep 1; }

# PSS of the main window, its newest page painted and the program idle.
run_main_window() {
  local pid window
  start_program
  pid=$PROGRAM_PID
  window=$(wait_for_window 'Plenvo' 30)
  sleep 8
  pss_mb "$pid"
  stop "$pid"
}

# Prints "advert playing help-up help-closed cpu-on-screen cpu-minimised"
# (PSS in MB, CPU in tenths of a percent) for one start of the player.
run_player() {
  local log=$E2E_TMP/demo.log pid window X Y WIDTH HEIGHT SCREEN WINDOW area advert tries=600
  "$demo" --site "$SITE_ADDRESS" --game "$id" --name bench --address "$movie" --ad-seconds 8 --ad-chance 1 \
    >"$log" 2>&1 &
  pid=$!
  PROGRAM_PID=$pid
  window=$(wait_for_window "bench - " 30)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  area="600x300+$((X + 100))+$((Y + 100))"
  shows() { [ "$(main_colour "$area")" = "$1" ]; }
  # The figure a second before the game shows: the countdown's advertisement
  # up, the game loaded beneath it (at the end the advertisement's browser goes).
  local -a samples=()
  while [ "$(main_colour "$area")" != "$colour" ]; do
    ((tries-- > 0)) || { echo "no frame within 60 s" >&2; stop "$pid"; return 1; }
    samples+=("$(now_ms) $(pss_mb "$pid")")
    sleep 0.1
  done
  local shown_at
  shown_at=$(now_ms)
  advert=$(printf '%s\n' "${samples[@]}" | awk -v t="$shown_at" '$1 <= t - 1000 {v = $2} END {print v + 0}')
  sleep 3  # the game settles, the advertisement's process has ended
  local playing on_screen help_up help_closed minimised
  playing=$(pss_mb "$pid")
  on_screen=$(cpu_tenths "$pid")
  # The help picture, fifth of the toolbar (client width 800: left 521, top 520).
  xdotool mousemove --sync $((X + 533)) $((Y + 532)) click 1
  e2e_wait_until 30 shows ECEFEF || echo "the help page did not show" >&2
  sleep 2
  help_up=$(pss_mb "$pid")
  xdotool mousemove --sync $((X + 533)) $((Y + 532)) click 1
  e2e_wait_until 30 shows "$colour" || echo "the game did not come back" >&2
  sleep 3
  help_closed=$(pss_mb "$pid")
  xdotool windowminimize "$window"
  sleep 3
  minimised=$(cpu_tenths "$pid")
  echo "$advert $playing $help_up $help_closed $on_screen $minimised"
  stop "$pid"
}

# Ruffle's quality levels with the WebGL renderer ($GAMEBOX_FLASH_QUALITY),
# beside Chromium showing the same wrapper page at the same level (its own
# software GL). Prints "ours chromium" (CPU over 10 s, game on screen, in
# tenths of a percent) for level $1.
run_quality() {
  local level=$1 log=$E2E_TMP/quality.log pid window X Y WIDTH HEIGHT SCREEN WINDOW area ours theirs
  GAMEBOX_FLASH_QUALITY=$level "$demo" --site "$SITE_ADDRESS" --game "$id" --name bench --address "$movie" \
    --ad-seconds 0 >"$log" 2>&1 &
  pid=$!
  PROGRAM_PID=$pid
  window=$(wait_for_window "bench - " 30)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  area="600x300+$((X + 100))+$((Y + 100))"
  e2e_wait_until 60 shows_colour "$area" "$colour" || echo "$level: no frame" >&2
  sleep 3
  ours=$(cpu_tenths "$pid")
  stop "$pid"
  GAMEBOX_FLASH_QUALITY=$level "$demo" --print-wrapper "http://127.0.0.1:$page_port/$id.swf" |
    sed "s#gamebox-ruffle://player/#http://127.0.0.1:$page_port/ruffle/#g" >"$page_root/$id-$level.html"
  rm -rf "$E2E_TMP/chromium"
  chromium "${chromium_flags[@]}" --app="http://127.0.0.1:$page_port/$id-$level.html" >/dev/null 2>&1 &
  pid=$!
  e2e_wait_until 60 shows_colour "600x300+150+170" "$colour" || echo "$level: no frame in Chromium" >&2
  sleep 3
  theirs=$(cpu_tenths "$pid")
  stop "$pid"
  echo "$ours $theirs"
}
shows_colour() { [ "$(main_colour "$1")" = "$2" ]; }

# The sample site's filter movie (one still frame: a colour matrix, a glow)
# at level $1, its game area saved as $E2E_TMP/filters-$1.png.
filters_at() {
  local level=$1 pid
  GAMEBOX_FLASH_QUALITY=$level "$demo" --site "$SITE_ADDRESS" --game "$id" --name filters \
    --address "$SITE_ADDRESS/check/filters.swf" --ad-seconds 0 >"$E2E_TMP/filters.log" 2>&1 &
  pid=$!
  PROGRAM_PID=$pid
  local window X Y WIDTH HEIGHT SCREEN WINDOW
  window=$(wait_for_window "filters - " 30)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  e2e_wait_until 60 shows_colour "40x40+$((X + 700))+$((Y + 60))" 000080 || echo "$level: no filter movie" >&2
  sleep 2
  import -window root -crop "798x491+$((X + 1))+$((Y + 23))" +repage "$E2E_TMP/filters-$level.png"
  stop "$pid"
}

parts=${PARTS:-resources quality}
declare -a mains=() webgl=() canvas=()
if [[ " $parts " == *" resources "* ]]; then
  for ((i = 0; i < runs; i++)); do
    mains+=("$(run_main_window)")
    webgl+=("$(run_player)")
    canvas+=("$(GAMEBOX_RENDERER=canvas run_player)")
  done
fi
levels=(low medium high)
declare -A quality=()
if [[ " $parts " == *" quality "* ]]; then
  if ! command -v chromium >/dev/null; then
    apt-get install -y -q chromium >/dev/null 2>&1 || { apt-get update -q >/dev/null && apt-get install -y -q chromium >/dev/null; }
  fi
  page_root=$E2E_TMP/page
  mkdir -p "$page_root"
  cp -r "$here/../third_party/ruffle/node_modules/@ruffle-rs/ruffle" "$page_root/ruffle"
  curl -s "$movie" >"$page_root/$id.swf"
  page_port=$(free_port)
  python3 -m http.server --bind 127.0.0.1 --directory "$page_root" "$page_port" >/dev/null 2>&1 &
  e2e_track $!
  e2e_wait_until 10 bash -c "exec 3<>/dev/tcp/127.0.0.1/$page_port" 2>/dev/null
  # Chromium's WebGL on its own software GL, as the program's on Mesa's.
  chromium_flags=(--no-sandbox --user-data-dir="$E2E_TMP/chromium" --use-angle=swiftshader --enable-unsafe-swiftshader
    --ignore-gpu-blocklist --no-first-run --disable-background-networking --disable-component-update --disable-sync
    --disable-quic --window-position=51,73 --window-size=798,526)
  for ((i = 0; i < runs; i++)); do
    for level in "${levels[@]}"; do quality[$level]+="$(run_quality "$level");"; done
  done
  for level in "${levels[@]}"; do filters_at "$level"; done
fi

column() { local n=$1; shift; printf '%s\n' "$@" | awk -v n="$n" '{print $n}' | median; }
percent() { awk -v t="$1" 'BEGIN { printf "%.1f %%", t / 10 }'; }
row() {
  local name=$1
  shift
  printf '%-16s %6s MB %6s MB %6s MB %6s MB %6s MB %9s %9s\n' "$name" "$main" \
    "$(column 1 "$@")" "$(column 2 "$@")" "$(column 3 "$@")" "$(column 4 "$@")" \
    "$(percent "$(column 5 "$@")")" "$(percent "$(column 6 "$@")")"
}
echo "load $(cut -d' ' -f1-3 /proc/loadavg) at the end; game $id ($movie)"
if [ "${#mains[@]}" -gt 0 ]; then
  main=$(printf '%s\n' "${mains[@]}" | median)
  echo "player resources, median of $runs runs"
  printf '%-16s %9s %9s %9s %9s %9s %9s %9s\n' "" "main" "advert" "playing" "help up" "help closed" "CPU" "minimised"
  row "WebGL (default)" "${webgl[@]}"
  row "canvas" "${canvas[@]}"
fi
if [ "${#quality[@]}" -gt 0 ]; then
  echo "WebGL quality levels, CPU on screen (median of $runs), beside Chromium; the filter movie's pixels"
  echo "differing from high by more than 10 % (of 798 x 491)"
  for level in "${levels[@]}"; do
    IFS=';' read -r -a samples <<<"${quality[$level]}"
    differ=$(compare -metric AE -fuzz 10% "$E2E_TMP/filters-$level.png" "$E2E_TMP/filters-high.png" null: 2>&1 || true)
    printf '  %-7s ours %9s   Chromium %9s   differing %6s px   (ours, Chromium: %s)\n' "$level" \
      "$(percent "$(column 1 "${samples[@]}")")" "$(percent "$(column 2 "${samples[@]}")")" "$differ" "${quality[$level]}"
  done
  cp "$E2E_TMP"/filters-*.png "${GB_ARTEFACTS:-$E2E_TMP}/" 2>/dev/null || true
fi
