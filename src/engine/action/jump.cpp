/*
 * Adds parabolic hops to a straight displacement.
 */
#include "engine/action/jump.h"

#include <cmath>

namespace eng {

Vec2 JumpBy::offsetAt(double t) const {
  // With 2 jumps, t = 0.25 gives u = 0.5, the top of the first hop.
  double u = std::fmod(t * jumps_, 1.0);
  // fmod keeps the sign of a negative t, which would turn the hop downward.
  if (u < 0) u += 1;
  double hop = 4 * height_ * u * (1 - u);
  return {delta_.x * t, delta_.y * t + hop};
}

}  // namespace eng
