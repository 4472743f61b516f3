#!/bin/sh
# Makes the built-in pictures of assets/ with ImageMagick: the title banner,
# the title-bar buttons, the button faces, the tab frames and icons, the
# player's toolbar pictures and the key picture sheet of the help pages.
#
# The pictures are committed; the build only embeds them and never runs this.
# Re-run it after changing a picture here:   sh assets/make_artwork.sh
# or only some of them:                       sh assets/make_artwork.sh desktop_icon
#
# Every picture is drawn at four times its size and averaged down, which gives
# clean antialiased edges. Coordinates below are in final pixels (the drawing
# is scaled by 4). Palette: a light sky-blue banner, blue for hover states,
# red for close, soft greys for buttons and green for the keys.
set -eu
cd "$(dirname "$0")"

S=4
FONT=DejaVu-Sans-Bold
PNG_OUT="-filter Box -strip -depth 8 -define png:color-type=6"

calc() { awk "BEGIN { printf \"%g\", $* }"; }

# g MVG: a drawing group whose colours and opacities stay inside it (an
# opacity set earlier would otherwise tint a later "none").
g() { echo "push graphic-context $* pop graphic-context"; }

# png NAME W H MVG: the drawing on a transparent canvas.
png() {
  name=$1 w=$2 h=$3
  shift 3
  convert -size $((w * S))x$((h * S)) xc:none -draw "scale $S,$S $*" $PNG_OUT -resize "${w}x${h}!" "$name"
}

# gradient_png NAME W H TOP BOTTOM SHAPE OVERLAY: a vertical gradient cut to
# SHAPE (an MVG shape filled white), with OVERLAY drawn on top.
gradient_png() {
  name=$1 w=$2 h=$3 top=$4 bottom=$5 shape=$6 overlay=$7
  convert -size $((w * S))x$((h * S)) gradient:"$top-$bottom" \
    \( -size $((w * S))x$((h * S)) xc:black -fill white -draw "scale $S,$S $shape" \) \
    -alpha off -compose CopyOpacity -composite -compose Over \
    -draw "scale $S,$S $overlay" $PNG_OUT -resize "${w}x${h}!" "$name"
}

# ---------------------------------------------------------------------------
# Title banner, 500 x 75: light on the left where the caption and the tabs
# stand, deeper blue on the right under the white title-button glyphs.
banner() {
  convert -size 2000x300 -define gradient:angle=75 gradient:'#c2e0f8-#3a80c9' \
    -draw "scale $S,$S
      $(g "fill white fill-opacity 0.28 ellipse 70,8 150,42 0,360")
      $(g "fill white fill-opacity 0.20 path 'M 0,56 C 110,40 250,80 500,50 L 500,75 L 0,75 Z'")
      $(g "fill '#1d5fa6' fill-opacity 0.14 path 'M 0,66 C 140,58 300,84 500,62 L 500,75 L 0,75 Z'")
      $(g "fill white fill-opacity 0.16 circle 372,30 372,48")
      $(g "fill white fill-opacity 0.10 circle 418,52 418,76")
      $(g "fill white fill-opacity 0.18 circle 455,22 455,31")
      $(g "fill white fill-opacity 0.12 circle 332,58 332,67")
      $(g "fill white fill-opacity 0.22 circle 300,24 300,28")
      $(g "fill white fill-opacity 0.25 circle 345,12 345,14.5")
      $(g "fill none stroke white stroke-opacity 0.30 stroke-width 1 circle 398,16 398,23")
      $(g "fill none stroke white stroke-opacity 0.22 stroke-width 1 circle 480,44 480,56")
      $(g "fill white fill-opacity 0.7 stroke none
           path 'M 430,40 L 431.5,44.5 L 436,46 L 431.5,47.5 L 430,52 L 428.5,47.5 L 424,46 L 428.5,44.5 Z'
           path 'M 385,52 L 386,55 L 389,56 L 386,57 L 385,60 L 384,57 L 381,56 L 384,55 Z'
           path 'M 470,10 L 471,13 L 474,14 L 471,15 L 470,18 L 469,15 L 466,14 L 469,13 Z'")
      $(g "fill none stroke white stroke-opacity 0.55 stroke-width 1 line 0,0.5 500,0.5")
      $(g "fill none stroke '#12406f' stroke-opacity 0.18 stroke-width 1 line 0,74.5 500,74.5")" \
    -filter Box -resize 500x75! -strip -quality 92 -sampling-factor 1x1 title_banner.jpg
}

# ---------------------------------------------------------------------------
# Title-bar buttons: a white glyph (with a soft shadow so it reads on light
# banners too) over a transparent, blue or darker blue face; close uses reds.
title_button() {
  name=$1 w=$2 face=$3 glyph=$4
  case $face in
    none) back="" ;;
    *) back="$(g "fill '$face' stroke none roundrectangle 0,-4 $(calc "$w - 0.01"),19.99 3,3")
              $(g "fill white fill-opacity 0.14 stroke none rectangle 0,0 $w,8")" ;;
  esac
  shadow=$(g "translate 0.8,0.8 stroke '#0b3157' stroke-opacity 0.35 $glyph")
  png "$name" "$w" 20 "$back $shadow $(g "stroke white $glyph")"
}

