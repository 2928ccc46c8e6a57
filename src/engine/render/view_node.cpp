#include "engine/render/view_node.h"

namespace eng {

void ViewNode::visit(Renderer& renderer, const DrawState& parentState) {
  if (viewOffset_ == Vec2{} && viewScale_ == 1) {
    Node::visit(renderer, parentState);
    return;
  }
  // In the parent's space: scale about the position, then shift. Before the node's own transform
  // this gives the node's transform with position + offset and scale x viewScale.
  const Vec2 p = position();
  DrawState viewed = parentState;
  viewed.world = parentState.world * Affine::translation(p.x + viewOffset_.x, p.y + viewOffset_.y) *
                 Affine::scaling(viewScale_, viewScale_) * Affine::translation(-p.x, -p.y);
  Node::visit(renderer, viewed);
}

}  // namespace eng
