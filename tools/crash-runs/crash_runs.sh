#!/usr/bin/env bash
# Crash runs of the list files (not part of CI): starts a writer of favourites
# and history (crash_list_writer, the program's own list-file code), kills it
# with SIGKILL at a random moment, and checks what it left behind
# (crash_list_checker), over and over in one data root.
#
#   tools/crash-runs/crash_runs.sh [runs (1000)] [build folder (build)]
#
# Build the helpers first: cmake --build build --target crash_list_writer crash_list_checker
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-1000}
build=${2:-build}
writer=$build/tools/crash-runs/crash_list_writer
checker=$build/tools/crash-runs/crash_list_checker
for helper in "$writer" "$checker"; do
  [ -x "$helper" ] || { echo "missing $helper: build it first" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export GAMEBOX_HOME=$work/data
reports=$work/reports
: >"$reports"

failed=0
cut_off=0  # kills that left a temporary file behind
for ((run = 1; run <= runs; run++)); do
  "$writer" "$(wc -l <"$reports")" >>"$reports" &
  pid=$!
  sleep "$(printf '0.%03d' $((RANDOM % 80)))"
  kill -KILL "$pid" 2>/dev/null || true
  status=0
  wait "$pid" 2>/dev/null || status=$?
  if [ "$status" -ne 137 ]; then
    echo "run $run: the writer stopped by itself (status $status)" >&2
    failed=$((failed + 1))
  fi
  if ! "$checker" "$reports" >"$work/last" 2>&1; then
    echo "run $run:" >&2
    cat "$work/last" >&2
    failed=$((failed + 1))
  fi
  left=$(sed -n 's/.*left by the kill \([0-9]*\).*/\1/p' "$work/last")
  [ "${left:-0}" -gt 0 ] && cut_off=$((cut_off + 1))
done
echo "runs $runs, failed runs $failed, kills that cut a write off mid-way $cut_off, reported writes $(wc -l <"$reports")"
echo "after the last run: $(cat "$work/last")"
[ "$failed" -eq 0 ]