MINIMIZE="fill none stroke-width 1.8 stroke-linecap round line 9.5,13.5 18.5,13.5"
MAXIMIZE="fill none stroke-width 1.3 rectangle 9.5,5.5 18.5,14.5 stroke-width 1.6 line 9.5,6.2 18.5,6.2"
RESTORE="fill none stroke-width 1.3 polyline 11.5,7.5 11.5,4.5 19.5,4.5 19.5,12.5 16.5,12.5
         rectangle 8.5,7.5 16.5,15.5 stroke-width 1.6 line 8.5,8.2 16.5,8.2"
CLOSE="fill none stroke-width 1.8 stroke-linecap round line 15,5.5 24,14.5 line 24,5.5 15,14.5"

title_buttons() {
  for kind in minimize maximize restore; do
    case $kind in
      minimize) glyph=$MINIMIZE ;;
      maximize) glyph=$MAXIMIZE ;;
      restore) glyph=$RESTORE ;;
    esac
    title_button "title_${kind}_normal.png" 28 none "$glyph"
    title_button "title_${kind}_hover.png" 28 '#3d8ee8' "$glyph"
    title_button "title_${kind}_pressed.png" 28 '#2363b4' "$glyph"
  done
  title_button title_close_normal.png 39 none "$CLOSE"
  title_button title_close_hover.png 39 '#e5484d' "$CLOSE"
  title_button title_close_pressed.png 39 '#ad2328' "$CLOSE"
}

# ---------------------------------------------------------------------------
# Button faces, 79 x 30, rounded.
BUTTON_SHAPE="roundrectangle 0.5,0.5 78.5,29.5 4,4"
button_faces() {
  gradient_png button_normal.png 79 30 '#fafafa' '#dedede' "$BUTTON_SHAPE" \
    "fill none stroke '#b4b4b4' stroke-width 1 $BUTTON_SHAPE
     stroke white stroke-opacity 0.9 line 4,1.6 75,1.6"
  gradient_png button_hover.png 79 30 '#ffffff' '#eef3f8' "$BUTTON_SHAPE" \
    "fill none stroke '#9dbfe2' stroke-width 1 $BUTTON_SHAPE
     stroke white line 4,1.6 75,1.6"
  gradient_png button_pressed.png 79 30 '#a4a4a4' '#c2c2c2' "$BUTTON_SHAPE" \
    "fill none stroke '#878787' stroke-width 1 $BUTTON_SHAPE
     stroke '#8e8e8e' stroke-opacity 0.8 line 4,1.6 75,1.6"
}

