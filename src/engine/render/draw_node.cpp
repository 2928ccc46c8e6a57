/*
 * Breaks each shape into flat-coloured triangles as it is requested and keeps them in the node's
 * coordinates. Outlines go through drawSegment and fills through triangle, so all shapes share one
 * list, in call order. Each draw tints and transforms that list into a scratch buffer and leaves
 * the list itself unchanged.
 */
#include "engine/render/draw_node.h"

#include <cmath>
#include <numbers>

#include "engine/render/quad.h"

namespace eng {

void DrawNode::triangle(Vec2 a, Vec2 b, Vec2 c, Color4B color) {
  triangles_.push_back({a, color});
  triangles_.push_back({b, color});
  triangles_.push_back({c, color});
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, double width, Color4B color) {
  Vec2 d = to - from;
  double len = d.length();
  // Equal points give no direction, and the division below needs a length above zero.
  if (len <= 0 || width <= 0) return;
  // Half the width is added along the line as well as across it, so (0,0) to (10,0) at width 2
  // covers x from -1 to 11 and y from -1 to 1. The overshoot also fills the outer corners of
  // drawRect.
  Vec2 along = d / len * (width / 2);
  Vec2 side{-along.y, along.x};
  Vec2 a = from - along + side, b = from - along - side, c = to + along + side, e = to + along - side;
  triangle(a, b, c, color);
  triangle(c, b, e, color);
}

void DrawNode::drawPolyline(std::span<const Vec2> points, bool closed, double width, Color4B color) {
  for (size_t i = 0; i + 1 < points.size(); ++i) drawSegment(points[i], points[i + 1], width, color);
  // With two points the closing segment would only retrace the first.
  if (closed && points.size() > 2) drawSegment(points.back(), points.front(), width, color);
}

void DrawNode::drawPolygon(std::span<const Vec2> points, Color4B fill, double borderWidth, Color4B border) {
  if (points.size() < 3) return;
  // A fan from points[0] makes n - 2 triangles, two for a rectangle, and relies on the polygon
  // being convex.
  if (fill.a > 0)
    for (size_t i = 1; i + 1 < points.size(); ++i) triangle(points[0], points[i], points[i + 1], fill);
  if (borderWidth > 0) drawPolyline(points, true, borderWidth, border);
}

void DrawNode::drawRect(Vec2 origin, Vec2 corner, double width, Color4B color) {
  const Vec2 pts[4] = {origin, {corner.x, origin.y}, corner, {origin.x, corner.y}};
  drawPolyline(pts, true, width, color);
}

void DrawNode::drawSolidRect(Vec2 origin, Vec2 corner, Color4B color) {
  const Vec2 pts[4] = {origin, {corner.x, origin.y}, corner, {origin.x, corner.y}};
  drawPolygon(pts, color, 0, color);
}

void DrawNode::drawCircle(Vec2 centre, double radius, double width, Color4B color, int segments) {
  segments = std::max(segments, 3);
  Vec2 prev = centre + Vec2{radius, 0};
  for (int i = 1; i <= segments; ++i) {
    // The last step reaches the full turn, so the ring closes on its starting point, up to
    // rounding.
    double a = 2 * std::numbers::pi * i / segments;
    Vec2 p = centre + Vec2{radius * std::cos(a), radius * std::sin(a)};
    drawSegment(prev, p, width, color);
    prev = p;
  }
}

void DrawNode::drawSolidCircle(Vec2 centre, double radius, Color4B color, int segments) {
  segments = std::max(segments, 3);
  Vec2 prev = centre + Vec2{radius, 0};
  for (int i = 1; i <= segments; ++i) {
    double a = 2 * std::numbers::pi * i / segments;
    Vec2 p = centre + Vec2{radius * std::cos(a), radius * std::sin(a)};
    triangle(centre, prev, p, color);
    prev = p;
  }
}

void DrawNode::clear() { triangles_.clear(); }

void DrawNode::draw(Renderer& renderer, const DrawState& state) {
  if (triangles_.empty()) return;
  scratch_.clear();
  const Color3B tint = state.color;
  for (const Corner& c : triangles_) {
    // Channels scale as fractions of 255, rounded down: 200 under a tint of 128 gives 25600 / 255
    // = 100.
    Color4B col{static_cast<uint8_t>(c.color.r * tint.r / 255), static_cast<uint8_t>(c.color.g * tint.g / 255),
                static_cast<uint8_t>(c.color.b * tint.b / 255), static_cast<uint8_t>(c.color.a * state.opacity / 255)};
    // A source factor of One leaves the colour unscaled by alpha in the blend, so it is multiplied
    // in here, after the node's opacity has been applied.
    if (blend_.src == BlendFactor::One) {
      col.r = static_cast<uint8_t>(col.r * col.a / 255);
      col.g = static_cast<uint8_t>(col.g * col.a / 255);
      col.b = static_cast<uint8_t>(col.b * col.a / 255);
    }
    scratch_.push_back(makeVertex(state.world, c.p, {}, col));
  }
  renderer.drawTriangles(nullptr, scratch_, {}, blend_);
}

}  // namespace eng
