#!/usr/bin/env bash
# Prints length, peak, RMS and loudest 50 ms (all dBFS) of sound files, to compare their levels.
#   tools/sound/measure.sh [FILE or FOLDER ...]     (default: build/res/sound)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
[ $# -gt 0 ] || set -- "$here/../../build/res/sound"
files=()
for arg in "$@"; do
  if [ -d "$arg" ]; then
    while IFS= read -r f; do files+=("$f"); done < <(find "$arg" -type f \( -name '*.ogg' -o -name '*.wav' \) | sort)
  else
    files+=("$arg")
  fi
done
[ ${#files[@]} -gt 0 ] || { echo "no sound files found in $*" >&2; exit 1; }

printf '%-28s %9s %9s %9s %9s\n' file length_s peak_dB rms_dB loud50_dB
for f in "${files[@]}"; do
  length=$(sox --i -D "$f")
  levels=$(sox "$f" -n stats 2>&1)
  peak=$(awk '/^Pk lev dB/ {print $4; exit}' <<<"$levels")
  rms=$(awk '/^RMS lev dB/ {print $4; exit}' <<<"$levels")
  loud=$(python3 -B -c 'import sys; sys.path.insert(0, sys.argv[1]); import build_sound as b
print(f"{b.loudest_window_db(b.samples(sys.argv[2])):.2f}")' "$here" "$f")
  printf '%-28s %9.3f %9s %9s %9s\n' "$(basename "$f")" "$length" "$peak" "$rms" "$loud"
done
