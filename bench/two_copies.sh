#!/usr/bin/env bash
# Two starts of the game box at once on one data root, under Xvfb against a
# small vendor site: how long until the second copy has handed over and
# ended, with its exit code, and how many processes are left. Goal: one
# process left, the other ended with 0 within 1 s. Runs: $RUNS (default 5),
# each on a fresh data root; the median printed.
#
#   bench/two_copies.sh [BUILD_DIR]
#
# Then, with one copy running, sixteen connections to its socket that never
# say anything: how long a later start takes to hand over, and its exit code
# (goal: 0, as quickly as without them).
#
# Last figures (load ~8.7 from other engineers' builds, RUNS=5): the second
# copy ended with 0 after 47 to 68 ms, median 54 ms, one process left each
# time; with 16 silent connections the later start ended with 0 after 46 ms.
# Before the listener served its connections side by side (one at a time,
# up to 1 s each), the same 16 made it give up with exit code 1 after 4.0 s.
# Earlier (2 cores shared with other builds, RUNS=5): median 447 ms.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${RUNS:-5}
export GAMEBOX=$build/src/gamebox
export GB_CLOSE_REQUEST=$build/tests/e2e/close_request
[ -x "$GAMEBOX" ] || { echo "build $GAMEBOX first" >&2; exit 1; }
source "$here/../tests/e2e/lib.sh"
e2e_init bench-two-copies
start_xvfb
start_site
start_recorder

times=()
for ((run = 1; run <= runs; run++)); do
  export GAMEBOX_HOME=$E2E_TMP/home-$run
  mkdir -p "$GAMEBOX_HOME"
  start=$(date +%s%N)
  "$GAMEBOX" >"$E2E_TMP/a.log" 2>&1 &
  a=$!
  "$GAMEBOX" >"$E2E_TMP/b.log" 2>&1 &
  b=$!
  ended=
  while [ -z "$ended" ]; do
    kill -0 "$a" 2>/dev/null || ended=$a
    kill -0 "$b" 2>/dev/null || ended=$b
    [ -n "$ended" ] || sleep 0.005
  done
  elapsed=$((($(date +%s%N) - start) / 1000000))
  status=0
  wait "$ended" || status=$?
  kept=$a
  [ "$ended" = "$a" ] && kept=$b
  sleep 0.5
  left=0
  kill -0 "$a" 2>/dev/null && left=$((left + 1))
  kill -0 "$b" 2>/dev/null && left=$((left + 1))
  echo "run $run: second copy ended after $elapsed ms with exit code $status; processes left: $left"
  times+=("$elapsed")
  kill "$kept" 2>/dev/null || true
  wait "$kept" 2>/dev/null || true
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
echo "median: the second copy ended $median ms after both started (goal: within 1000 ms)"

# Sixteen silent connections, then a later start.
export GAMEBOX_HOME=$E2E_TMP/home-idle
mkdir -p "$GAMEBOX_HOME"
"$GAMEBOX" >"$E2E_TMP/kept.log" 2>&1 &
kept=$!
e2e_track "$kept"
PROGRAM_PID=$kept
wait_for_window 'Plenvo' 30 >/dev/null
python3 -c '
import socket, sys, time
idle = []
for _ in range(16):
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.connect(sys.argv[1])
    idle.append(s)
print("ready", flush=True)
time.sleep(30)' "$GAMEBOX_HOME/gamebox.sock" >"$E2E_TMP/idle.log" 2>&1 &
idle=$!
e2e_track "$idle"
e2e_wait_until 10 grep -q ready "$E2E_TMP/idle.log"
start=$(date +%s%N)
status=0
"$GAMEBOX" >"$E2E_TMP/later.log" 2>&1 || status=$?
echo "with 16 silent connections: the later start ended after $((($(date +%s%N) - start) / 1000000)) ms with exit code $status"
kill "$idle" "$kept" 2>/dev/null || true
