#!/usr/bin/env bash
# How long the real program takes from its start to a visible main window,
# under Xvfb, against the sample site and against sites that never answer or
# trickle a byte a second (tests/e2e/lib.sh start_hostile_site). The window
# is looked for every 10 ms; medians of $RUNS starts (default 5) each.
# Goal: under 0.5 s whatever the sites do.
#
#   bench/window_under_hostile_sites.sh [BUILD_DIR]
#
# Last figures (January 2027, shared machine, load 8-10 on 15 cores, RUNS=5,
# medians): sample site 102 ms, a site that never answers 93 ms, one that
# trickles 89 ms. Before, the main window waited for the settings text and
# the all-games page's first listing: 10-20 s against the last two.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${RUNS:-5}
export GAMEBOX=$build/src/gamebox
export GAMEBOX_SAMPLE_SITE=$build/tools/sample-site/gamebox-sample-site
export GB_CLOSE_REQUEST=$build/tests/e2e/close_request
source "$here/../tests/e2e/lib.sh"
e2e_init bench-hostile-window
start_xvfb
export GAMEBOX_PREPARE_GAMES=0 GAMEBOX_OPENER=/bin/true

wall_ms() { local t=$EPOCHREALTIME; echo $(( ${t%.*} * 1000 + 10#${t#*.} / 1000 )); }

one_start() {
  rm -rf "$GAMEBOX_HOME" && mkdir -p "$GAMEBOX_HOME"
  local begin id
  begin=$(wall_ms)
  start_program
  while ! id=$(xdotool search --onlyvisible --name 'Plenvo游戏盒子 Ver' 2>/dev/null | head -1) || [ -z "$id" ]; do
    sleep 0.01
  done
  echo $(( $(wall_ms) - begin ))
  request_close "$id"
  wait_for_exit 20
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for kind in sample silent trickle; do
  if [ "$kind" = sample ]; then start_sample_site; else start_hostile_site "$kind"; fi
  times=()
  for ((r = 0; r < runs; r++)); do times+=("$(one_start)"); done
  printf '%-8s start -> main window: median %s ms (%s)\n' "$kind" "$(printf '%s\n' "${times[@]}" | median)" "${times[*]}"
done
