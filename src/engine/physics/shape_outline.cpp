/*
 * Turns a shape into points: a box's four turned corners, points spaced evenly around a circle, or
 * the polygon's own. The first point is not repeated at the end, so callers close the chain.
 */
#include "engine/physics/shape_outline.h"

#include <cmath>
#include <numbers>

namespace eng {

std::vector<Vec2> shapeOutline(const ShapeGeometry& geometry, int circleSegments) {
  std::vector<Vec2> out;
  if (const auto* box = std::get_if<BoxShape>(&geometry)) {
    double hw = box->size.width / 2, hh = box->size.height / 2;
    // Negated because the formula below turns counter-clockwise: at 90 the corner (hw, -hh) lands
    // on (-hh, -hw).
    double a = -box->rotation * std::numbers::pi / 180;  // clockwise degrees
    double cs = std::cos(a), sn = std::sin(a);
    for (Vec2 c : {Vec2{-hw, -hh}, Vec2{hw, -hh}, Vec2{hw, hh}, Vec2{-hw, hh}})
      out.push_back(box->offset + Vec2{c.x * cs - c.y * sn, c.x * sn + c.y * cs});
  } else if (const auto* circle = std::get_if<CircleShape>(&geometry)) {
    for (int i = 0; i < circleSegments; ++i) {
      double a = 2 * std::numbers::pi * i / circleSegments;
      out.push_back(circle->offset + Vec2{std::cos(a), std::sin(a)} * circle->radius);
    }
  } else if (const auto* poly = std::get_if<PolygonShape>(&geometry)) {
    out = poly->points;
  }
  return out;
}

}  // namespace eng
