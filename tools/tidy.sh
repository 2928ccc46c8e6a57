#!/bin/sh
# Runs clang-tidy with the repository's .clang-tidy over every source file of src/, using the
# compile commands of a configured build folder (default: build). Prints the findings; exits 1
# when there are any.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
jobs=${TIDY_JOBS:-4}
command -v clang-tidy >/dev/null || { echo "clang-tidy is not installed (Debian package clang-tidy; the game does not need it)" >&2; exit 2; }
[ -f "$build/compile_commands.json" ] || { echo "no compile_commands.json in $build" >&2; exit 2; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
find "$root/src" -name '*.cpp' | sort |
  xargs -P "$jobs" -n 8 clang-tidy -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option \
    2>/dev/null | grep -E '^[^ ].*(warning|error):' | sort -u >"$out" || true
cat "$out"
[ ! -s "$out" ]
