#!/usr/bin/env bash
# Saves the user owns: the sample site's counting game (it counts its starts
# in a shared object) is played and replayed (count 2) and its saves
# exported through the toolbar's envelope into a zip; a second run on an
# empty data root (count 1) imports the zip and the count goes on from the
# exported one: 3. Then a .sol file written outside the program (the Flash
# plug-in's format, count 5) is imported and the game finds it: it shows 6.
source "$(dirname "$0")/lib.sh"
e2e_init saves_transfer
# The toolbar's file chooser reports a critical of its own under Xvfb when a
# typed path pops up its completion list; criticals are counted at the end
# instead, that one left out.
export G_DEBUG=
start_xvfb
[ -x "${GAMEBOX_PLAYER_DEMO:-}" ] || e2e_fail "GAMEBOX_PLAYER_DEMO is not set"
start_sample_site

id=$(curl -s "$SITE_ADDRESS/top/new.shtml" | iconv -f GBK -t UTF-8 | python3 -c '
import re, sys
page = sys.stdin.read()
ids = re.findall(r"/game/(\d+)\.shtml", page[page.index("class=\"box new\""):])
print(list(dict.fromkeys(ids))[2])')
[ -n "$id" ] || e2e_fail "no counting game on the newest list"
name=$(curl -s "$SITE_ADDRESS/game/$id.shtml" | iconv -f GBK -t UTF-8 |
  sed -n 's/.*<div class="game_desc"><h1>\([^<]*\)<\/h1>.*/\1/p' | head -1)
movie_colour=$(curl -s "$SITE_ADDRESS/flash/x/$id.swf" | movie_background_colour)

left=50 top=50
row="798x1+$((left + 1))+$((top + 23 + 195 * 526 / 400))"
# The envelope picture (third of the toolbar, left 254 at a client width of 798).
envelope() { click_at $((left + 254 + 12)) $((top + 520 + 12)); }
replay() { click_at $((left + 653 + 12)) $((top + 520 + 12)); }
# The saves window: 420 x 250 at the centre of the 1280 x 1024 screen; its
# five buttons 74 x 30 at top 205, from left 10 every 81 pixels.
saves_button() { click_at $((430 + 10 + $1 * 81 + 37)) $((387 + 205 + 15)); }
# The message box (400 x 160, centred): its left button (确定 of two) and
# its middle one (确定 alone).
message_ok() {
  wait_for_window '提示信息' 10 >/dev/null
  if [ "${1:-}" = asked ]; then click_at $((440 + 40 + 40)) $((432 + 123 + 15)); else click_at $((440 + 170 + 40)) $((432 + 123 + 15)); fi
  e2e_wait_until 5 sh -c "! xdotool search --onlyvisible --name '提示信息' >/dev/null 2>&1" || e2e_fail "the message stayed"
}

# Answers an open dialog (the program's visible window that is none of the
# windows given after the path $1): its location entry opened with Ctrl+L
# first, since a typed "/" opens it but may eat the next key.
open_through_dialog() {
  local path=$1
  shift
  local known=" $* " dialog=
  find_dialog() {
    local w
    for w in $(xdotool search --onlyvisible --class gamebox-player-demo 2>/dev/null); do
      [[ "$known" != *" $w "* ]] && { dialog=$w; return 0; }
    done
    return 1
  }
  e2e_wait_until 10 find_dialog || e2e_fail "no open dialog"
  sleep 1
  xdotool windowfocus --sync "$dialog" key ctrl+l
  sleep 0.5
  xdotool type --delay 20 "$path"
  dialog_gone() {
    xwininfo -id "$dialog" 2>/dev/null | grep -q IsViewable || return 0
    xdotool key Return
    sleep 0.5
    return 1
  }
  e2e_wait_until 10 dialog_gone || e2e_fail "the open dialog did not take $path"
}

seen=
count_is() { seen=$(white_runs "$row"); [ "$seen" = "$1" ]; }

# Starts the player on the counting game in a new process; waits for count $1.
start_player() {
  G_MESSAGES_DEBUG=gamebox "$GAMEBOX_PLAYER_DEMO" --site "$SITE_ADDRESS" --game "$id" --name "$name" \
    >"$E2E_TMP/demo-$GAMEBOX_HOME_NAME.log" 2>&1 &
  PROGRAM_PID=$!
  e2e_track "$PROGRAM_PID"
  player=$(wait_for_window "$name - Plenvo游戏盒子" 20)
  game_shown() { [ "$(main_colour "700x400+$((left + 50))+$((top + 50))")" = "$movie_colour" ]; }
  e2e_wait_until 40 game_shown || e2e_fail "the game never showed"
  e2e_wait_until 10 count_is "$1" || e2e_fail "$seen squares shown, not $1"
}

close_player() {
  click_at $((left + 800 - 20)) $((top + 8))
  wait_for_exit 10
  local log=$E2E_TMP/demo-$GAMEBOX_HOME_NAME.log
  [ "$PROGRAM_STATUS" = 0 ] || e2e_fail "the player ended with $PROGRAM_STATUS: $(tail -5 "$log")"
  ! grep -q "storage script failed" "$log" || e2e_fail "$(grep "storage script failed" "$log")"
  local criticals
  criticals=$(grep -- "-CRITICAL" "$log" | grep -v "gtk_widget_event: assertion 'WIDGET_REALIZED_FOR_EVENT" || true)
  [ -z "$criticals" ] || e2e_fail "criticals: $criticals"
}

open_saves() {
  envelope
  saves=$(wait_for_window '游戏存档' 10)
}

# The first run: count 1, then 2 after a replay; exported into a zip.
GAMEBOX_HOME_NAME=first
start_player 1
replay
e2e_wait_until 30 count_is 2 || e2e_fail "the replay shows $seen squares, not 2"
open_saves
saves_button 0
save_through_dialog gamebox-player-demo "$E2E_TMP/exported" "$player" "$saves"
message_ok
zip=$E2E_TMP/exported.zip
[ -s "$zip" ] || e2e_fail "no export at $zip: $(ls "$E2E_TMP")"
python3 - "$zip" "$id" <<'PY' || e2e_fail "the export does not hold the count"
import struct, sys, zipfile
names = zipfile.ZipFile(sys.argv[1]).namelist()
wanted = [n for n in names if n.endswith("/%s.swf/starts.sol" % sys.argv[2])]
assert len(names) == 1 and wanted, names
data = zipfile.ZipFile(sys.argv[1]).read(wanted[0])
assert data[:2] == b"\x00\xbf" and data[6:10] == b"TCSO", data[:16]
at = data.index(b"\x00\x01n\x00") + 4
assert struct.unpack(">d", data[at:at + 8])[0] == 2, data
PY
close_player

# A fresh data root: the game starts at 1; the import makes it go on at 3.
export GAMEBOX_HOME=$E2E_TMP/second-home
mkdir -p "$GAMEBOX_HOME"
GAMEBOX_HOME_NAME=second
start_player 1
open_saves
saves_button 1
open_through_dialog "$zip" "$player" "$saves"
message_ok asked
e2e_wait_until 30 count_is 3 || e2e_fail "after the import the game shows $seen squares, not 3"
message_ok

# A save written outside the program: the plug-in's AMF0 file with n = 5.
mkdir -p "$E2E_TMP/outside"
python3 - "$E2E_TMP/outside/starts.sol" <<'PY'
import struct, sys
body = b"TCSO" + bytes([0, 4, 0, 0, 0, 0]) + struct.pack(">H", 6) + b"starts" + struct.pack(">I", 0)
body += struct.pack(">H", 1) + b"n" + b"\x00" + struct.pack(">d", 5) + b"\x00"
open(sys.argv[1], "wb").write(b"\x00\xbf" + struct.pack(">I", len(body)) + body)
PY
saves_button 1
open_through_dialog "$E2E_TMP/outside/starts.sol" "$player" "$saves"
message_ok asked
e2e_wait_until 30 count_is 6 || e2e_fail "after the outside save the game shows $seen squares, not 6"
message_ok
screenshot saves-transfer
close_player
echo "PASS: saves_transfer"
