#!/usr/bin/env bash
# A program without its browser engine (a broken install: the program copied
# alone into a folder) still runs. It says once on standard error that games
# cannot play and where it looked for the engine; a tile still opens the
# player, which stays up without a game; a close request ends the program
# with exit code 0.
source "$(dirname "$0")/lib.sh"
e2e_init no-engine
alone=$E2E_TMP/alone
mkdir -p "$alone"
cp "$GAMEBOX" "$alone/gamebox"
GAMEBOX=$alone/gamebox
start_xvfb
start_sample_site
start_recorder
start_program

main=$(wait_for_window 'Plenvo游戏盒子 Ver' 20)
left=50 top=50
page_left=$((left + 1)) page_top=$((top + 81))
# The game view's preparation asks for the engine once the newest tiles are in.
e2e_wait_until 30 grep -q "the browser engine could not be loaded, so games cannot play" "$E2E_TMP/program.log" ||
  e2e_fail "no word of the missing engine: $(cat "$E2E_TMP/program.log")"
grep -qF "$alone/libgamebox-web.so: no such file" "$E2E_TMP/program.log" ||
  e2e_fail "the message does not say where it looked: $(cat "$E2E_TMP/program.log")"
[ "$(grep -c "browser engine could not be loaded" "$E2E_TMP/program.log")" = 1 ] || e2e_fail "said more than once"

click_at $((page_left + 10 + 38)) $((page_top + 10 + 40))
player=$(wait_for_window ' - Plenvo游戏盒子$' 20)
sleep 2
kill -0 "$PROGRAM_PID" 2>/dev/null || e2e_fail "the program ended: $(cat "$E2E_TMP/program.log")"
[ "$(grep -c "browser engine could not be loaded" "$E2E_TMP/program.log")" = 1 ] || e2e_fail "the player asked again"
screenshot no-engine-player

request_close "$main"
wait_for_exit 15
[ "$PROGRAM_STATUS" -eq 0 ] || e2e_fail "exit code $PROGRAM_STATUS: $(cat "$E2E_TMP/program.log")"
echo "PASS"
