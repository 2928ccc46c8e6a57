#pragma once
// A node that draws one picture: a file, or a frame of an atlas named with a leading '#'.
// A missing picture gives an empty sprite of size 0 (and one log line), never null.

#include <memory>
#include <optional>
#include <string_view>

#include "engine/base/color.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace eng {

// The frame a picture name stands for ("#frame" or a file), or nothing, reported as a missing
// file, when there is none.
std::optional<SpriteFrame> lookUpPicture(std::string_view name);

class Sprite : public Node {
 public:
  Sprite();
  // "#Ui/button.png" takes the atlas frame of that name; anything else is a file path.
  static std::shared_ptr<Sprite> create(std::string_view name);
  static std::shared_ptr<Sprite> createWithFrame(const SpriteFrame& frame);
  static std::shared_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> texture);

  // Swaps the picture; the content size becomes the new picture's size.
  bool setPicture(std::string_view name);
  void setSpriteFrame(const SpriteFrame& frame);
  const std::optional<SpriteFrame>& spriteFrame() const { return frame_; }
  // The part of the picture shown, in pixels from the top-left of the picture's file (of the
  // texture, for an atlas frame); the size follows it.
  void setTextureRect(const Rect& pixels);
  Rect textureRect() const;

  void setFlippedX(bool f) { flipX_ = f; }
  void setFlippedY(bool f) { flipY_ = f; }
  bool isFlippedX() const { return flipX_; }
  bool isFlippedY() const { return flipY_; }
  void setBlendFunc(BlendFunc b) { blend_ = b; }
  BlendFunc blendFunc() const { return blend_; }

  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  std::optional<SpriteFrame> frame_;
  bool flipX_ = false;
  bool flipY_ = false;
  BlendFunc blend_ = BlendFunc::alpha();
};

}  // namespace eng
