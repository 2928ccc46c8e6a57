#pragma once
// A solid rectangle of colour. Its position names its lower-left corner whatever the anchor, it
// covers the visible size unless told otherwise, and it may be scaled negatively.

#include "engine/base/color.h"
#include "engine/scene/node.h"

namespace eng {

class ColorLayer : public Node {
 public:
  ColorLayer();
  explicit ColorLayer(Color4B color);
  ColorLayer(Color4B color, Size size);

  void setBlendFunc(BlendFunc b) { blend_ = b; }
  BlendFunc blendFunc() const { return blend_; }

  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  BlendFunc blend_ = BlendFunc::alpha();
};

}  // namespace eng
