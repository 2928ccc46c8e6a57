#include "engine/app/fixed_step.h"

#include <cmath>

namespace eng {
namespace {
// A display frame that is within this of a whole number of steps counts as exactly that, so that
// a 60 Hz display whose frames jitter by a fraction of a millisecond takes one step every frame
// rather than now none, now two.
constexpr double kSnap = 0.0005;
}  // namespace

int FixedStep::advance(double elapsedSeconds) {
  if (!(elapsedSeconds > 0)) return 0;
  double frames = elapsedSeconds / kStep;
  double whole = std::round(frames);
  if (whole >= 1 && whole <= kMaxCatchUp && std::abs(elapsedSeconds - whole * kStep) < kSnap)
    elapsedSeconds = whole * kStep;
  carried_ += elapsedSeconds;
  int steps = static_cast<int>(std::floor(carried_ / kStep + 1e-9));
  if (steps > kMaxCatchUp) {
    carried_ = 0;  // the rest of the stall is dropped
    return kMaxCatchUp;
  }
  carried_ -= steps * kStep;
  if (carried_ < 0) carried_ = 0;
  return steps;
}

}  // namespace eng
