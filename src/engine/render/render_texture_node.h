#pragma once
// An offscreen picture that nodes are drawn into, shown as a sprite that can fade and carry
// children. Drawing happens at the next frame (the renderer exists only while drawing), even while
// the node is hidden; the picture then keeps what was drawn until it is cleared.

#include <memory>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace eng {

class RenderTextureNode : public Sprite {
 public:
  // A transparent picture of `size` design units.
  explicit RenderTextureNode(Size size, Color4B clearColor = {0, 0, 0, 0});

  // Draws `node` with its subtree into the picture, on top of what it holds, as if the picture's
  // lower-left corner were the scene's origin. `placement` comes before the node's own transform.
  // The node need not be in the scene; it is held until drawn.
  void drawNode(std::shared_ptr<Node> node, const Affine& placement = {});
  // Empties the picture to the clear colour (before the nodes queued after this call).
  void clear();
  void setClearColor(Color4B c) { clearColor_ = c; }
  Color4B clearColor() const { return clearColor_; }
  // The picture, once the node has been drawn once; nullptr before.
  RenderTarget* target() const { return target_.get(); }

  void visit(Renderer& renderer, const DrawState& parentState) override;

 private:
  struct Pending {
    std::shared_ptr<Node> node;  // nullptr: a clear
    Affine placement;
  };
  void paint(Renderer& renderer);

  Size size_;
  Color4B clearColor_;
  std::unique_ptr<RenderTarget> target_;
  std::vector<Pending> pending_;
  std::vector<Pending> painting_;  // swapped with pending_, so that drawing may queue more
};

}  // namespace eng
