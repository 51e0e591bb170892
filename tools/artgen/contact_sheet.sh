#!/usr/bin/env bash
# Contact sheets of the built pictures, for looking at the art as a whole.
# Usage: tools/artgen/contact_sheet.sh <asset dir> <output dir> [scale: 1x|2x]
# Writes one PNG per family (items, members, levels, details, thumbs, reactions, reaction
# thumbs, scenery) into <output dir>.
set -euo pipefail
art="$1/art"
out="$2"
scale="${3:-1x}"
mkdir -p "$out"
sheet() {  # name, tile geometry, files...
  local name="$1" tile="$2"; shift 2
  [[ $# -gt 0 ]] || return 0
  montage -font "${SHEET_FONT:-Noto-Sans-CJK-JP}" -background '#e8e0d0' -fill '#4b3324' -pointsize 10 -label '%t' "$@" \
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
reactions=(); rthumbs=()
for p in F G M B; do
  for n in $(seq 1 12); do
    for r in 1 2 3; do reactions+=("$art/$p-$n-$r@$scale.png"); rthumbs+=("$art/${p}S-$n-$r@$scale.png"); done
  done
done
sheet reactions 6x "${reactions[@]}" "$art"/TEST?@$scale.png
sheet reaction_thumbs 12x "${rthumbs[@]}" "$art"/SECRETTHUMB@$scale.png
sheet scenery 8x "$art"/Object*@$scale.png "$art"/Fire-*@$scale.png "$art"/field6-?-3@$scale.png "$art"/boat?@$scale.png \
  "$art"/FieldLand*@$scale.png "$art"/FieldDeco-*@$scale.png "$art"/Bonfire-?@$scale.png "$art"/Windmill-?@$scale.png \
  "$art"/SeaWeed-?@$scale.png "$art"/XTree@$scale.png "$art"/Sleep-*@$scale.png "$art"/Hunter-?@$scale.png \
  "$art"/wallClose@$scale.png "$art"/wallHeader*@$scale.png
