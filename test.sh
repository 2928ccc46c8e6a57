#!/usr/bin/env bash
# Installs what is missing, builds everything into build/ and runs the tests with no display and
# no sound card. Extra arguments go to ctest (for example: -L engine).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tools/setup.sh
[ -f build/build.ninja ] || cmake --preset default >/dev/null
cmake --build build
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --preset default "$@"
