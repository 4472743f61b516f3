#!/usr/bin/env bash
# Where the program's memory goes: the real program under Xvfb against the
# sample site, its newest tiles painted, read after $SETTLE seconds (default
# 20): the PSS of each process of its tree (anonymous and file-backed parts)
# and the mappings that hold the most of it, once with the game view's
# preparation off and once with its prepared game view.
#
#   bench/pss_breakdown.sh [BUILD_DIR]
#
# PSS shares a page among every process that maps it: a library page counts
# in full only when nothing else on the machine maps it. Figures read while
# other programs of the same libraries run (other copies, tests, a desktop of
# GTK programs) come out lower; this script is meant for an otherwise quiet
# machine, where it gives the most a user can be charged.
#
# Last figures (quiet machine apart from a compiler, no GPU: Mesa's software
# GL, WebKitGTK 2.50, 20 s after start):
#   preparation off   gamebox 120 MB (file 73 MB: libLLVM 25, the DRI
#                     driver, which GTK's GL visual probe loads into the
#                     UI process); with GDK_GL=disable 89 MB
#   prepared view     gamebox 104-106 MB, network process 27 MB, web process
#                     250 MB (anonymous 145: Ruffle compiled and its memory;
#                     file 111: libwebkit2gtk 43, libLLVM 32, JavaScriptCore
#                     19): 381-392 MB for the tree (380 after 30 s); with the
#                     blank movie on canvas only (no shaders made, no
#                     software GL in the web process) the web process holds
#                     194 MB
#   this script's own run just after: 119 MB off, 367 MB prepared (gamebox
#   89 MB once the web process shares libLLVM's pages with it)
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
