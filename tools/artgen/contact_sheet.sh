#!/usr/bin/env bash
# Contact sheets of the built pictures, for looking at the art as a whole.
# Usage: tools/artgen/contact_sheet.sh <asset dir> <output dir> [scale: 1x|2x, default 2x]
# Writes one PNG per family (items, members, levels, details, thumbs, reactions-1 and
# reactions-2 (food and goods, mecha and book: one sheet of all 144 would pass ImageMagick's
# size limit at 2x), reaction_thumbs, scenery) into <output dir>, and one review sheet per
# genre (reactions-food .. reactions-book): each item's three reaction pictures in a row,
# with the text the game shows for that rank under each picture.
set -euo pipefail
art="$1/art"
out="$2"
scale="${3:-2x}"
points=$([[ $scale == 2x ]] && echo 26 || echo 16)
mkdir -p "$out"
sheet() {  # name, tile geometry, files...
  local name="$1" tile="$2"; shift 2
  [[ $# -gt 0 ]] || return 0
  montage -font "${SHEET_FONT:-Noto-Sans-CJK-JP}" -background '#e8e0d0' -fill '#4b3324' -pointsize "$((points * 10 / 16))" -label '%t' "$@" \
    -tile "$tile" -geometry +4+4 "$out/$name.png"
  echo "$out/$name.png"
}
shopt -s nullglob
items=("$art"/secret@$scale.png)
for g in food goods mecha book; do
  for n in $(seq 1 12); do items+=("$art/$g$n@$scale.png"); done
done
sheet items 13x "${items[@]}"
sheet members 10x "$art"/hum4-*@$scale.png "$art"/field*@$scale.png "$art"/Animal*@$scale.png
levels=(); details=(); thumbs=()
for n in $(seq 1 50); do levels+=("$art/D-$n-1@$scale.png"); details+=("$art/D-$n-2@$scale.png"); done
for n in $(seq 0 52); do thumbs+=("$art/DS-$n@$scale.png"); done
sheet levels 5x "${levels[@]}"
sheet details 5x "${details[@]}"
sheet thumbs 9x "${thumbs[@]}"
rthumbs=()
for half in "1 F G" "2 M B"; do
  set -- $half
  k=$1; shift
  reactions=()
  for p in "$@"; do
    for n in $(seq 1 12); do
      for r in 1 2 3; do reactions+=("$art/$p-$n-$r@$scale.png"); rthumbs+=("$art/${p}S-$n-$r@$scale.png"); done
    done
  done
  [[ $k == 2 ]] && reactions+=("$art"/TEST?@$scale.png)
  sheet "reactions-$k" 6x "${reactions[@]}"
done
# The reaction texts in the order the game lists them: genre, item, rank.
texts_src="$(dirname "$0")/../../data/ReactionTexts.cpp"
mapfile -t texts < <(grep -o '"[^"]*。"' "$texts_src" | tr -d '"')
if [[ ${#texts[@]} -ne 144 ]]; then
  echo "contact_sheet: expected 144 reaction texts in $texts_src, found ${#texts[@]}" >&2
  exit 1
fi
k=0
for p in F G M B; do
  genre=$(case $p in F) echo food;; G) echo goods;; M) echo mecha;; B) echo book;; esac)
  tiles=()
  for n in $(seq 1 12); do
    for r in 1 2 3; do
      f="$art/$p-$n-$r@$scale.png"
      [[ -f "$f" ]] && tiles+=(-label "$p-$n-$r  ${texts[$k]}" "$f")
      k=$((k + 1))
    done
  done
  if [[ ${#tiles[@]} -gt 0 ]]; then
    montage -font "${SHEET_FONT:-Noto-Sans-CJK-JP}" -background '#e8e0d0' -fill '#4b3324' -pointsize "$points" \
      "${tiles[@]}" -tile 3x -geometry +6+6 "$out/reactions-$genre.png"
    echo "$out/reactions-$genre.png"
  fi
done
sheet reaction_thumbs 12x "${rthumbs[@]}" "$art"/SECRETTHUMB@$scale.png
sheet scenery 8x "$art"/Object*@$scale.png "$art"/Fire-*@$scale.png "$art"/field6-?-3@$scale.png "$art"/boat?@$scale.png \
  "$art"/FieldLand*@$scale.png "$art"/FieldDeco-*@$scale.png "$art"/Bonfire-?@$scale.png "$art"/Windmill-?@$scale.png \
  "$art"/SeaWeed-?@$scale.png "$art"/XTree@$scale.png "$art"/Sleep-*@$scale.png "$art"/Hunter-?@$scale.png \
  "$art"/wallClose@$scale.png "$art"/wallHeader*@$scale.png
