#pragma once
// Draws the outline of every shape of its scene's physics world, as the world is when drawn.
// Put it at the top of the scene, untransformed.

#include "engine/render/draw_node.h"

namespace eng {

class PhysicsDebugNode : public DrawNode {
 public:
  explicit PhysicsDebugNode(double lineWidth = 2) : lineWidth_(lineWidth) {}
  // Redraws the outlines now; drawing does it every frame.
  void refresh();
  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  double lineWidth_;
};

}  // namespace eng
