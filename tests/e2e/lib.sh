# Helpers for end-to-end tests of the real program under Xvfb. Source this
# file from a bash test script, then:
#
#   e2e_init my_test             # temp dir $E2E_TMP, cleanup on every exit path
#   start_xvfb                   # own display, exported as DISPLAY
#   start_window_manager         # optional; exits 77 (skipped) without one
#   start_site                   # vendor site on a free port: $SITE_ADDRESS
#                                # (start_sample_site OPTIONS / start_static_site TEXT
#                                #  / start_hostile_site silent|trickle)
#   start_recorder               # $GAMEBOX_OPENER appends to $OPENED_FILE
#   start_program                # the real gamebox, pid in $PROGRAM_PID
#   id=$(wait_for_window 'Plenvo')
#   click_at 100 200; screenshot main-window
#   request_close "$id"; wait_for_exit 10   # sets $PROGRAM_STATUS
#
# Settings from the environment (given by CTest): GAMEBOX (the program),
# GAMEBOX_SAMPLE_SITE (the sample site executable, optional), GB_CLOSE_REQUEST
# (the close-request helper), GB_ARTEFACTS (where screenshots go).
set -euo pipefail

E2E_PIDS=()
E2E_NAME=e2e
E2E_TMP=

e2e_fail() {
  echo "FAIL: $*" >&2
  # What the screen showed, for whoever reads the failure.
  [ -n "${DISPLAY:-}" ] && screenshot "$E2E_NAME-failure" 2>/dev/null || true
  exit 1
}

e2e_cleanup() {
  local status=$?
  local i
  # Last started first: the program before its site, the display last.
  for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
    kill "${E2E_PIDS[i]}" 2>/dev/null || true
  done
  for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
    wait "${E2E_PIDS[i]}" 2>/dev/null || true
  done
  [ -n "$E2E_TMP" ] && rm -rf "$E2E_TMP"
  exit "$status"
}

e2e_init() {
  E2E_NAME=$1
  E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/gamebox-$E2E_NAME.XXXXXX")
  trap e2e_cleanup EXIT
  trap 'exit 130' INT TERM
  export GAMEBOX_HOME=$E2E_TMP/home
  mkdir -p "$GAMEBOX_HOME"
  # Without buses, as on a bare display; with GB_E2E_BUSES=1, as on a
  # desktop: a session bus and the accessibility bus it starts on demand.
  if [ "${GB_E2E_BUSES:-}" = 1 ]; then
    start_session_bus
  else
    export NO_AT_BRIDGE=1
    unset DBUS_SESSION_BUS_ADDRESS
  fi
}

# A session bus of the test's own, exported as DBUS_SESSION_BUS_ADDRESS, and
# the accessibility bridge let on: the program's first window asks the bus
# for the accessibility bus, which it starts (at-spi2-core). Both go when
# the session bus is stopped at the cleanup. Once per test.
start_session_bus() {
  [ -n "${E2E_SESSION_BUS:-}" ] && return 0
  command -v dbus-daemon >/dev/null || e2e_fail "no dbus-daemon (package dbus-daemon)"
  # The buses' sockets go to the runtime folder, one per test as one per
  # login session (without one they would meet in the shared ~/.cache).
  export XDG_RUNTIME_DIR=$E2E_TMP/runtime
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  local bus
  bus=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1) ||
    e2e_fail "the session bus did not start"
  export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus")
  E2E_SESSION_BUS=$(sed -n 2p <<<"$bus")
  e2e_track "$E2E_SESSION_BUS"
  unset NO_AT_BRIDGE
  # Started once here, so that no client's first call waits out the
  # launcher's start (which a loaded machine makes slow).
  e2e_wait_until 20 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1 || e2e_fail "the accessibility bus did not start"
}

# Remembers a background process for the cleanup.
e2e_track() { E2E_PIDS+=("$1"); }

