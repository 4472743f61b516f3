#!/usr/bin/env bash
# Chinese text in a device font is drawn with the system's Chinese fonts: a
# movie with one row of four Chinese characters per font name (宋体, 黑体,
# 微软雅黑, _sans, _serif, _typewriter; tools/sample-site/check_movies.h),
# none of them embedded. Each row must show four characters where the row's
# field stands: light columns in four groups inside the field's box, none
# past the text's end. Cold and in the prepared view.
source "$(dirname "$0")/lib.sh"
e2e_init device_text
start_xvfb
[ -x "${GAMEBOX_PLAYER_DEMO:-}" ] || e2e_fail "GAMEBOX_PLAYER_DEMO is not set"
start_sample_site
movie=$SITE_ADDRESS/check/device-text.swf
stage=102030
rows=(宋体 黑体 微软雅黑 _sans _serif _typewriter)

# Where each row's characters must stand: the movie's stage (550 x 400) is
# scaled to fit the game area, centred (the stage colour fills the whole
# area). For each row, "WxH+X+Y LEFT RIGHT" on the screen: the row's box and
# the range of columns (relative to it) that its four characters may take,
# and a character's width.
row_boxes() {
  import -window root -depth 8 rgb:- 2>/dev/null | python3 -c '
import sys
width, height = int(sys.argv[1]), int(sys.argv[2])
stage = bytes.fromhex(sys.argv[3])
data = sys.stdin.buffer.read()
xs, ys = [], []
for y in range(0, height, 4):
    row = data[3 * width * y:3 * width * (y + 1)]
    for x in range(0, width, 4):
        if row[3 * x:3 * x + 3] == stage:
            xs.append(x); ys.append(y)
left, right, top, bottom = min(xs), max(xs) + 4, min(ys), max(ys) + 4
scale = min((right - left) / 550, (bottom - top) / 400)
ox = left + ((right - left) - 550 * scale) / 2
oy = top + ((bottom - top) - 400 * scale) / 2
for i in range(6):
    # The field: 36-pixel text from x = 40, y = 20 + 60 i (check_movies.h).
    x0, x1 = int(ox + 30 * scale), int(ox + 260 * scale)
    y0, y1 = int(oy + (20 + 60 * i) * scale), int(oy + (20 + 60 * i + 50) * scale)
    print("%dx%d+%d+%d %d %d %d" % (x1 - x0, y1 - y0, x0, y0, int(10 * scale), int((10 + 4 * 36 + 10) * scale),
                                 int(36 * scale)))
' 1280 1024 "$stage"
}

# "GROUPS FIRST LAST" of the light columns in a box "WxH+X+Y": how many runs
# of columns holding a light pixel (gaps under 4 pixels joined), the first and
# last such column (relative to the box).
light_columns() {
  import -window root -crop "$1" +repage -depth 8 rgb:- 2>/dev/null | python3 -c '
import sys
width = int(sys.argv[1].split("x")[0])
data = sys.stdin.buffer.read()
height = len(data) // (3 * width)
lit = [any(min(data[3 * (y * width + x):3 * (y * width + x) + 3]) >= 160 for y in range(height)) for x in range(width)]
cols = [x for x in range(width) if lit[x]]
groups, last = 0, None
for x in cols:
    if last is None or x - last > 3: groups += 1
    last = x
print(groups, cols[0] if cols else -1, cols[-1] if cols else -1)' "$1"
}

check_rows() {
  local way=$1 i=0 box from to char groups first last failed=
  while read -r box from to char; do
    read -r groups first last <<<"$(light_columns "$box")"
    # Four characters side by side (close strokes may join two of them), from
    # the field's left edge on, no further than four characters reach.
    if ! { [ "$groups" -ge 3 ] && [ "$first" -ge $((from - 3)) ] && [ "$first" -le $((from + char / 3)) ] &&
      [ $((last - first)) -ge $((3 * char)) ] && [ "$last" -le "$to" ]; }; then
      failed+=" ${rows[i]} ($groups groups, columns $first-$last of $box, text from $from to $to)"
    fi
    i=$((i + 1))
  done < <(row_boxes)
  [ "$i" = 6 ] || e2e_fail "$way: the game area was not found"
  [ -z "$failed" ] || e2e_fail "$way: rows without their four characters:$failed"
}

stage_shows() { [ "$(main_colour "$1")" = "$stage" ]; }

for way in cold prepared; do
  log=$E2E_TMP/demo-$way.log
  prepare=()
  [ "$way" = prepared ] && prepare=(--prepare-ms 4000)
  "$GAMEBOX_PLAYER_DEMO" --site "$SITE_ADDRESS" --game 990201 --name "字体" --ad-seconds 0 --address "$movie" \
    "${prepare[@]}" >"$log" 2>&1 &
  PROGRAM_PID=$!
  e2e_track "$PROGRAM_PID"
  window=$(wait_for_window "字体 - Plenvo游戏盒子" 30)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  e2e_wait_until 30 stage_shows "200x100+$((X + 300))+$((Y + 300))" || e2e_fail "$way: the movie never showed"
  sleep 1
  screenshot "device-text-$way"
  check_rows "$way"
  request_close "$window"
  wait_for_exit 10
done
echo "PASS: device text"
