#!/usr/bin/env bash
# The real program comes up with its captioned main window at (50, 50), 800 x
# 550, and a close request ends it with exit code 0 after it handed the home
# page to the desktop's browser. With the game view's preparation off, the
# main window maps nothing of WebKit (the browser engine comes with the first
# browser) nor, on a machine without a GPU, GTK's software GL, and what it
# starts does not inherit the setting that kept that GL out. With --wm the
# same runs under a window manager.
source "$(dirname "$0")/lib.sh"
e2e_init main-window
start_xvfb
suffix=
if [ "${1:-}" = --wm ]; then
  start_window_manager
  suffix=-wm
fi
start_site
start_recorder
# The recorder also keeps the environment the program gave it.
printf '#!/bin/sh\nenv >"%s"\nprintf "%%s\\n" "$1" >>"%s"\n' "$E2E_TMP/opener.env" "$OPENED_FILE" >"$GAMEBOX_OPENER"
export GAMEBOX_PREPARE_GAMES=0
start_program

id=$(wait_for_window 'Plenvo')
name=$(window_name "$id")
case "$name" in
  "Plenvo游戏盒子 Ver: 1.0.0 官方网站: $SITE_ADDRESS") ;;
  *) e2e_fail "unexpected caption: $name" ;;
esac

# A window manager may take a moment to map and place the window; it must
# end up exactly where the program put it.
geometry_is() { [ "$(window_geometry "$id")" = "$1" ]; }
e2e_wait_until 5 geometry_is "50 50 800 550" ||
  e2e_fail "main window at $(window_geometry "$id"), expected 50 50 800 550"
screenshot "main-window$suffix"

maps=$(cat "/proc/$PROGRAM_PID/maps")
if grep -q -e libwebkit2gtk -e libgamebox-web <<<"$maps"; then e2e_fail "the main window mapped WebKit"; fi
if ! compgen -G '/dev/dri/renderD*' >/dev/null && grep -q -e libLLVM -e _dri.so <<<"$maps"; then
  e2e_fail "GTK loaded the software GL on a machine without a GPU"
fi

request_close "$id"
wait_for_exit 15
[ "$PROGRAM_STATUS" -eq 0 ] || e2e_fail "exit code $PROGRAM_STATUS: $(cat "$E2E_TMP/program.log")"
opened=$(wait_for_opened 1)
[ "$opened" = "$SITE_ADDRESS" ] || e2e_fail "opened '$opened', expected the home page $SITE_ADDRESS"
if grep -q '^GDK_GL=' "$E2E_TMP/opener.env"; then e2e_fail "the desktop's browser inherited GDK_GL"; fi
echo "PASS"