# ---------------------------------------------------------------------------
# Tab frames, 61 x 61: a thin rounded border, nearly transparent inside.
FRAME="roundrectangle 1.5,1.5 59.5,59.5 6,6"
tab_frames() {
  png tab_frame_selected.png 61 61 \
    "$(g "fill white fill-opacity 0.22 stroke '#174a80' stroke-opacity 0.25 stroke-width 1
          roundrectangle 0.8,0.8 60.2,60.2 6.5,6.5")
     $(g "fill none stroke white stroke-width 1.5 $FRAME")"
  png tab_frame_hover.png 61 61 \
    "fill '#2f7fd6' fill-opacity 0.10 stroke '#2f7fd6' stroke-width 1.3 $FRAME"
}

# ---------------------------------------------------------------------------
# Tab icons, 32 x 32.
star_points() {  # star_points CX CY OUTER INNER POINTS
  awk -v cx="$1" -v cy="$2" -v ro="$3" -v ri="$4" -v n="$5" 'BEGIN {
    pi = atan2(0, -1)
    for (i = 0; i < 2 * n; i++) {
      r = (i % 2) ? ri : ro; a = -pi / 2 + i * pi / n
      printf "%.2f,%.2f ", cx + r * cos(a), cy + r * sin(a)
    }
  }'
}

tab_icons() {
  convert -size 128x128 xc:none -draw "scale $S,$S
      $(g "fill '#b8321c' fill-opacity 0.35 polygon $(star_points 16.6 16.8 15.3 13 14)")
      $(g "fill '#ff6a3d' polygon $(star_points 16 16 15.3 13 14)")
      $(g "fill '#ff8a55' circle 16,16 16,27.5")
      $(g "fill none stroke white stroke-opacity 0.7 stroke-width 0.8 circle 16,16 16,27")" \
    -font $FONT -pointsize $((9 * S)) -fill white -gravity center -annotate +0+$((1 * S)) 'new' \
    $PNG_OUT -resize 32x32! tab_icon_newest.png

  png tab_icon_hot.png 32 32 \
    "$(g "fill '#3a6ea5' fill-opacity 0.25 roundrectangle 2,28 30,30.5 1,1")
     fill '#a9bccf' roundrectangle 3,14 10.5,28.5 1.5,1.5
     fill '#f5b400' roundrectangle 12.3,6 19.7,28.5 1.5,1.5
     fill '#e07b39' roundrectangle 21.5,18 29,28.5 1.5,1.5
     $(g "fill white fill-opacity 0.35 rectangle 4.2,15.5 5.6,27 rectangle 13.5,7.5 14.9,27 rectangle 22.7,19.5 24.1,27")
     fill '#ff9f1c' polygon $(star_points 16 3.2 3.2 1.3 5)"

  png tab_icon_all_games.png 32 32 \
    "fill '#2d3748' circle 8.5,21 8.5,27.5 circle 23.5,21 23.5,27.5 roundrectangle 2.5,9 29.5,23 7,7
     fill '#4a5568' roundrectangle 3.5,10 28.5,19 6,6
     fill '#e2e8f0' rectangle 6.3,13.8 11.7,16.2 rectangle 7.8,12.3 10.2,17.7
     fill '#f56565' circle 23,12.8 23,14.2 fill '#48bb78' circle 25.7,15.5 25.7,16.9
     fill '#4299e1' circle 20.3,15.5 20.3,16.9 fill '#ecc94b' circle 23,18.2 23,19.6
     fill '#a0aec0' roundrectangle 14,13.6 15.6,14.6 0.5,0.5 roundrectangle 16.4,13.6 18,14.6 0.5,0.5"

  png tab_icon_history.png 32 32 \
    "fill '#2d3440' roundrectangle 3.5,13 28.5,28.5 2,2
     fill white rectangle 3.5,13 28.5,17
     fill '#2d3440' polygon 7,13 11,13 9,17 5,17 polygon 15,13 19,13 17,17 13,17 polygon 23,13 27,13 25,17 21,17
     fill '#5a6577' rectangle 6,20 26,21 rectangle 6,23.5 20,24.5
     push graphic-context translate 3.5,12 rotate -16
       fill white rectangle 0,-4.5 25,0
       fill '#2d3440' polygon 2,-4.5 6,-4.5 4,0 0,0 polygon 10,-4.5 14,-4.5 12,0 8,0 polygon 18,-4.5 22,-4.5 20,0 16,0
       fill none stroke '#2d3440' stroke-width 0.8 rectangle 0,-4.5 25,0
     pop graphic-context
     fill '#c53030' circle 4.2,12.4 4.2,13.8"

  png tab_icon_favourites.png 32 32 \
    "fill '#d98c0b' path 'M 3,8.5 Q 3,6.5 5,6.5 L 11.5,6.5 L 14,9.5 L 27,9.5 Q 29,9.5 29,11.5 L 29,26 L 3,26 Z'
     fill '#fff3d6' rectangle 5.5,11 26.5,20
     fill '#ffc53d' path 'M 2.5,14.5 Q 2.5,13 4,13 L 28,13 Q 29.5,13 29.4,14.5 L 28.6,26.5 Q 28.5,28 27,28 L 5,28 Q 3.5,28 3.4,26.5 Z'
     $(g "fill white fill-opacity 0.35 rectangle 4,14.3 28,15.3")"

  tab_icon_search
}

