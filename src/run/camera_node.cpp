/*
 * Draws the node's subtree through a copied draw state carrying shake and zoom: at scale 0.75
 * without offset, parent x 0 lands at 160.
 */
#include "run/camera_node.h"

namespace game {

void CameraNode::visit(eng::Renderer& renderer, const eng::DrawState& parentState) {
  eng::DrawState state = parentState;
  state.world = parentState.world * eng::Affine::translation(kPivot.x + viewOffset_.x, kPivot.y + viewOffset_.y) *
                eng::Affine::scaling(viewScale_, viewScale_) * eng::Affine::translation(-kPivot.x, -kPivot.y);
  eng::Node::visit(renderer, state);
}

}  // namespace game
