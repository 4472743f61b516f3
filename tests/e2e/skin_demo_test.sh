#!/usr/bin/env bash
# The skin engine on the real GTK backend: hovering a button changes its
# pixels, a click fires its routine, dragging the title area moves the window,
# the message box answers, and the title bar's close button closes the window.
# With --wm the same runs under a window manager.
source "$(dirname "$0")/lib.sh"
e2e_init skin-demo
start_xvfb
suffix=
if [ "${1:-}" = --wm ]; then
  start_window_manager
  suffix=-wm
fi
[ -x "${GAMEBOX_SKIN_DEMO:-}" ] || e2e_fail "GAMEBOX_SKIN_DEMO is not set"
log=$E2E_TMP/demo.log
: >"$log"
"$GAMEBOX_SKIN_DEMO" >"$log" 2>&1 &
PROGRAM_PID=$!
e2e_track "$PROGRAM_PID"
e2e_wait_until 10 grep -q '^ready$' "$log" || e2e_fail "the demo did not start: $(cat "$log")"
id=$(wait_for_window 'Skin demo')
geometry_is() { [ "$(window_geometry "$id")" = "$1" ]; }
e2e_wait_until 5 geometry_is "100 100 400 300" || e2e_fail "demo window at $(window_geometry "$id")"

# A checksum of the "Go" button's pixels on the screen (button at 40, 120 in the window).
button_pixels() { import -window root -crop 100x40+140+220 rgb:- | md5sum; }
xdotool mousemove --sync 350 380  # over empty space first
sleep 0.3
normal=$(button_pixels)
xdotool mousemove --sync 190 240
hover_changed() { [ "$(button_pixels)" != "$normal" ]; }
e2e_wait_until 5 hover_changed || e2e_fail "hovering the button left its pixels unchanged"
screenshot skin-demo-hover$suffix

xdotool click 1
e2e_wait_until 5 grep -q '^clicked$' "$log" || e2e_fail "the click routine did not run: $(cat "$log")"

# Drag the title area (empty space at 200, 30 in the window) by (+120, +70).
xdotool mousemove --sync 300 130 mousedown 1
for step in 1 2 3 4 5 6; do xdotool mousemove --sync $((300 + 20 * step)) $((130 + 70 * step / 6)); sleep 0.05; done
# The move loop follows the pointer asynchronously: let it catch up with the
# last motion before the button goes up, as a hand would. A window manager
# under load may fold the last motion into one it already handled; a hand
# never holds perfectly still, so a one-pixel tremor brings it along.
drag_arrived() {
  geometry_is "220 170 400 300" && return 0
  xdotool mousemove --sync 421 201 mousemove --sync 420 200
  return 1
}
e2e_wait_until 5 drag_arrived ||
  e2e_fail "during the drag the window is at $(window_geometry "$id"), expected 220 170 400 300"
xdotool mouseup 1
sleep 0.2
geometry_is "220 170 400 300" ||
  e2e_fail "after the drag the window is at $(window_geometry "$id"), expected 220 170 400 300"

# The message box: centred on the 1280 x 1024 screen, "确定" answers 1.
click_at $((220 + 250)) $((170 + 140))
box=$(wait_for_window '提示信息')
box_at() { [ "$(window_geometry "$box")" = "440 432 400 160" ]; }
e2e_wait_until 5 box_at || e2e_fail "message box at $(window_geometry "$box"), expected 440 432 400 160"
screenshot skin-demo-message-box$suffix
click_at $((440 + 60)) $((432 + 138))
e2e_wait_until 5 grep -q '^answer 1$' "$log" || e2e_fail "the message box did not answer 1: $(cat "$log")"

# The close button sits in the top right corner of the title area.
click_at $((220 + 400 - 20)) $((170 + 8))
wait_for_exit 10
[ "$PROGRAM_STATUS" -eq 0 ] || e2e_fail "exit code $PROGRAM_STATUS: $(cat "$log")"
echo "PASS"
