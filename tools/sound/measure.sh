#!/usr/bin/env bash
# Prints length, peak (dBFS), and the weighted loudness the build levels by (overall RMS and
# loudest 50 ms, dB) of sound files, to compare their levels.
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

python3 -B - "$here" "${files[@]}" <<'PY'
import os, sys
sys.path.insert(0, sys.argv[1])
import build_sound as b
print(f"{'file':<24} {'length_s':>9} {'peak_dB':>8} {'rms_dB':>8} {'loud50_dB':>9}")
for path in sys.argv[2:]:
    levels = b.stats(path, os.path.basename(path))
    print(f"{os.path.basename(path):<24} {levels['length']:9.3f} {levels['peak']:8.2f} {levels['rms']:8.2f} "
          f"{levels['rmsPeak']:9.2f}")
PY
