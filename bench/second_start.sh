#!/usr/bin/env bash
# The second start of a game against its first: the player (WebKitGTK +
# Ruffle) under Xvfb against the sample site delayed by 200 ms per request,
# the advertisement off. A first start fetches the movie from the site (and
# keeps a copy under Temp/Games/); a second start plays the kept copy. For
# each it prints the time from the start to the first frame (the movie's
# background colour on a pixel of the game area, read from the X server
# every 2 ms), and the network's share: what fetching the movie alone takes.
# Goal: the second start faster than the first by at least the network's
# share. Runs: $RUNS pairs (default 20), medians printed.
#
#   bench/second_start.sh [BUILD_DIR]
#
# Last figures (medians; the spread between single starts is about +-500 ms,
# more than the network's share, so only many pairs on a quiet machine show
# the difference):
#   quiet machine (load ~1), RUNS=40
#     first 3092 ms, second 2702 ms (0.87), saved 390 ms, pairs saved 342 ms,
#     network 201 ms: goal met; the second start was the faster in 29 pairs
#     of 40, by at least the network's share in 26
#   quiet machine, RUNS=10: first 3089 ms, second 2995 ms (0.97), pairs 150 ms
#   2 cores shared with other builds (load 6 to 9), RUNS=5 to 8: ratios 0.93 to
#     1.00, pairs saved -10 to 334 ms against 201 to 217 ms
# Compare within one run: the machine's load moves every figure.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${RUNS:-20}
latency=${LATENCY_MS:-200}
export GAMEBOX=$build/src/gamebox
export GAMEBOX_SAMPLE_SITE=$build/tools/sample-site/gamebox-sample-site
demo=$build/tests/e2e/gamebox-player-demo
watcher=$build/tests/e2e/wait_for_colours
for tool in "$demo" "$watcher" "$GAMEBOX_SAMPLE_SITE"; do
  [ -x "$tool" ] || { echo "build $tool first (gamebox-player-demo wait_for_colours gamebox-sample-site)" >&2; exit 1; }
done
source "$here/../tests/e2e/lib.sh"
e2e_init bench-second-start
start_xvfb
start_sample_site --latency-ms "$latency"
source "$here/process_figures.sh"

id=$(curl -s "$SITE_ADDRESS/top/new.shtml" | grep -ao '/game/[0-9]*\.shtml' | head -1 | tr -dc 0-9)
movie=$SITE_ADDRESS/flash/bench/$id.swf
colour=$(curl -s "$movie" | movie_background_colour)
# The copy is named by the id and 16 hex digits drawn from the id and address.
copy_kept() { ls -A "$GAMEBOX_HOME/Temp/Games" 2>/dev/null | grep -qE "^$id-[0-9a-f]{16}\$"; }
# The player window stands at (50, 50); this pixel of the game area shows the
# stage's background, away from the movie's id and its moving glyph.
pixel_x=760 pixel_y=480

# Milliseconds to add to a CLOCK_MONOTONIC reading (the demo's "started") to
# get the wall clock ($EPOCHREALTIME).
clock_offset_ms() {
  python3 -c 'import time; print(int(time.clock_gettime(time.CLOCK_REALTIME) * 1000 - time.monotonic() * 1000))'
}
wall_ms() { local t=$EPOCHREALTIME; echo $(( ${t%.*} * 1000 + 10#${t#*.} / 1000 )); }

# One start of the game: prints the milliseconds from the start to the first frame.
start_once() {
  local log=$E2E_TMP/demo.log offset started shown
  offset=$(clock_offset_ms)
  "$demo" --site "$SITE_ADDRESS" --game "$id" --name bench --address "$movie" --ad-seconds 0 >"$log" 2>&1 &
  PROGRAM_PID=$!
  "$watcher" 60000 "$pixel_x" "$pixel_y" "$colour" || e2e_fail "no frame within 60 s"
  shown=$(wall_ms)
  started=$(sed -n 's/^started //p' "$log")
  echo $((shown - started - offset))
  # The first start's copy is written beside the playing game; the next start needs it.
  e2e_wait_until 20 copy_kept || e2e_fail "no copy kept"
  click_at $((50 + 800 - 20)) $((50 + 8))
  e2e_wait_until 10 sh -c "! kill -0 $PROGRAM_PID 2>/dev/null" || kill "$PROGRAM_PID" 2>/dev/null || true
  wait "$PROGRAM_PID" 2>/dev/null || true
}

# The two starts of a pair run back to back, so the machine's load moves them
# alike; the pair's saving is the steadier figure.
declare -a first second network saved
for ((i = 0; i < runs; i++)); do
  rm -rf "$GAMEBOX_HOME/Temp/Games"
  first+=("$(start_once)")
  second+=("$(start_once)")
  saved+=($((first[i] - second[i])))
  network+=("$(curl -s -o /dev/null -w '%{time_total}' "$movie" | awk '{printf "%d", $1 * 1000}')")
done
f=$(printf '%s\n' "${first[@]}" | median)
s=$(printf '%s\n' "${second[@]}" | median)
n=$(printf '%s\n' "${network[@]}" | median)
d=$(printf '%s\n' "${saved[@]}" | median)
echo "second start of game $id, sample site delayed ${latency} ms per request, median of $runs runs"
echo "  first start  (movie from the site):  $f ms   runs: ${first[*]}"
echo "  second start (the kept copy):        $s ms   runs: ${second[*]}"
echo "  network's share (fetching the movie): $n ms   runs: ${network[*]}"
echo "  saved per pair:                       $d ms   runs: ${saved[*]}"
awk -v f="$f" -v s="$s" -v n="$n" -v d="$d" 'BEGIN {
  printf "  ratio second / first = %.2f; saved %d ms (pairs: %d ms) against the network'"'"'s %d ms: goal %s\n",
    s / f, f - s, d, n, (d >= n ? "met" : "not met") }'
