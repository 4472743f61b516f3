#!/usr/bin/env bash
# Sites that do not answer, or trickle a byte a second: the real program's
# main window still comes up long before any request gives up (at 10 s), and
# it answers a click at once (the history tab shows its page). Closing then
# ends the program with exit code 0.
source "$(dirname "$0")/lib.sh"
e2e_init hostile-sites
start_xvfb
start_recorder
left=50 top=50
page_left=$((left + 1)) page_top=$((top + 81))
# The history page's banner (125, 405, 666 x 24): text only once the tab shows.
banner="600x20+$((page_left + 160))+$((page_top + 407))"
banner_blank() { ! has_text "$banner"; }

for kind in silent trickle; do
  start_hostile_site "$kind"
  rm -rf "$GAMEBOX_HOME" && mkdir -p "$GAMEBOX_HOME"
  start_program
  # Well inside the requests' 10 s: nothing the sites do holds the window.
  main=$(wait_for_window 'Plenvo游戏盒子 Ver' 6)
  # The window is black for a moment after it appears, until its first
  # paint: the banner's place must come blank, and stay so until the click.
  e2e_wait_until 3 banner_blank || e2e_fail "$kind: the history banner shows before its tab was clicked"
  click_at $((left + 5 + 62 * 3 + 31)) $((top + 40))
  e2e_wait_until 3 has_text "$banner" || e2e_fail "$kind: the history tab did not answer the click"
  screenshot "hostile-sites-$kind"
  request_close "$main"
  wait_for_exit 15
  [ "$PROGRAM_STATUS" -eq 0 ] || e2e_fail "$kind: exit code $PROGRAM_STATUS: $(cat "$E2E_TMP/program.log")"
done
echo "PASS"
