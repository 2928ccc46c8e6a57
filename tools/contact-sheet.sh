#!/usr/bin/env bash
# Lays every PNG (and JPEG) below a folder out on one sheet, each cell labelled with its path and
# size, on a checkerboard so that transparent parts show. An atlas page shows as one cell.
#   tools/contact-sheet.sh <folder-of-png> <out.png> [largest cell side, default 320]
set -euo pipefail
if [ $# -lt 2 ] || [ $# -gt 3 ] || [ ! -d "$1" ]; then
  echo "usage: $0 <folder-of-png> <out.png> [largest cell side]" >&2
  exit 2
fi
folder="${1%/}"
out="$2"
cell="${3:-320}"

mapfile -t files < <(find "$folder" -type f \( -name '*.png' -o -name '*.jpg' \) | LC_ALL=C sort)
if [ ${#files[@]} -eq 0 ]; then
  echo "$0: no pictures under $folder" >&2
  exit 1
fi

args=()
for f in "${files[@]}"; do
  [ "$(realpath "$f")" = "$(realpath -m "$out")" ] && continue
  args+=(-label "${f#"$folder"/}\n$(identify -format '%wx%h' "$f[0]")" "$f")
done

# Pictures larger than a cell are shrunk to fit; smaller ones keep their size, so sizes compare.
montage "${args[@]}" -tile 5x -geometry "${cell}x${cell}>+12+12" -background none \
  -texture pattern:checkerboard -font /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc -fill '#1a1a1a' -pointsize 14 "$out"
echo "$out: $((${#args[@]} / 3)) pictures"
