/*
 * Evaluates cubic curves as offsets from the start; absolute points are rebased on the node's
 * position when the move begins.
 */
#include "engine/action/bezier.h"

namespace eng {

// The start's own term is left out because its offset is zero; at t = 1 only the end remains.
Vec2 BezierBy::offsetAt(double t) const {
  const double u = 1 - t;
  return path_.control1 * (3 * u * u * t) + path_.control2 * (3 * u * t * t) + path_.end * (t * t * t);
}

void BezierTo::begin(Vec2 from) {
  path_ = {absolute_.control1 - from, absolute_.control2 - from, absolute_.end - from};
}

}  // namespace eng
