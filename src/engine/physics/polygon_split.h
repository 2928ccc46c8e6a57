#pragma once
// Cuts a simple outline into convex pieces of at most eight corners, as the solver needs them.

#include <vector>

#include "engine/base/geometry.h"

namespace eng::phys {

inline constexpr int kMaxPolygonCorners = 8;

// Counter-clockwise pieces covering the outline, which may wind either way. Points closer than
// `weld` are merged and corners on a straight line dropped; pieces smaller than `minArea` are left
// out, so a degenerate outline gives no piece at all.
std::vector<std::vector<Vec2>> splitIntoConvex(const std::vector<Vec2>& outline, double weld, double minArea);

}  // namespace eng::phys
