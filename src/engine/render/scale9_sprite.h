#pragma once
// A picture cut into nine parts by insets: the corners keep their size, the edges stretch along
// one axis and the centre along both, so that a panel can take any content size.

#include <optional>
#include <string_view>

#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace eng {

// Widths of the fixed borders, in pixels of the untrimmed picture.
struct Insets {
  double left = 0, top = 0, right = 0, bottom = 0;
};

class Scale9Sprite : public Node {
 public:
  Scale9Sprite();
  // A missing picture gives an empty node of size 0, reported once.
  Scale9Sprite(std::string_view name, Insets insets);
  Scale9Sprite(const SpriteFrame& frame, Insets insets);

  // Swaps the picture and keeps the content size (a panel whose skin changes).
  bool setPicture(std::string_view name);
  void setInsets(Insets insets) { insets_ = insets; }
  Insets insets() const { return insets_; }
  const std::optional<SpriteFrame>& spriteFrame() const { return frame_; }
  void setBlendFunc(BlendFunc b) { blend_ = b; }

  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  std::optional<SpriteFrame> frame_;
  Insets insets_;
  BlendFunc blend_ = BlendFunc::alpha();
};

}  // namespace eng
