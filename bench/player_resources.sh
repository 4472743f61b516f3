#!/usr/bin/env bash
# What a playing Flash game costs: the player (WebKitGTK + Ruffle) side by
# side with Chromium showing the same wrapper page, under Xvfb, against the
# sample site, with the advertisement off. For each it prints
#   first frame  seconds from the start until the movie's colour fills the game area
#   PSS          total proportional set size of the process tree, game playing
#   CPU          share of one core over 10 s of the game playing
# and the ratios. Goals: first frame and CPU no worse than Chromium's, PSS
# under 400 MB. Runs: $RUNS (default 3), medians printed.
#
#   bench/player_resources.sh [BUILD_DIR]
# Needs a build with the GTK backend; installs Debian's chromium when missing.
#
# Last figures (2 shared cores under load, RUNS=3, medians, same run):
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
runs=${RUNS:-3}
export GAMEBOX=$build/src/gamebox
export GAMEBOX_SAMPLE_SITE=$build/tools/sample-site/gamebox-sample-site
demo=$build/tests/e2e/gamebox-player-demo
[ -x "$demo" ] || { echo "build $demo first (cmake --build $build --target gamebox-player-demo)" >&2; exit 1; }
if ! command -v chromium >/dev/null; then
  apt-get install -y -q chromium >/dev/null 2>&1 || { apt-get update -q >/dev/null && apt-get install -y -q chromium >/dev/null; }
fi
source "$here/../tests/e2e/lib.sh"
e2e_init bench-player
start_xvfb
start_sample_site

id=$(curl -s "$SITE_ADDRESS/top/new.shtml" | grep -ao '/game/[0-9]*\.shtml' | head -1 | tr -dc 0-9)
movie=$SITE_ADDRESS/flash/bench/$id.swf
colour=$(curl -s "$movie" | movie_background_colour)
area="600x300+150+150"

source "$here/process_figures.sh"
cpu_ticks() {
  local total=0 pid
  for pid in $(tree "$1"); do
    total=$((total + $(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null || echo 0)))
  done
  echo "$total"
}
# Prints "first-frame-seconds pss-mb cpu-percent" for the process $1 started at $2 (ms).
measure() {
  local pid=$1 started=$2 tries=600
  while [ "$(main_colour "$area")" != "$colour" ]; do
    ((tries-- > 0)) || { echo "no frame within 60 s" >&2; return 1; }
    sleep 0.1
  done
  local first=$(( $(now_ms) - started ))
  sleep 3  # the game settles
  local ticks0 ticks1 hz
  hz=$(getconf CLK_TCK)
  ticks0=$(cpu_ticks "$pid")
  sleep 10
  ticks1=$(cpu_ticks "$pid")
  printf '%d.%03d %d %d\n' $((first / 1000)) $((first % 1000)) "$(pss_mb "$pid")" $(((ticks1 - ticks0) * 100 / (hz * 10)))
}
stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; sleep 1; }

run_player() {
  local log=$E2E_TMP/demo.log started pid
  started=$(now_ms)
  "$demo" --site "$SITE_ADDRESS" --game "$id" --name bench --address "$movie" --ad-seconds 0 >"$log" 2>&1 &
  pid=$!
  measure "$pid" "$started"
  stop "$pid"
}

# Chromium shows the same wrapper page, served with Ruffle's files and the
# movie from one static folder.
page_root=$E2E_TMP/page
mkdir -p "$page_root"
cp -r "$here/../third_party/ruffle/node_modules/@ruffle-rs/ruffle" "$page_root/ruffle"
curl -s "$movie" >"$page_root/$id.swf"
port=$(free_port)
"$demo" --print-wrapper "http://127.0.0.1:$port/$id.swf" |
  sed "s#gamebox-ruffle://player/#http://127.0.0.1:$port/ruffle/#g" >"$page_root/index.html"
python3 -m http.server --bind 127.0.0.1 --directory "$page_root" "$port" >/dev/null 2>&1 &
e2e_track $!
e2e_wait_until 10 bash -c "exec 3<>/dev/tcp/127.0.0.1/$port" 2>/dev/null

run_chromium() {
  local profile started pid
  profile=$(mktemp -d "$E2E_TMP/chromium.XXXXXX")
  started=$(now_ms)
  chromium --no-sandbox --user-data-dir="$profile" --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --disable-quic --window-position=51,73 --window-size=798,526 \
    --app="http://127.0.0.1:$port/index.html" >/dev/null 2>&1 &
  pid=$!
  measure "$pid" "$started"
  stop "$pid"
}

declare -a ours theirs
for ((i = 0; i < runs; i++)); do
  ours+=("$(run_player)")
  theirs+=("$(run_chromium)")
done
column() { local n=$1; shift; printf '%s\n' "$@" | awk -v n="$n" '{print $n}' | median; }
o1=$(column 1 "${ours[@]}") o2=$(column 2 "${ours[@]}") o3=$(column 3 "${ours[@]}")
c1=$(column 1 "${theirs[@]}") c2=$(column 2 "${theirs[@]}") c3=$(column 3 "${theirs[@]}")
echo "player resources, median of $runs runs, game $id ($movie)"
printf '%-22s %12s %10s %8s\n' "" "first frame" "PSS" "CPU"
printf '%-22s %11ss %7s MB %7s%%\n' "game box (WebKitGTK)" "$o1" "$o2" "$o3"
printf '%-22s %11ss %7s MB %7s%%\n' "Chromium --app" "$c1" "$c2" "$c3"
awk -v a="$o1" -v b="$c1" -v p="$o2" -v q="$c2" -v x="$o3" -v y="$c3" 'BEGIN {
  printf "ratios (game box / Chromium): first frame %.2f, PSS %.2f, CPU %.2f\n", a / b, p / q, (y ? x / y : 0) }'
