/*
 * Brackets the drawing of the subtree with a clip to the node's own box, and tests touches against
 * that box in the scene.
 */
#include "engine/render/clipping_node.h"

#include "engine/render/renderer.h"

namespace eng {

void ClippingNode::visit(Renderer& renderer, const DrawState& parentState) {
  // Leaving before the push keeps pushClip and popClip paired.
  if (!isVisible()) return;
  const Affine world = parentState.world * nodeToParentTransform();
  renderer.pushClip(world.applyRect({{0, 0}, contentSize()}));
  Node::visit(renderer, parentState);
  renderer.popClip();
}

bool ClippingNode::passesTouchToChildren(Vec2 worldPoint) const { return windowInScene().contains(worldPoint); }

Rect ClippingNode::windowInScene() const { return nodeToWorldTransform().applyRect({{0, 0}, contentSize()}); }

}  // namespace eng
