#pragma once
// What the world tells the game when two shapes begin to touch, and how the game answers.

#include <functional>

#include "engine/base/geometry.h"
#include "engine/physics/physics_types.h"

namespace eng {

class PhysicsBody;

struct ContactSide {
  PhysicsBody& body;
  ShapeId shape;
  int tag;
};

struct ContactBegin {
  ContactSide a;
  ContactSide b;
  // Scene coordinates: the top of the two shapes' overlap, midway across it. The meeting is found
  // before the shapes sink into each other, so this is where the upper face was met.
  Vec2 point;
};

// Called inside the step, once per pair of shapes until they part. The answer holds for the whole
// contact: false means the pair does not push for as long as it touches. Velocities and forces set
// here act at once; removals, new shapes, mask changes and moves wait until the step is over.
using ContactBeginHandler = std::function<bool(const ContactBegin&)>;

}  // namespace eng
