#!/usr/bin/env bash
# Where the program's memory goes: the real program under Xvfb against the
# sample site, its newest tiles painted, read after $SETTLE seconds (default
# 20): the PSS of each process of its tree (anonymous and file-backed parts)
# and the mappings that hold the most of it, once with the game view's
# preparation off and once with its prepared game view; and once WebKit
# alone (bench/webkit_floor.cpp: one view, a plain page, nothing of the
# program's), the floor any program showing a web page here starts from.
#
#   bench/pss_breakdown.sh [BUILD_DIR]
#
# PSS shares a page among every process that maps it: a library page counts
# in full only when nothing else on the machine maps it. Figures read while
# other programs of the same libraries run (other copies, tests, a desktop of
# GTK programs) come out lower; this script is meant for an otherwise quiet
# machine, where it gives the most a user can be charged.
#
# Last figures (quiet machine, no GPU: Mesa's software GL, WebKitGTK 2.50,
# 15-20 s after start, two runs alike to the MB):
#   preparation off   gamebox 59 MB (anon 28, file 29): GTK's GL is off on a
#                     machine without a GPU and WebKit is not loaded until a
#                     browser is made (platform/gtk/web_engine.h)
#   prepared view     gamebox 104 MB, network process 28 MB, web process
#                     249 MB (anon 140: Ruffle compiled and running, its
#                     memory, the WebGL shaders made before the click; file
#                     108: libwebkit2gtk 43, libLLVM 32, JavaScriptCore 19):
#                     383 MB for the tree
#   WebKit alone      webkit_floor 70 MB, network process 28 MB, web process
#                     82 MB: 182 MB for the tree
# Before (same machine, same script): 119-122 MB with the preparation off
# (GTK's GL probe mapped Mesa and LLVM, 34 MB; WebKit's libraries, among
# them the speech synthesiser's voices, 32 MB), 367-392 MB prepared.
# Where the prepared tree stands against WebKit's floor: the program's own
# windows, pages and caches add 34 MB to the UI process; Ruffle running in
# the web process adds 118 MB with the canvas renderer alone (the web
# process holds 200-203 MB when the blank movie is never played on WebGL)
# and 167 MB once the WebGL shaders are made. Tried without a gain of more
# than 6 MB: JavaScriptCore's WebAssembly tiers (no BBQ, no OMG, LLInt in
# place of the in-place interpreter: larger), no DFG/FTL, one malloc arena,
# WebKit's memory-pressure limits on the web context.
# Goals: under 80 MB before preparation, under 300 MB with a prepared view.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
settle=${SETTLE:-20}
export GAMEBOX=$build/src/gamebox
export GAMEBOX_SAMPLE_SITE=$build/tools/sample-site/gamebox-sample-site
for tool in "$GAMEBOX" "$GAMEBOX_SAMPLE_SITE"; do
  [ -x "$tool" ] || { echo "build $tool first (gamebox gamebox-sample-site)" >&2; exit 1; }
done
source "$here/../tests/e2e/lib.sh"
e2e_init bench-pss-breakdown
start_xvfb
start_sample_site
source "$here/process_figures.sh"

# One process: its PSS, anonymous and file parts, and its five largest mappings.
describe() {
  local pid=$1 rollup=/proc/$1/smaps_rollup
  [ -r "$rollup" ] || return 0
  awk -v name="$(tr '\0' ' ' <"/proc/$pid/cmdline" | cut -c1-60)" '
    /^Pss:/ {pss = $2} /^Pss_Anon:/ {anon = $2} /^Pss_File:/ {file = $2}
    END {if (pss >= 1024) printf "  %4d MB (anon %d, file %d)  %s\n", pss / 1024, anon / 1024, file / 1024, name}' "$rollup"
  awk '/^[0-9a-f]+-[0-9a-f]+ / {name = $6 == "" ? "(anonymous)" : $6} /^Pss:/ {pss[name] += $2}
       END {for (n in pss) if (pss[n] >= 2048) printf "%d %s\n", pss[n] / 1024, n}' "/proc/$pid/smaps" |
    sort -rn | head -5 | awk '{printf "         %4d MB  %s\n", $1, $2}'
}

for prepare in 0 1; do
  rm -rf "${GAMEBOX_HOME:?}"/*
  GAMEBOX_PREPARE_GAMES=$prepare "$GAMEBOX" >"$E2E_TMP/gamebox.log" 2>&1 &
  pid=$!
  sleep "$settle"
  [ "$prepare" = 1 ] && echo "with the prepared game view:" || echo "preparation off (main window alone):"
  for p in $(tree "$pid"); do describe "$p"; done
  echo "  tree: $(pss_mb "$pid") MB"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
done

# The floor: WebKit alone showing a plain page, nothing of the program's.
floor=$build/bench/webkit_floor
if [ -x "$floor" ]; then
  "$floor" >"$E2E_TMP/floor.log" 2>&1 &
  pid=$!
  sleep "$settle"
  echo "WebKit alone, a plain page (bench/webkit_floor.cpp):"
  for p in $(tree "$pid"); do describe "$p"; done
  echo "  tree: $(pss_mb "$pid") MB"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
fi