# The search tab's magnifier: a pale blue lens in a dark blue rim, a wooden
# handle to the lower right and a soft shadow under it.
tab_icon_search() {
  png tab_icon_search.png 32 32 \
    "$(g "fill '#3a6ea5' fill-opacity 0.25 stroke none ellipse 17,29.5 12,1.6 0,360")
     $(g "fill none stroke '#5a3a1e' stroke-width 5.2 stroke-linecap round line 19.5,19.5 27.5,27.5")
     $(g "fill none stroke '#b07a3e' stroke-width 3 stroke-linecap round line 20,20 27,27")
     $(g "fill '#cfeaff' stroke '#2d5f93' stroke-width 3 circle 13,13 13,23.5")
     $(g "fill none stroke white stroke-opacity 0.85 stroke-width 1.6 stroke-linecap round
          path 'M 7.6,12.2 A 5.5,5.5 0 0,1 12.2,7.6'")"
}

# ---------------------------------------------------------------------------
# Toolbar pictures of the player, 25 x 25.
HEART="path 'M 12.5,21.5 C 4,15.5 1.8,11 3.6,7.2 C 5.5,3.4 10.4,3.6 12.5,7.4 C 14.6,3.6 19.5,3.4 21.4,7.2 C 23.2,11 21,15.5 12.5,21.5 Z'"
toolbar() {
  png tool_heart.png 25 25 \
    "$(g "fill '#ff8a2b' stroke '#e46c0b' stroke-width 0.8 $HEART")
     $(g "fill white fill-opacity 0.45 ellipse 7.8,8.6 2,1.3 0,360")"

  png tool_penguin.png 25 25 \
    "fill '#f59e0b' ellipse 9.2,22.6 3,1.3 0,360 ellipse 15.8,22.6 3,1.3 0,360
     fill '#1f2933' ellipse 12.5,13.2 7.2,9.4 0,360
     ellipse 5.6,15 1.8,4.8 0,360 ellipse 19.4,15 1.8,4.8 0,360
     fill white ellipse 12.5,15.2 4.8,6.6 0,360
     circle 10.3,8.4 10.3,10 circle 14.7,8.4 14.7,10
     fill '#1f2933' circle 10.6,8.6 10.6,9.4 circle 14.4,8.6 14.4,9.4
     fill '#f59e0b' ellipse 12.5,11.1 2.3,1.2 0,360"

  png tool_envelope.png 25 25 \
    "$(g "fill '#eaf3fc' stroke '#3b82cc' stroke-width 1.2 roundrectangle 2.6,5.6 22.4,19.4 1.5,1.5")
     $(g "fill none stroke '#3b82cc' stroke-width 1.2 stroke-linejoin round polyline 3.2,6.4 12.5,13.6 21.8,6.4")
     $(g "fill none stroke '#3b82cc' stroke-width 1 stroke-opacity 0.55 line 3.4,18.6 9.6,11.6 line 21.6,18.6 15.4,11.6")"

  png tool_camera.png 25 25 \
    "fill '#4a5568' roundrectangle 8,4.5 15,8.5 1,1 roundrectangle 2.5,7 22.5,20.5 2.5,2.5
     fill '#cfe3f7' stroke white stroke-width 1.4 circle 12.5,13.8 12.5,18.6
     fill '#2b6cb0' stroke none circle 12.5,13.8 12.5,16
     $(g "fill white fill-opacity 0.8 circle 11.6,12.9 11.6,13.6")
     fill '#ffd166' roundrectangle 17.8,8.8 20.6,10.4 0.5,0.5"

  png tool_speech_bubble.png 25 25 \
    "fill '#4aa3f0' roundrectangle 2.5,3.5 22.5,16.5 5,5 polygon 6.5,15.5 5.5,21.8 12.5,16
     fill white circle 8,10 8,11.4 circle 12.5,10 12.5,11.4 circle 17,10 17,11.4"

  png tool_circular_arrow.png 25 25 \
    "fill none stroke '#2fa84f' stroke-width 2.6 stroke-linecap round
     path 'M 18.56,9.5 A 7,7 0 1,1 12.3,6'
     fill '#2fa84f' stroke none polygon 11.6,1.8 17.4,6 11.6,10.2"

  png tool_full_screen.png 25 25 \
    "fill '#d6e6f6' stroke none rectangle 7.5,7.5 17.5,17.5
     fill none stroke '#3f5873' stroke-width 2 stroke-linecap round stroke-linejoin round
     polyline 3.5,9 3.5,3.5 9,3.5 polyline 16,3.5 21.5,3.5 21.5,9
     polyline 21.5,16 21.5,21.5 16,21.5 polyline 9,21.5 3.5,21.5 3.5,16"
}

# ---------------------------------------------------------------------------
# Key picture sheet, 77 x 700: a vertical strip of green key pictures at the
# offsets the help pages' style sheet uses.
KEY_BASE='#4e9a43'
KEY_FACE='#e6f5df'
KEY_EDGE='#7dbb6f'
KEY_INK='#316534'
SHEET=keyboard.tmp.png

key_mvg() {  # key_mvg X Y W H: one key cap
  x=$1 y=$2 w=$3 h=$4
  echo "fill '$KEY_BASE' stroke none roundrectangle $(calc "$x + 0.5"),$(calc "$y + 0.5") $(calc "$x + $w - 0.5"),$(calc "$y + $h - 0.5") 3,3
        fill '$KEY_FACE' stroke '$KEY_EDGE' stroke-width 0.8
        roundrectangle $(calc "$x + 1.5"),$(calc "$y + 1.2") $(calc "$x + $w - 1.5"),$(calc "$y + $h - 3.5") 2.5,2.5"
}

# Arrow heads inside a key box, pointing left, right, up or down.
arrow_mvg() {  # arrow_mvg DIR X Y W H [SCALE]
  cx=$(calc "$2 + $4 / 2") cy=$(calc "$3 + ($5 - 2.3) / 2") k=${6:-1}
  a=$(calc "3.5 * $k") b=$(calc "2.5 * $k") c=$(calc "4 * $k")
  case $1 in
    left) p="$(calc "$cx - $a"),$cy $(calc "$cx + $b"),$(calc "$cy - $c") $(calc "$cx + $b"),$(calc "$cy + $c")" ;;
    right) p="$(calc "$cx + $a"),$cy $(calc "$cx - $b"),$(calc "$cy - $c") $(calc "$cx - $b"),$(calc "$cy + $c")" ;;
    up) p="$cx,$(calc "$cy - $a") $(calc "$cx - $c"),$(calc "$cy + $b") $(calc "$cx + $c"),$(calc "$cy + $b")" ;;
    down) p="$cx,$(calc "$cy + $a") $(calc "$cx - $c"),$(calc "$cy - $b") $(calc "$cx + $c"),$(calc "$cy - $b")" ;;
  esac
  echo "fill '$KEY_INK' stroke none polygon $p"
}

