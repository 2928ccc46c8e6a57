#!/bin/sh
# Builds what the benchmarks need (Release, in build-bench) and prints every speed figure with its
# goal. BENCH_ENDLESS_MINUTES shortens the endless run (default 30); BENCH_BUILD_DIR moves the build.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$here/build-bench}
minutes=${BENCH_ENDLESS_MINUTES:-30}

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRUNNER_BUILD_ASSETS=ON -DRUNNER_BUILD_BENCH=ON \
  -DRUNNER_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j8 --target runner_game_bench runner_bench

bench=$build/bench/runner_game_bench
export RUNNER_ROOT="$build" SDL_AUDIODRIVER=dummy
offscreen() { SDL_VIDEODRIVER=offscreen "$@"; }

echo "== start"
# Three launches; the first may read the files from disk, the others from the page cache.
for i in 1 2 3; do BENCH_START_NS=$(date +%s%N) offscreen "$bench" first-frame; done
echo "== a stage run of the campaign (stages 1, 10, ..., 60)"
offscreen "$bench" stages
echo "== the densest module"
offscreen "$bench" densest
echo "== a run drawn in a 1280x720 window under Xvfb, software GL"
SDL_VIDEODRIVER=x11 LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" "$bench" fps 20
echo "== the title to the hub, frames paced"
offscreen "$bench" title
echo "== 200 screen changes"
offscreen "$bench" screens 200
echo "== an endless run of $minutes minutes, without drawing"
offscreen "$bench" endless "$minutes"
echo "== the engine's frame of 400 sprites (Google Benchmark)"
offscreen "$build/bench/runner_bench" --benchmark_min_time=0.5
