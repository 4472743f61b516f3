#!/usr/bin/env bash
# Two starts of the program at once on one data root: one shows its main
# window and keeps running, the other hands over to it and ends with exit
# code 0. A start on another data root runs beside them.
source "$(dirname "$0")/lib.sh"
e2e_init two-copies
start_xvfb
start_site
start_recorder

"$GAMEBOX" >"$E2E_TMP/first.log" 2>&1 &
first=$!
e2e_track "$first"
"$GAMEBOX" >"$E2E_TMP/second.log" 2>&1 &
second=$!
e2e_track "$second"

alive() { kill -0 "$1" 2>/dev/null; }
one_ended() { ! alive "$first" || ! alive "$second"; }
e2e_wait_until 15 one_ended || e2e_fail "both copies still run"
if alive "$first"; then kept=$first ended=$second; else kept=$second ended=$first; fi
status=0
wait "$ended" || status=$?
[ "$status" -eq 0 ] || e2e_fail "the second copy ended with $status: $(cat "$E2E_TMP"/*.log)"
alive "$kept" || e2e_fail "no copy is left: $(cat "$E2E_TMP"/*.log)"
PROGRAM_PID=$kept
id=$(wait_for_window 'Plenvo')

# Another data root is another copy.
other_home=$E2E_TMP/other-home
mkdir -p "$other_home"
GAMEBOX_HOME=$other_home "$GAMEBOX" >"$E2E_TMP/other.log" 2>&1 &
other=$!
e2e_track "$other"
sleep 2
alive "$other" || e2e_fail "a copy on another data root ended: $(cat "$E2E_TMP/other.log")"
alive "$kept" || e2e_fail "the first copy ended"
kill "$other"

request_close "$id"
wait_for_exit 15
[ "$PROGRAM_STATUS" -eq 0 ] || e2e_fail "exit code $PROGRAM_STATUS"
echo "PASS"