# place NAME Y W H MVG [LABEL]: one picture of the sheet, LABEL centred on it.
place() {
  name=$1 y=$2 w=$3 h=$4 mvg=$5 label=${6:-}
  convert -size $((w * S))x$((h * S)) xc:none -draw "scale $S,$S $mvg" \
    -font $FONT -pointsize $((9 * S)) -fill "$KEY_INK" -gravity center \
    -annotate +0-$((1 * S)) "$label" $PNG_OUT -resize "${w}x${h}!" "piece_$name.png"
  convert "$SHEET" "piece_$name.png" -gravity NorthWest -geometry +0+"$y" -compose Over -composite "$SHEET"
  rm "piece_$name.png"
}

mouse_mvg() {  # mouse_mvg X Y W H BUTTON: BUTTON is left, wheel or none
  x=$1 y=$2 w=$3 h=$4
  r=$(calc "$w / 2") mx=$(calc "$x + $w / 2") split=$(calc "$y + $h * 0.4")
  body="roundrectangle $x,$y $(calc "$x + $w"),$(calc "$y + $h") $r,$r"
  out="fill '$KEY_FACE' stroke '$KEY_BASE' stroke-width 1.3 $body
       line $mx,$y $mx,$split line $x,$split $(calc "$x + $w"),$split"
  case $5 in
    left) out="$out fill '$KEY_BASE' stroke none
               path 'M $mx,$y L $mx,$split L $x,$split L $x,$(calc "$y + $r") A $r,$r 0 0,1 $mx,$y Z'" ;;
    wheel) out="$out fill '$KEY_BASE' stroke none
                roundrectangle $(calc "$mx - 1.6"),$(calc "$y + 3") $(calc "$mx + 1.6"),$(calc "$split - 1.5") 1.5,1.5" ;;
  esac
  echo "$out"
}

