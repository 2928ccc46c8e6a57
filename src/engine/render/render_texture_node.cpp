/*
 * Keeps a queue of nodes and clears, and plays it into an offscreen target on the next visit, just
 * before the sprite that shows the target is drawn.
 */
#include "engine/render/render_texture_node.h"

#include "engine/base/log.h"

namespace eng {

RenderTextureNode::RenderTextureNode(Size size, Color4B clearColor) : size_(size), clearColor_(clearColor) {
  setContentSize(size);
  // What is drawn onto a transparent picture ends up premultiplied by its alpha.
  setBlendFunc(BlendFunc::premultiplied());
  // The first painting starts with a clear, since a new target's pixels are undefined.
  pending_.push_back({nullptr, {}});
}

void RenderTextureNode::drawNode(std::shared_ptr<Node> node, const Affine& placement) {
  if (node) pending_.push_back({std::move(node), placement});
}

void RenderTextureNode::clear() {
  // Anything queued before is wiped anyway.
  pending_.clear();
  pending_.push_back({nullptr, {}});
}

void RenderTextureNode::visit(Renderer& renderer, const DrawState& parentState) {
  if (!pending_.empty()) paint(renderer);
  Sprite::visit(renderer, parentState);
}

void RenderTextureNode::paint(Renderer& renderer) {
  if (!target_) {
    target_ = renderer.createTarget(size_);
    if (!target_) {
      pending_.clear();
      return;
    }
    SpriteFrame frame = SpriteFrame::whole(target_->texture());
    setSpriteFrame(frame);
    setContentSize(size_);
  }
  painting_.swap(pending_);
  pending_.clear();
  size_t first = 0;
  // A clear can stand only at the front: clear() empties the queue before adding its entry, and
  // drawNode refuses a null node.
  const bool clears = painting_.front().node == nullptr;
  if (clears) {
    renderer.pushTarget(*target_, clearColor_);
    first = 1;
  } else {
    renderer.pushTargetKeeping(*target_);
  }
  for (size_t i = first; i < painting_.size(); ++i) {
    Pending& p = painting_[i];
    if (!p.node) continue;
    // A fresh state: the node takes its placement from the queue and nothing from this sprite's
    // own parents.
    DrawState root;
    root.world = p.placement;
    p.node->visit(renderer, root);
  }
  renderer.popTarget();
  painting_.clear();
}

}  // namespace eng
