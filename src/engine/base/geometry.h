/*
 * Supplies small value types in doubles for 2D layout and transforms. Rect is built from Vec2 and
 * Size and derives its edges on demand; Affine maps points and, through their corners, rectangles.
 * Rectangles are not normalised: a negative width puts maxX() left of minX(), and contains() then
 * answers false for any point.
 */
#pragma once
// Plain 2D value types shared by every floor: points, sizes, rectangles and affine transforms.

#include <algorithm>
#include <cmath>

namespace eng {

struct Vec2 {
  double x = 0;
  double y = 0;

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(double s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(double s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr bool operator==(const Vec2&) const = default;
  double length() const { return std::hypot(x, y); }
  constexpr double dot(Vec2 o) const { return x * o.x + y * o.y; }
};

struct Size {
  double width = 0;
  double height = 0;
  constexpr bool operator==(const Size&) const = default;
  constexpr Size operator*(double s) const { return {width * s, height * s}; }
};

struct Rect {
  Vec2 origin;
  Size size;

  constexpr double minX() const { return origin.x; }
  constexpr double minY() const { return origin.y; }
  constexpr double maxX() const { return origin.x + size.width; }
  constexpr double maxY() const { return origin.y + size.height; }
  constexpr double midX() const { return origin.x + size.width / 2; }
  constexpr double midY() const { return origin.y + size.height / 2; }
  // All four edges are inside, so a point on the border shared by two neighbouring rectangles
  // belongs to both.
  constexpr bool contains(Vec2 p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
  // Rectangles that merely touch count as intersecting: x ranges 0..10 and 10..20 meet at 10.
  constexpr bool intersects(const Rect& o) const {
    return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
  }
  // Both sides must be zero or less. A line of width 0 and height 5 is not empty, so unite() still
  // takes it in.
  constexpr bool empty() const { return size.width <= 0 && size.height <= 0; }
  // The smallest rectangle holding both; an empty rectangle adds nothing.
  constexpr Rect unite(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    double x0 = std::min(minX(), o.minX()), y0 = std::min(minY(), o.minY());
    double x1 = std::max(maxX(), o.maxX()), y1 = std::max(maxY(), o.maxY());
    return {{x0, y0}, {x1 - x0, y1 - y0}};
  }
  constexpr bool operator==(const Rect&) const = default;
};

// Column-major 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
  // The defaults form the identity.
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this * o: apply o first, then this.
  constexpr Affine operator*(const Affine& o) const {
    // The order matters: translation(5, 0) * scaling(2, 2) takes (1, 1) to (7, 2), whereas the
    // reverse product gives (12, 2).
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  constexpr Affine inverse() const {
    double det = a * d - b * c;
    // A transform that flattens the plane, such as one with a zero scale, cannot be undone; the
    // caller gets the identity and no other sign of it.
    if (det == 0) return {};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The move is undone in the inverted axes: scale 2 with tx = 6 inverts to scale 0.5 with tx =
    // -3, so 10 goes back to 2.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // Bounding box of a rectangle after the transform.
  Rect applyRect(const Rect& r) const {
    // All four corners are needed, since after a rotation or a negative scale any of them may be
    // the outermost. A 4 by 2 rectangle turned by 90 degrees gets a box of 2 by 4.
    Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                 apply({r.maxX(), r.maxY()})};
    double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
      x0 = std::min(x0, q.x);
      x1 = std::max(x1, q.x);
      y0 = std::min(y0, q.y);
      y1 = std::max(y1, q.y);
    }
    return {{x0, y0}, {x1 - x0, y1 - y0}};
  }
  static constexpr Affine translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static constexpr Affine scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
};

}  // namespace eng
