/*
 * Rebuilds the line list from the physics world on each draw before the base class renders it, so
 * a scene without a world leaves nothing drawn.
 */
#include "engine/physics/physics_debug_node.h"

#include "engine/physics/physics_world.h"

namespace eng {

void PhysicsDebugNode::refresh() {
  clear();
  const PhysicsWorld* world = PhysicsWorld::of(*this);
  if (!world) return;
  for (const OutlineSegment& s : world->outlines())
    drawSegment(convertToNodeSpace(s.from), convertToNodeSpace(s.to), lineWidth_, s.color);
}

void PhysicsDebugNode::draw(Renderer& renderer, const DrawState& state) {
  refresh();
  DrawNode::draw(renderer, state);
}

}  // namespace eng
