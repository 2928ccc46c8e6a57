#pragma once
// The outline of a shape as a closed chain of points around the body's origin, for drawing.

#include <vector>

#include "engine/base/geometry.h"
#include "engine/physics/physics_types.h"

namespace eng {

std::vector<Vec2> shapeOutline(const ShapeGeometry& geometry, int circleSegments = 24);

}  // namespace eng
