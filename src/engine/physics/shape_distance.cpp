/*
 * Finds the gap between two shapes by asking the solver's distance routine about each pairing of
 * their fixtures and keeping the smallest answer.
 */
#include "engine/physics/shape_distance.h"

#include <box2d/b2_body.h>
#include <box2d/b2_distance.h>

#include <algorithm>
#include <limits>

namespace eng::phys {

float fixtureDistance(const b2Fixture& a, const b2Transform& xa, const b2Fixture& b, const b2Transform& xb) {
  b2DistanceInput in;
  // Child 0 is the whole of a circle or polygon; a chain has one child per edge.
  in.proxyA.Set(a.GetShape(), 0);
  in.proxyB.Set(b.GetShape(), 0);
  in.transformA = xa;
  in.transformB = xb;
  in.useRadii = true;
  b2SimplexCache cache;
  // Zero means there is no earlier result to start from.
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  return out.distance;
}

float shapeDistance(const ShapeRecord& a, const ShapeRecord& b) {
  float best = std::numeric_limits<float>::infinity();
  for (const b2Fixture* fa : a.fixtures)
    for (const b2Fixture* fb : b.fixtures)
      best = std::min(best, fixtureDistance(*fa, fa->GetBody()->GetTransform(), *fb, fb->GetBody()->GetTransform()));
  return best;
}

}  // namespace eng::phys
