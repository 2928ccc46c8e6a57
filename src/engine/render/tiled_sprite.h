#pragma once
// A picture repeated over a rectangle, from its lower-left corner to the right and upwards; the
// last column and row show only the part that fits (a rope strip, a fence of any length). The
// rectangle is the content size; the anchor is its centre, as for a sprite.

#include <memory>
#include <optional>
#include <string_view>

#include "engine/base/color.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace eng {

class TiledSprite : public Node {
 public:
  TiledSprite();
  // "#frame" or a file, as for a sprite. A missing picture draws nothing (reported once).
  static std::shared_ptr<TiledSprite> create(std::string_view picture, Size area);

  bool setPicture(std::string_view name);
  const std::optional<SpriteFrame>& spriteFrame() const { return frame_; }
  void setBlendFunc(BlendFunc b) { blend_ = b; }
  BlendFunc blendFunc() const { return blend_; }

  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  std::optional<SpriteFrame> frame_;
  BlendFunc blend_ = BlendFunc::alpha();
};

}  // namespace eng
