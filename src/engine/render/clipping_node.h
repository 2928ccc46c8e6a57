#pragma once
// A window that shows its children only inside its own content box. The scissor follows the
// node's box in the scene (its axis-aligned bounds when turned), and touches outside the window do
// not reach the children.

#include "engine/scene/node.h"

namespace eng {

class ClippingNode : public Node {
 public:
  ClippingNode() = default;
  explicit ClippingNode(Size window) { setContentSize(window); }

  void visit(Renderer& renderer, const DrawState& parentState) override;
  bool passesTouchToChildren(Vec2 worldPoint) const override;

  // The window in scene coordinates.
  Rect windowInScene() const;
};

}  // namespace eng
