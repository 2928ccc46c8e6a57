#include "engine/platform/clock.h"

#include <cassert>

namespace eng {
namespace {

int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

int64_t SystemClock::wallMs() const {
  auto since = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::floor<std::chrono::milliseconds>(since).count();
}

int64_t SystemClock::steadyNs() const {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int64_t FixedClock::wallMs() const { return floorDiv(wallNs_, 1'000'000); }

void FixedClock::advance(std::chrono::nanoseconds by) {
  // Time passing never runs backwards; a test that wants that sets the wall clock.
  assert(by.count() >= 0);
  if (by.count() < 0) return;
  wallNs_ += by.count();
  steadyNs_ += by.count();
}

}  // namespace eng
