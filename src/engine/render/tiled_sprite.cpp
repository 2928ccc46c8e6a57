/*
 * Fills a node's content size with copies of one picture. setPicture keeps the frame it looked up;
 * draw derives the tile size from it, walks the grid from the lower-left corner, clips the trimmed
 * picture in each tile to the area and sends what is left as a quad.
 */
#include "engine/render/tiled_sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/render/quad.h"
#include "engine/render/sprite.h"

namespace eng {

TiledSprite::TiledSprite() { setAnchorPoint({0.5, 0.5}); }

std::shared_ptr<TiledSprite> TiledSprite::create(std::string_view picture, Size area) {
  auto t = Node::create<TiledSprite>();
  t->setPicture(picture);
  t->setContentSize(area);
  return t;
}

bool TiledSprite::setPicture(std::string_view name) {
  frame_ = lookUpPicture(name);
  return frame_.has_value();
}

void TiledSprite::draw(Renderer& renderer, const DrawState& state) {
  if (!frame_ || !frame_->texture) return;
  const double ppu = frame_->texture->pixelsPerUnit();
  const Size tile{frame_->originalSize.width / ppu, frame_->originalSize.height / ppu};
  const Size area = contentSize();
  // Negated comparisons also return on NaN sizes, before the divisions below.
  if (!(tile.width > 0 && tile.height > 0) || !(area.width > 0 && area.height > 0)) return;
  // Where the trimmed picture lies in one tile, and its size in pixels.
  const Rect inTile = trimmedRectInNode(*frame_);
  const Size pixels = frame_->trimmedSize();
  if (!(inTile.size.width > 0 && inTile.size.height > 0)) return;
  const double perUnitX = pixels.width / inTile.size.width, perUnitY = pixels.height / inTile.size.height;
  const Color4B color = vertexColor(state, blend_);
  // An area 100 wide with tiles of 40 gives 2.5, so 3 columns. The small subtraction keeps a
  // quotient that rounding left just above 3 from adding a fourth.
  const int columns = static_cast<int>(std::ceil(area.width / tile.width - 1e-9));
  const int rows = static_cast<int>(std::ceil(area.height / tile.height - 1e-9));
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const double x0 = column * tile.width + inTile.minX(), y0 = row * tile.height + inTile.minY();
      const double x1 = std::min(x0 + inTile.size.width, area.width);
      const double top = y0 + inTile.size.height, y1 = std::min(top, area.height);
      // The last tile may have only its transparent margin inside the area: with tiles of 40 and a
      // margin of 25, the third picture starts at 105, past an area of 100.
      if (x1 <= x0 || y1 <= y0) continue;
      // The same part of the picture, in pixels from its top-left: a cut row keeps its bottom.
      const Rect part{{0, (top - y1) * perUnitY}, {(x1 - x0) * perUnitX, (y1 - y0) * perUnitY}};
      drawPictureQuad(renderer, *frame_, state.world, {{x0, y0}, {x1 - x0, y1 - y0}}, part, color, blend_);
    }
  }
}

}  // namespace eng