# Polls a command until it succeeds, every 0.1 s for at most $1 seconds.
e2e_wait_until() {
  local seconds=$1
  shift
  local tries=$((seconds * 10))
  while ((tries-- > 0)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Starts Xvfb on a free display number (it writes the number it took to the
# pipe given with -displayfd) and exports DISPLAY.
start_xvfb() {
  local size=${1:-1280x1024x24}
  local fifo=$E2E_TMP/displayfd
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset 3>"$fifo" 2>"$E2E_TMP/xvfb.log" &
  e2e_track $!
  local number
  read -r -t 10 number <"$fifo" || e2e_fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
  export DISPLAY=:$number
  unset WAYLAND_DISPLAY
  export GDK_BACKEND=x11
}

# Starts a window manager (openbox) and waits until it has taken the screen.
# Without one installed the test is skipped (exit 77).
start_window_manager() {
  if ! command -v openbox >/dev/null; then
    echo "SKIP: no window manager installed" >&2
    exit 77
  fi
  openbox --sm-disable >"$E2E_TMP/wm.log" 2>&1 &
  e2e_track $!
  e2e_wait_until 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
    e2e_fail "the window manager did not start"
}

# A free TCP port on 127.0.0.1 (the kernel picks it; the caller binds it again
# at once, so a clash is unlikely but not impossible).
free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'
}

# Points the program's host settings at the site just started.
e2e_use_site() {
  SITE_ADDRESS=$1
  export GAMEBOX_VENDOR_SITE=$SITE_ADDRESS GAMEBOX_CATALOGUE_SITE=$SITE_ADDRESS
}

# Starts the sample site on a free port (it picks one for --port 0 and prints
# its address) with the given options, e.g. --version "Ver: 2.0.0". Skips the
# test (exit 77) when the sample site was not built.
start_sample_site() {
  if [ -z "${GAMEBOX_SAMPLE_SITE:-}" ] || [ ! -x "$GAMEBOX_SAMPLE_SITE" ]; then
    echo "SKIP: the sample site was not built" >&2
    exit 77
  fi
  local log=$E2E_TMP/site.log
  "$GAMEBOX_SAMPLE_SITE" --port 0 "$@" >"$log" 2>&1 &
  e2e_track $!
  e2e_wait_until 10 grep -q '^gamebox-sample-site: serving ' "$log" ||
    e2e_fail "the sample site did not start: $(cat "$log")"
  e2e_use_site "$(sed -n 's/^gamebox-sample-site: serving //p' "$log" | head -1)"
}

# Serves as the vendor and catalogue site on a free port a server that takes
# connections and, by its kind $1, never answers ("silent") or answers 200
# and then one byte a second ("trickle").
start_hostile_site() {
  local kind=$1 port
  port=$(free_port)
  python3 - "$kind" "$port" >"$E2E_TMP/$kind.log" 2>&1 <<'PYTHON' &
import socket, sys, threading, time
kind, port = sys.argv[1], int(sys.argv[2])
server = socket.socket()
server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
server.bind(("127.0.0.1", port))
server.listen(64)
def serve(client):
    try:
        client.recv(65536)
        if kind == "trickle":
            client.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 100000\r\n\r\n")
            while True:
                client.sendall(b"x")
                time.sleep(1)
        else:
            time.sleep(3600)
    except OSError:
        pass
while True:
    client, _ = server.accept()
    threading.Thread(target=serve, args=(client,), daemon=True).start()
PYTHON
  e2e_track $!
  e2e_use_site "http://127.0.0.1:$port"
  e2e_wait_until 10 bash -c "exec 3<>/dev/tcp/127.0.0.1/$port" 2>/dev/null ||
    e2e_fail "the $kind site did not start: $(cat "$E2E_TMP/$kind.log")"
}

# Serves $E2E_TMP/site statically on a free port, with GameBox/Up.Txt holding
# the settings text $1 (given in UTF-8, served in GBK).
start_static_site() {
  local port
  port=$(free_port)
  SITE_ROOT=$E2E_TMP/site
  mkdir -p "$SITE_ROOT/GameBox"
  printf '%s' "${1:-}" | iconv -f UTF-8 -t GBK >"$SITE_ROOT/GameBox/Up.Txt"
  python3 -m http.server --bind 127.0.0.1 --directory "$SITE_ROOT" "$port" >"$E2E_TMP/site.log" 2>&1 &
  e2e_track $!
  e2e_use_site "http://127.0.0.1:$port"
  e2e_wait_until 10 bash -c "exec 3<>/dev/tcp/127.0.0.1/$port" 2>/dev/null ||
    e2e_fail "the site did not start: $(cat "$E2E_TMP/site.log")"
}

# The vendor and catalogue site: the sample site when it was built, else a
# static site that only announces the current version.
start_site() {
  if [ -n "${GAMEBOX_SAMPLE_SITE:-}" ] && [ -x "$GAMEBOX_SAMPLE_SITE" ]; then
    start_sample_site
  else
    start_static_site "软件版本=[Ver: 1.0.0]"
  fi
}

# A stand-in for the desktop's browser: appends each address it is given to
# $OPENED_FILE, one a line.
start_recorder() {
  OPENED_FILE=$E2E_TMP/opened.txt
  : >"$OPENED_FILE"
  export GAMEBOX_OPENER=$E2E_TMP/opener
  printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s"\n' "$OPENED_FILE" >"$GAMEBOX_OPENER"
  chmod +x "$GAMEBOX_OPENER"
}

# Waits until the recorder got $1 lines; prints them.
wait_for_opened() {
  local lines=${1:-1}
  e2e_wait_until "${2:-10}" sh -c "[ \$(wc -l <'$OPENED_FILE') -ge $lines ]" || e2e_fail "nothing was opened"
  cat "$OPENED_FILE"
}

start_program() {
  "$GAMEBOX" "$@" >"$E2E_TMP/program.log" 2>&1 &
  PROGRAM_PID=$!
  e2e_track "$PROGRAM_PID"
}

# Commands for the player demo: demo_commands LOG empties its command file
# ($commands, $E2E_TMP/commands: the demo's --commands) for a demo that
# logs to LOG; demo_command CMD... then appends one and waits until the
# demo's log says it carried it out.
demo_commands() {
  DEMO_LOG=$1 DEMO_DONE=0
  commands=$E2E_TMP/commands
  : >"$commands"
}
demo_command() {
  echo "$*;" >>"$commands"
  DEMO_DONE=$((DEMO_DONE + 1))
  e2e_wait_until 10 grep -q "^done $DEMO_DONE " "$DEMO_LOG" || e2e_fail "command $* was not carried out"
}

# How many plays of game $1 the history file counts (empty: none, or no file).
history_plays() {
  iconv -f GBK -t UTF-8 "$GAMEBOX_HOME/Data/Recently.Q-MDB" 2>/dev/null | sed -n "/^\[$1\]/,/^\[/p" |
    sed -n 's/^次数=//p' | tr -d '\r'
}

# Prints the id of the first visible window whose name matches the regular
# expression $1, waiting up to $2 seconds (default 15).
wait_for_window() {
  local pattern=$1 seconds=${2:-15} id
  local tries=$((seconds * 10))
  while ((tries-- > 0)); do
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    if [ -n "${PROGRAM_PID:-}" ] && ! kill -0 "$PROGRAM_PID" 2>/dev/null; then
      e2e_fail "the program ended before showing '$pattern': $(cat "$E2E_TMP/program.log" 2>/dev/null)"
    fi
    sleep 0.1
  done
  e2e_fail "no window named '$pattern' within ${seconds}s"
}

# "X Y WIDTH HEIGHT" of a window, in screen coordinates.
window_geometry() {
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y $WIDTH $HEIGHT"
}

window_name() { xdotool getwindowname "$1"; }

click_at() {
  xdotool mousemove --sync "$1" "$2" click 1
}

# Presses a key (an X key name such as Return) in the window with id $1.
key_in_window() {
  xdotool windowfocus --sync "$1" key --clearmodifiers "$2"
}

# Saves the whole screen as $GB_ARTEFACTS/<name>.png.
screenshot() {
  local folder=${GB_ARTEFACTS:-$E2E_TMP}
  mkdir -p "$folder"
  import -window root "$folder/$1.png"
}

# Asks the window to close, as a window manager's close button would.
request_close() { "$GB_CLOSE_REQUEST" "$1"; }

# Waits up to $1 seconds for the program to end; its exit code goes to
# PROGRAM_STATUS. Fails when it keeps running.
wait_for_exit() {
  local seconds=${1:-10}
  e2e_wait_until "$seconds" sh -c "! kill -0 $PROGRAM_PID 2>/dev/null" ||
    e2e_fail "the program did not end within ${seconds}s"
  PROGRAM_STATUS=0
  wait "$PROGRAM_PID" || PROGRAM_STATUS=$?
}

# Reads a SWF movie on stdin and prints its background colour as RRGGBB: the
# SetBackgroundColor tag (code 9) among the tags after the header.
movie_background_colour() {
  python3 -c '
import sys
movie = sys.stdin.buffer.read()
nbits = movie[8] >> 3
at = 8 + (5 + 4 * nbits + 7) // 8 + 4
while at + 2 <= len(movie):
    header = movie[at] | movie[at + 1] << 8
    code, length = header >> 6, header & 0x3F
    at += 2
    if length == 0x3F:
        length = int.from_bytes(movie[at:at + 4], "little")
        at += 4
    if code == 9:
        print("%02X%02X%02X" % tuple(movie[at:at + 3]))
        break
    at += length'
}

# The most common colour of a screen area "WxH+X+Y", as RRGGBB.
main_colour() {
  import -window root -crop "$1" +repage -depth 8 -format %c histogram:info:- 2>/dev/null |
    sort -rn | head -1 | grep -o '#[0-9A-F]\{6\}' | head -1 | tr -d '#'
}

# How many white runs of at least 10 pixels cross the screen row "Wx1+X+Y":
# the squares a counting movie shows along it.
white_runs() {
  import -window root -crop "$1" +repage -depth 8 rgb:- 2>/dev/null | python3 -c '
import sys
line = sys.stdin.buffer.read()
runs = length = 0
for i in range(0, len(line) - 2, 3):
    white = min(line[i:i + 3]) >= 240
    length = length + 1 if white else 0
    runs += length == 10
print(runs)'
}

# True when a screen area "WxH+X+Y" holds text: any pixel at least as dark
# as #999999, whatever the font's smoothing.
has_text() {
  local lowest
  lowest=$(import -window root -crop "$1" +repage -depth 8 -format %c histogram:info:- |
    grep -o '#[0-9A-F]\{6\}' | sort -u | head -1)
  [[ "$lowest" < "#9A" ]]
}

# Waits until the help page stands in place of the game: its background
# (#ECEFEF) fills the game area "WxH+X+Y" ($3) and its first line stands at
# the top left of the player whose client area begins at $1, $2.
help_page_shows() {  # help area, game area
  local area
  area=$(main_colour "$2")
  HELP_SEEN="game area $area"
  [ "$area" = ECEFEF ] && has_text "$1"
}
wait_for_help_page() {  # left, top, game area
  HELP_SEEN=
  e2e_wait_until 30 help_page_shows "300x40+$(($1 + 10))+$(($2 + 30))" "$3" ||
    e2e_fail "the help page did not replace the game ($HELP_SEEN)"
}

# Answers a save dialog: the visible window of class $1 that is none of the
# windows given after the path $2. Types the path and presses Return until
# the dialog goes (the first Return may only close the name's completion list).
save_through_dialog() {
  local class=$1 path=$2
  shift 2
  local known=" $* " dialog=
  find_dialog() {
    local w
    for w in $(xdotool search --onlyvisible --class "$class" 2>/dev/null); do
      [[ "$known" != *" $w "* ]] && { dialog=$w; return 0; }
    done
    return 1
  }
  e2e_wait_until 10 find_dialog || e2e_fail "no save dialog"
  sleep 1  # it answers once its folder has loaded
  xdotool windowfocus --sync "$dialog" type --delay 20 "$path"
  dialog_gone() {
    xwininfo -id "$dialog" 2>/dev/null | grep -q IsViewable || return 0
    xdotool key Return
    sleep 0.5
    return 1
  }
  e2e_wait_until 10 dialog_gone || e2e_fail "the save dialog did not take the name"
}

# Starts a sound server of the test's own (PulseAudio, no daemon of the
# user's) whose only output is a null sink, and records that sink's monitor
# into $SOUND_FILE (16-bit mono at 44,100 Hz). Programs started after it play
# there (PULSE_SERVER). Skips the test (exit 77) without the server.
start_sound_server() {
  if ! command -v pulseaudio >/dev/null || ! command -v parecord >/dev/null; then
    echo "SKIP: no sound server installed" >&2
    exit 77
  fi
  local runtime=$E2E_TMP/pulse
  mkdir -p "$runtime"
  chmod 700 "$runtime"
  export PULSE_RUNTIME_PATH=$runtime PULSE_STATE_PATH=$runtime PULSE_SERVER=unix:$runtime/socket
  unset PULSE_COOKIE
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no --log-target=stderr \
    --load="module-native-protocol-unix socket=$runtime/socket auth-anonymous=1" \
    --load="module-null-sink sink_name=gamebox_test rate=44100" \
    --load="module-always-sink" >"$E2E_TMP/pulse.log" 2>&1 &
  e2e_track $!
  e2e_wait_until 10 pactl info >/dev/null 2>&1 || e2e_fail "the sound server did not start: $(cat "$E2E_TMP/pulse.log")"
  pactl set-default-sink gamebox_test
  SOUND_FILE=$E2E_TMP/sound.raw
  parecord --device=gamebox_test.monitor --raw --format=s16le --rate=44100 --channels=1 --latency-msec=50 \
    "$SOUND_FILE" 2>"$E2E_TMP/parecord.log" &
  e2e_track $!
  e2e_wait_until 10 test -s "$SOUND_FILE" || e2e_fail "nothing is recorded: $(cat "$E2E_TMP/parecord.log")"
}

# The loudness (RMS, of 32767) of the newest $1 seconds (default 0.3) recorded.
sound_level() {
  python3 - "$SOUND_FILE" "${1:-0.3}" <<'PY'
import math, os, struct, sys
path, seconds = sys.argv[1], float(sys.argv[2])
size = os.path.getsize(path) // 2 * 2
count = min(size // 2, int(44100 * seconds))
with open(path, "rb") as f:
    f.seek(size - 2 * count)
    samples = struct.unpack("<%dh" % count, f.read(2 * count))
print(int(math.sqrt(sum(s * s for s in samples) / max(1, len(samples)))))
PY
}
# Something is heard now / nothing is.
sound_heard() { [ "$(sound_level)" -ge 1000 ]; }
sound_silent() { [ "$(sound_level)" -lt 100 ]; }

# Starts an installed (or unpacked) program $1 from an unrelated folder with
# GAMEBOX_HOME unset and the XDG folders and $HOME inside $E2E_TMP, the way
# the menu starts it, and checks what an installed program must do: it shows
# its main window, keeps its files under $XDG_DATA_HOME/plenvo-gamebox,
# loads the browser engine $2 (the one installed beside it, not the build's)
# to prepare its game view, and ends with exit code 0 on a close request,
# leaving nothing in the current folder, in $HOME or beside its data root.
# With a menu entry $3, its window's class is the one the entry's
# StartupWMClass names (what ties the window to the entry in a dock).
# Starts Xvfb, the sample site and the recorder itself.
check_installed_start_up() {
  local program=$1 engine=$2 entry=${3:-}
  unset GAMEBOX_HOME
  # GTK's own caches and settings go to their XDG folders, so $HOME stays
  # empty unless the program itself writes there.
  export XDG_DATA_HOME=$E2E_TMP/xdg/data XDG_CACHE_HOME=$E2E_TMP/xdg/cache XDG_CONFIG_HOME=$E2E_TMP/xdg/config
  export XDG_STATE_HOME=$E2E_TMP/xdg/state HOME=$E2E_TMP/user-home
  mkdir -p "$HOME" "$E2E_TMP/elsewhere"
  start_xvfb
  start_sample_site
  start_recorder
  GAMEBOX=$program
  local here=$PWD
  cd "$E2E_TMP/elsewhere"
  start_program
  cd "$here"

  local id
  id=$(wait_for_window 'Plenvo' 30)
  if [ -n "$entry" ]; then
    local class wanted
    class=$(xprop -id "$id" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
    wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
    [ -n "$class" ] && [ "$class" = "$wanted" ] ||
      e2e_fail "the window's class is '$class', the menu entry's StartupWMClass '$wanted'"
  fi
  # The newest page writes its listing cache as it loads: the data root is
  # the XDG one.
  local data=$XDG_DATA_HOME/plenvo-gamebox
  e2e_wait_until 30 test -s "$data/Temp/Data/New-Game.Q-MDB" ||
    e2e_fail "no newest cache under $data: $(find "$E2E_TMP" -name '*.Q-MDB' | head -3)"
  # With the newest tiles in, the game view is prepared, which loads the engine.
  e2e_wait_until 20 grep -qF "$engine" "/proc/$PROGRAM_PID/maps" ||
    e2e_fail "the engine $engine was not loaded: $(grep -F libgamebox-web "/proc/$PROGRAM_PID/maps" | head -1)"

  request_close "$id"
  wait_for_exit 15
  [ "$PROGRAM_STATUS" -eq 0 ] || e2e_fail "exit code $PROGRAM_STATUS: $(cat "$E2E_TMP/program.log")"

  # The data folder holds the program's own folder and nothing beside it.
  local others
  others=$(ls -A "$XDG_DATA_HOME" 2>/dev/null | grep -vx plenvo-gamebox || true)
  [ -z "$others" ] || e2e_fail "beside $data in \$XDG_DATA_HOME: $others"
  [ -z "$(ls -A "$E2E_TMP/elsewhere")" ] || e2e_fail "files in the current folder: $(ls -A "$E2E_TMP/elsewhere")"
  # Without a session bus in reach, the bus library's autolaunch starts one
  # for the display and notes it under ~/.dbus/session-bus/: the bus's file,
  # not the program's.
  local home_files
  home_files=$(cd "$HOME" && find . -mindepth 1 ! -path ./.dbus ! -path ./.dbus/session-bus ! -path './.dbus/session-bus/*')
  [ -z "$home_files" ] || e2e_fail "files in \$HOME: $home_files"
}
