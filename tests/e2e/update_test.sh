#!/usr/bin/env bash
# When the vendor site announces another version, the program says so in the
# system message box (once its main window has shown: the settings text is
# read without holding the window), hands the update page to the desktop's
# browser once the box is dismissed, and ends with exit code 0.
source "$(dirname "$0")/lib.sh"
e2e_init update
start_xvfb
start_sample_site --version "Ver: 2.0.0"
start_recorder
start_program

box=$(wait_for_window '更新提示')
screenshot update-message
key_in_window "$box" Return
wait_for_exit 15
[ "$PROGRAM_STATUS" -eq 0 ] || e2e_fail "exit code $PROGRAM_STATUS: $(cat "$E2E_TMP/program.log")"
opened=$(wait_for_opened 1)
[ "$opened" = "$SITE_ADDRESS/GameBox/Update.Html" ] || e2e_fail "opened '$opened', expected the update page"
echo "PASS"
