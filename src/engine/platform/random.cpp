#include "engine/platform/random.h"

#include <limits>
#include <utility>

namespace eng {

void Random::reseed(uint64_t seed) {
  seed_ = seed;
  engine_.seed(seed);
}

int64_t Random::range(int64_t lo, int64_t hi) {
  if (hi < lo) std::swap(lo, hi);
  // The span in unsigned arithmetic, so that the full int64 range does not overflow.
  const uint64_t span = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo);
  if (span == std::numeric_limits<uint64_t>::max()) return static_cast<int64_t>(engine_());
  const uint64_t count = span + 1;
  // Rejection keeps every value equally likely; the standard distributions are not the same on every library.
  const uint64_t limit = std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % count;
  uint64_t x = engine_();
  while (x >= limit) x = engine_();
  return static_cast<int64_t>(static_cast<uint64_t>(lo) + x % count);
}

double Random::real() {
  // The top 53 bits fill a double's mantissa exactly.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace eng
