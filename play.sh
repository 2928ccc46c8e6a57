#!/usr/bin/env bash
# Installs what is missing, builds the game into build/ and starts it. Options go to the game.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tools/setup.sh
[ -f build/build.ninja ] || cmake --preset default >/dev/null
cmake --build build --target runner
exec build/runner "$@"
