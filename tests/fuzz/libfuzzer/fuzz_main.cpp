// The entry of one fuzzing program; the build names its target in RUNNER_FUZZ_TARGET.
#include <cstddef>
#include <cstdint>

#include "fuzz/targets/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto run = [] {
    for (const auto& t : fuzz::targets())
      if (t.name == RUNNER_FUZZ_TARGET) return t.run;
    fuzz::fail("no such target: " RUNNER_FUZZ_TARGET);
  }();
  run({data, size});
  return 0;
}