key_sheet() {
  convert -size 77x700 xc:none "$SHEET"
  place mouseleft 0 18 28 "$(mouse_mvg 1.5 1 15 25 left)"
  place mousescroll 33 18 28 "$(mouse_mvg 1.5 1 15 25 wheel)"
  place mousemove 68 23 28 "$(mouse_mvg 6 5 11 18 none)
    fill '$KEY_BASE' polygon 11.5,0.5 9,3.5 14,3.5 polygon 11.5,27.5 9,24.5 14,24.5
    polygon 0.5,14 3.5,11.5 3.5,16.5 polygon 22.5,14 19.5,11.5 19.5,16.5"
  place drag 103 23 28 "$(mouse_mvg 1 1 12 19 left)
    $(g "fill none stroke '$KEY_BASE' stroke-width 1.4 stroke-dasharray 2,1.5 path 'M 8,21.5 Q 10,26.5 17.5,25'")
    $(g "fill '$KEY_BASE' stroke none polygon 22.5,24 16.5,21 17,27.5")"
  for entry in alt:136:38:Alt enter:168:47:Enter shift:200:47:Shift ctrl:232:38:Ctrl \
               tab:264:38:Tab end:296:38:End space:328:77:Space; do
    IFS=: read -r name y w label <<EOF
$entry
EOF
    place "$name" "$y" "$w" 28 "$(key_mvg 0 0 "$w" 28)" "$label"
  done
  for entry in left:360 right:392 up:424 down:456; do
    name=${entry%%:*} y=${entry##*:}
    place "$name" "$y" 24 28 "$(key_mvg 0 0 24 28) $(arrow_mvg "$name" 0 0 24 28)"
  done
  place lr 488 49 28 "$(key_mvg 0 0 24 28) $(arrow_mvg left 0 0 24 28) $(key_mvg 25 0 24 28) $(arrow_mvg right 25 0 24 28)"
  place ud 520 49 28 "$(key_mvg 0 0 24 28) $(arrow_mvg up 0 0 24 28) $(key_mvg 25 0 24 28) $(arrow_mvg down 25 0 24 28)"
  place blank 553 24 27 "$(key_mvg 0 0 24 27)"
  cluster_mvg() {  # four small keys: one on top, three below
    echo "$(key_mvg 18 0 16 15) $(key_mvg 0 15 16 15) $(key_mvg 18 15 16 15) $(key_mvg 36 15 16 15)"
  }
  convert -size $((52 * S))x$((30 * S)) xc:none -draw "scale $S,$S $(cluster_mvg)" \
    -font $FONT -pointsize $((7 * S)) -fill "$KEY_INK" \
    -gravity NorthWest -annotate +$((22 * S))+$((1 * S)) W -annotate +$((5 * S))+$((16 * S)) A \
    -annotate +$((23 * S))+$((16 * S)) S -annotate +$((41 * S))+$((16 * S)) D \
    $PNG_OUT -resize 52x30! piece_wasd.png
  convert "$SHEET" piece_wasd.png -gravity NorthWest -geometry +0+588 -compose Over -composite "$SHEET"
  rm piece_wasd.png
  place arrows 628 52 30 "$(cluster_mvg) $(arrow_mvg up 18 0 16 15.5 0.6) $(arrow_mvg left 0 15 16 15.5 0.6)
    $(arrow_mvg down 18 15 16 15.5 0.6) $(arrow_mvg right 36 15 16 15.5 0.6)"
  place full 674 24 26 "fill none stroke '$KEY_BASE' stroke-width 2.2 stroke-linecap round stroke-linejoin round
    polyline 2,8 2,2 8,2 polyline 16,2 22,2 22,8 polyline 22,16 22,22 16,22 polyline 8,22 2,22 2,16
    fill '$KEY_FACE' stroke '$KEY_EDGE' stroke-width 0.8 rectangle 6.5,6.5 17.5,17.5"
  convert "$SHEET" $PNG_OUT keyboard.png
  rm "$SHEET"
}

# ---------------------------------------------------------------------------
# The program's icon for the desktop's menus (desktop/gamebox-SIZE.png, the
# hicolor theme's sizes; installed, not embedded): a white game pad on a
# rounded blue square. Drawn once on a 64-unit grid at 1024 pixels, then
# averaged down to each size.
desktop_icon() {
  big=desktop/gamebox-big.png
  convert -size 1024x1024 gradient:'#6cb6f2-#1d5fa6' \
    \( -size 1024x1024 xc:black -fill white -draw "scale 16,16 roundrectangle 3,3 61,61 13,13" \) \
    -alpha off -compose CopyOpacity -composite -compose Over \
    -draw "scale 16,16
      $(g "fill white fill-opacity 0.18 ellipse 32,10 30,14 0,360")
      $(g "fill '#0e3f78' fill-opacity 0.35 circle 21,43 21,51.5 circle 43,43 43,51.5 roundrectangle 10,25 54,45 10,10")
      fill white circle 21,41.5 21,50 circle 43,41.5 43,50 roundrectangle 10,23 54,43 10,10
      fill '#1d5fa6' rectangle 16.5,30.5 27.5,34.5 rectangle 20,27 24,38
      fill '#f56565' circle 44,29.8 44,32.5
      fill '#ecc94b' circle 44,38.2 44,40.9
      fill '#48bb78' circle 48.2,34 48.2,36.7
      fill '#4299e1' circle 39.8,34 39.8,36.7" \
    $PNG_OUT "$big"
  for size in 16 32 48 64 128 256; do
    convert "$big" -filter Box -resize ${size}x${size}! $PNG_OUT desktop/gamebox-$size.png
  done
  rm "$big"
}

if [ $# -gt 0 ]; then
  for section in "$@"; do "$section"; done
  exit 0
fi

banner
title_buttons
button_faces
tab_frames
tab_icons
toolbar
key_sheet
desktop_icon
