/*
 * Keeps the colour as the node's colour and opacity, and draws one quad over the content size.
 */
#include "engine/render/color_layer.h"

#include "engine/render/quad.h"
#include "engine/scene/director.h"

namespace eng {
namespace {
Size visibleSize() {
  const Director* d = Director::current();
  // Without a current Director a layer can still be built, at 1280 by 720.
  return d ? d->visibleSize() : Size{1280, 720};
}
}  // namespace

ColorLayer::ColorLayer() : ColorLayer(Color4B{0, 0, 0, 0}) {}

// The visible size is read once, here; a later change does not resize the layer.
ColorLayer::ColorLayer(Color4B color) : ColorLayer(color, visibleSize()) {}

ColorLayer::ColorLayer(Color4B color, Size size) {
  setIgnoreAnchorPointForPosition(true);
  setContentSize(size);
  setColor({color.r, color.g, color.b});
  setOpacity(color.a);
}

void ColorLayer::draw(Renderer& renderer, const DrawState& state) {
  drawColorQuad(renderer, state.world, {{0, 0}, contentSize()}, vertexColor(state, blend_), blend_);
}

}  // namespace eng
