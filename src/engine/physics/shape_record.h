#pragma once
// One shape of a body as the world keeps it: the game's definition and the solver's fixtures that
// carry it. Internal to the physics floor.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/physics/physics_types.h"

class b2Fixture;

namespace eng {

class PhysicsBody;

namespace phys {

struct ShapeRecord {
  uint64_t id = 0;
  ShapeDef def;
  PhysicsBody* owner = nullptr;
  // Owned by the solver's body. A concave outline needs several; a degenerate shape has none.
  std::vector<b2Fixture*> fixtures;
  bool built = false;
  // Masks set during a step, taken up when it ends.
  std::optional<CollisionMasks> pendingMasks;
};

// The record a fixture carries, or nullptr once its shape or body has left the world.
ShapeRecord* recordOf(const b2Fixture* fixture);

}  // namespace phys
}  // namespace eng
