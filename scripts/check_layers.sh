#!/usr/bin/env bash
# Fails when an include in src/ runs upward or sideways in the folder graph
#   app -> pages -> player -> catalogue -> net -> base
#   pages, player -> skin -> draw -> platform -> base
# or when a GTK, GDK, GLib or WebKit header is included outside src/platform/,
# or a cairo or pango header outside src/draw/ and src/platform/, or when a
# string literal outside a folder's text table (*_texts.cpp) holds a non-ASCII
# character (only the text tables are built with GBK literals).
set -euo pipefail
cd "$(dirname "$0")/../src"

# Folders each folder may include besides itself ("assets" is the embedded data).
declare -A allowed=(
  [app]="pages player catalogue net skin draw platform base assets"
  [pages]="player catalogue net skin draw platform base assets"
  [player]="catalogue net skin draw platform base assets"
  [catalogue]="net base assets"
  [net]="base"
  [skin]="draw platform base assets"
  [draw]="platform base"
  [platform]="base"
  [base]=""
)

failures=0
report() { echo "layering: $1" >&2; failures=$((failures + 1)); }

while IFS= read -r file; do
  folder=${file%%/*}
  [[ -v allowed[$folder] ]] || { report "$file: folder '$folder' has no place in the graph"; continue; }
  while IFS= read -r line; do
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"$line")
    case $target in
      */*) to=${target%%/*} ;;
      assets.h) to=assets ;;
      *) continue ;;
    esac
    [ "$to" = "$folder" ] && continue
    [[ " ${allowed[$folder]} " == *" $to "* ]] || report "$file includes $target ($folder may not include $to)"
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
  while IFS= read -r line; do
    header=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<([^>]*)>.*/\1/' <<<"$line")
    case $header in
      gtk/*|gdk/*|gdk-pixbuf/*|glib.h|glib/*|glib-object.h|gio/*|webkit2/*|webkit/*|jsc/*)
        [ "$folder" = platform ] || [[ $header == gdk-pixbuf/* && $folder == draw ]] ||
          report "$file includes <$header> outside platform/" ;;
      cairo.h|cairo/*|pango/*)
        [ "$folder" = platform ] || [ "$folder" = draw ] || report "$file includes <$header> outside draw/ and platform/" ;;
    esac
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*<' "$file" || true)
  if [[ $file != *_texts.cpp ]]; then
    # Comments may hold Chinese; string literals may not.
    while IFS= read -r hit; do
      report "$file:${hit%%:*}: non-ASCII string literal outside the text table"
    done < <(sed -E 's://.*$::' "$file" | grep -nP '"[^"]*[^\x00-\x7F][^"]*"' || true)
  fi
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)

if ((failures)); then
  echo "layering: $failures problem(s) found" >&2
  exit 1
fi
echo "layering: every include follows the folder graph"
