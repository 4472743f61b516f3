#!/usr/bin/env bash
# The Flash games' pictures drawn right: the sample site's filter movie (a
# magenta square under a colour-matrix filter that swaps red and green, a
# white square with a red glow) played in the player with the default
# renderer shows the square green and the glow red; with
# GAMEBOX_RENDERER=canvas the same movie still plays (stage and squares), its
# filters left out; and where the GL offers no WebGL 2, Ruffle falls back to
# a renderer that starts instead of showing nothing. A movie started in the
# prepared game view (whose blank movie is drawn on canvas) is drawn by the
# default renderer all the same. On a software GL the wrapper asks Ruffle for
# a cheaper quality (src/platform/flash_renderer.h): the movie shows the same
# colours and filters there, its smoothed bitmap still smoothed, and its
# picture differs from Ruffle's default quality (high) only along edges.
source "$(dirname "$0")/lib.sh"
e2e_init renderer
start_xvfb
[ -x "${GAMEBOX_PLAYER_DEMO:-}" ] || e2e_fail "GAMEBOX_PLAYER_DEMO is not set"
[ -x "${WAIT_FOR_COLOURS:-}" ] || e2e_fail "WAIT_FOR_COLOURS is not set"
start_sample_site
id=$(curl -s "$SITE_ADDRESS/top/new.shtml" | grep -ao '/game/[0-9]*\.shtml' | head -1 | tr -dc 0-9)
[ -n "$id" ] || e2e_fail "no game on the sample site's newest page"

# The player window stands at (50, 50), its game browser at (1, 23) in it,
# 798 x 491; the 550 x 400 stage shows scaled by 491/400 and centred, so a
# stage pixel (x, y) is on screen at (112.5 + 1.2275 x, 73 + 1.2275 y).
matrix_square="278 318"  # the colour-matrix square's centre (135, 200)
white_square="604 318"   # the glowing square's centre (400, 200)
glow="671 318"           # 5 stage pixels right of the glowing square
stage="763 134"          # the navy stage (530, 50)

# Plays the movie until every "X Y RRGGBB" given shows, or fails with what
# the screen showed; $DEMO_OPTIONS go to the player.
plays_showing() {
  local what=$1
  shift
  local log=$E2E_TMP/demo-$what.log
  "$GAMEBOX_PLAYER_DEMO" --site "$SITE_ADDRESS" --game "$id" --name "$what" \
    --address "$SITE_ADDRESS/check/filters.swf" --ad-seconds 0 ${DEMO_OPTIONS:-} >"$log" 2>&1 &
  PROGRAM_PID=$!
  e2e_track "$PROGRAM_PID"
  "$WAIT_FOR_COLOURS" 40000 "$@" || e2e_fail "$what: the filter movie never showed $* ($(cat "$log"))"
  screenshot "renderer-$what"
  kill "$PROGRAM_PID"
  wait "$PROGRAM_PID" 2>/dev/null || true
}

plays_showing webgl $matrix_square 00FF00 $white_square FFFFFF $glow FF0000 $stage 000080
DEMO_OPTIONS="--prepare-ms 4000" plays_showing webgl-prepared $matrix_square 00FF00 $white_square FFFFFF $glow FF0000 \
  $stage 000080
GAMEBOX_RENDERER=canvas plays_showing canvas $matrix_square FF00FF $white_square FFFFFF $glow 000080 $stage 000080
# A GL that offers no WebGL 2 (OpenGL ES 2 at most): Ruffle's WebGL 2 renderer
# cannot start, and the movie plays on a renderer without filters.
MESA_GLES_VERSION_OVERRIDE=2.0 MESA_GL_VERSION_OVERRIDE=2.1 \
  plays_showing no-webgl2 $matrix_square FF00FF $white_square FFFFFF $stage 000080

# The quality asked for on a software GL, and never for canvas.
wrapper_quality() {
  "$GAMEBOX_PLAYER_DEMO" --print-wrapper "$SITE_ADDRESS/check/filters.swf" | grep -o 'quality:"[a-z]*"' | cut -d'"' -f2
}
level=$(LIBGL_ALWAYS_SOFTWARE=1 wrapper_quality)
[ -n "$level" ] || e2e_fail "the wrapper asks for no quality on a software GL"
[ -z "$(LIBGL_ALWAYS_SOFTWARE=1 GAMEBOX_RENDERER=canvas wrapper_quality)" ] || e2e_fail "canvas asks for a quality"
[ "$(LIBGL_ALWAYS_SOFTWARE=1 GAMEBOX_FLASH_QUALITY=high wrapper_quality)" = high ] ||
  e2e_fail "GAMEBOX_FLASH_QUALITY=high is not what the wrapper asks for"
LIBGL_ALWAYS_SOFTWARE=1 plays_showing "software-$level" $matrix_square 00FF00 $white_square FFFFFF $glow FF0000 \
  $stage 000080
LIBGL_ALWAYS_SOFTWARE=1 GAMEBOX_FLASH_QUALITY=high plays_showing software-high $matrix_square 00FF00 \
  $white_square FFFFFF $glow FF0000 $stage 000080
# The game area (798 x 491 at (51, 73)): pixels more than 10 % apart, at most
# 2000 of them. The squares' outlines made about 550 here, while the bitmap
# drawn unsmoothed made about 6300.
shots=${GB_ARTEFACTS:-$E2E_TMP}
for what in "software-$level" software-high; do
  convert "$shots/renderer-$what.png" -crop 798x491+51+73 +repage "$E2E_TMP/area-$what.png"
done
differing=$(compare -metric AE -fuzz 10% "$E2E_TMP/area-software-$level.png" "$E2E_TMP/area-software-high.png" \
  null: 2>&1 || true)
[[ "$differing" =~ ^[0-9]+$ ]] || e2e_fail "the pictures could not be compared: $differing"
((differing <= 2000)) || e2e_fail "at quality $level $differing pixels differ from high's picture"
echo "quality $level on a software GL: $differing pixels differ from high's picture"
echo "PASS: renderer"
