#pragma once
// Lines, polygons, circles and rectangles in flat colour, kept until cleared: debug outlines and
// editor overlays. Coordinates are the node's own; colours carry their alpha.

#include <span>
#include <vector>

#include "engine/base/color.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace eng {

class DrawNode : public Node {
 public:
  DrawNode() = default;

  // A straight line `width` units thick, with square ends.
  void drawSegment(Vec2 from, Vec2 to, double width, Color4B color);
  void drawLine(Vec2 from, Vec2 to, Color4B color) { drawSegment(from, to, 1, color); }
  // A convex polygon: filled with `fill` (nothing when its alpha is 0), outlined `borderWidth`
  // thick with `border` (nothing when the width is 0).
  void drawPolygon(std::span<const Vec2> points, Color4B fill, double borderWidth, Color4B border);
  // The outline of a closed or open chain of points.
  void drawPolyline(std::span<const Vec2> points, bool closed, double width, Color4B color);
  void drawRect(Vec2 origin, Vec2 corner, double width, Color4B color);
  void drawSolidRect(Vec2 origin, Vec2 corner, Color4B color);
  void drawCircle(Vec2 centre, double radius, double width, Color4B color, int segments = 32);
  void drawSolidCircle(Vec2 centre, double radius, Color4B color, int segments = 32);
  void clear();
  bool empty() const { return triangles_.empty(); }

  void setBlendFunc(BlendFunc b) { blend_ = b; }
  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  struct Corner {
    Vec2 p;
    Color4B color;
  };
  void triangle(Vec2 a, Vec2 b, Vec2 c, Color4B color);

  std::vector<Corner> triangles_;  // three corners a triangle
  std::vector<Vertex> scratch_;    // reused every frame
  BlendFunc blend_ = BlendFunc::alpha();
};

}  // namespace eng
