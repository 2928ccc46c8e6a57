#pragma once
// What the game says about bodies and their shapes: body kinds, collision masks and outlines.
// Lengths are pixels of the scene, angles degrees clockwise, time seconds of simulation time.

#include <cstdint>
#include <variant>
#include <vector>

#include "engine/base/geometry.h"

namespace eng {

enum class BodyType { Dynamic, Kinematic, Static };

// Which shapes a shape meets. A pair raises a contact-begin event when each one's category meets
// the other's contact mask, and pushes when each one's category meets the other's collision mask;
// so a category of 0 does nothing at all. Unset, a shape pushes every shape and raises no event.
struct CollisionMasks {
  uint32_t category = 0xFFFFFFFF;
  uint32_t contact = 0;
  uint32_t collision = 0xFFFFFFFF;
  constexpr bool operator==(const CollisionMasks&) const = default;
};

constexpr bool raisesEvent(const CollisionMasks& a, const CollisionMasks& b) {
  return (a.category & b.contact) != 0 && (b.category & a.contact) != 0;
}
constexpr bool pushes(const CollisionMasks& a, const CollisionMasks& b) {
  return (a.category & b.collision) != 0 && (b.category & a.collision) != 0;
}

// A box centred on the body's origin plus the offset, turned by its own rotation about its centre.
struct BoxShape {
  Size size;
  Vec2 offset;
  double rotation = 0;
};

struct CircleShape {
  double radius = 0;
  Vec2 offset;
};

// A solid area inside a closed outline (any simple polygon, in either winding).
struct PolygonShape {
  std::vector<Vec2> points;
};

using ShapeGeometry = std::variant<BoxShape, CircleShape, PolygonShape>;

// Outlines are built solid: a hollow outline lets a fast body through and never meets a shape
// that lies wholly inside it.
inline ShapeGeometry edgeBox(Size size, Vec2 offset = {}) { return BoxShape{.size = size, .offset = offset}; }
inline ShapeGeometry edgePolygon(std::vector<Vec2> points) { return PolygonShape{.points = std::move(points)}; }

struct ShapeDef {
  ShapeGeometry geometry;
  int tag = 0;
  CollisionMasks masks;
  double friction = 0;
  double restitution = 0;
};

// Names one shape of one body; never reused.
struct ShapeId {
  uint64_t value = 0;
  constexpr bool operator==(const ShapeId&) const = default;
  constexpr explicit operator bool() const { return value != 0; }
};

}  // namespace eng
