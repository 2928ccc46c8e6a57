#include "engine/render/scale9_sprite.h"

#include <algorithm>

#include "engine/render/quad.h"
#include "engine/render/sprite.h"

namespace eng {
namespace {

// One axis cut in three: edges in picture pixels (from the picture's left or top) and the matching
// edges in node units (which run downwards for rows, since node y is up).
struct Cuts {
  double picture[4];
  double node[4];
};

Cuts cutAxis(double picturePx, double lowInset, double highInset, double nodeLength, double ppu, bool downwards) {
  double low = std::clamp(lowInset, 0.0, picturePx), high = std::clamp(highInset, 0.0, picturePx - low);
  double lowU = low / ppu, highU = high / ppu;
  // A node smaller than its two borders shrinks the borders alike and drops the centre.
  if (lowU + highU > nodeLength && lowU + highU > 0) {
    double k = nodeLength / (lowU + highU);
    lowU *= k;
    highU *= k;
  }
  Cuts c{{0, low, picturePx - high, picturePx}, {0, lowU, nodeLength - highU, nodeLength}};
  if (downwards)
    for (double& n : c.node) n = nodeLength - n;
  return c;
}

void inset(double& origin, double& length, bool low, bool high) {
  double by = std::min(0.5, length / 4);
  if (low) {
    origin += by;
    length -= by;
  }
  if (high) length -= by;
}

}  // namespace

Scale9Sprite::Scale9Sprite() { setAnchorPoint({0.5, 0.5}); }

Scale9Sprite::Scale9Sprite(std::string_view name, Insets insets) : Scale9Sprite() {
  insets_ = insets;
  frame_ = lookUpPicture(name);
  if (frame_) {
    const double ppu = frame_->texture ? frame_->texture->pixelsPerUnit() : 1;
    setContentSize({frame_->originalSize.width / ppu, frame_->originalSize.height / ppu});
  }
}

Scale9Sprite::Scale9Sprite(const SpriteFrame& frame, Insets insets) : Scale9Sprite() {
  insets_ = insets;
  frame_ = frame;
  const double ppu = frame.texture ? frame.texture->pixelsPerUnit() : 1;
  setContentSize({frame.originalSize.width / ppu, frame.originalSize.height / ppu});
}

bool Scale9Sprite::setPicture(std::string_view name) {
  frame_ = lookUpPicture(name);
  return frame_.has_value();
}

void Scale9Sprite::draw(Renderer& renderer, const DrawState& state) {
  if (!frame_ || !frame_->texture) return;
  const SpriteFrame& f = *frame_;
  const double ppu = f.texture->pixelsPerUnit();
  const Size whole = f.originalSize, trimmed = f.trimmedSize();
  // Where the trimmed picture lies inside the untrimmed one, from its top-left.
  const double trimLeft = (whole.width - trimmed.width) / 2 + f.offset.x;
  const double trimTop = (whole.height - trimmed.height) / 2 - f.offset.y;
  const Cuts cols = cutAxis(whole.width, insets_.left, insets_.right, contentSize().width, ppu, false);
  const Cuts rows = cutAxis(whole.height, insets_.top, insets_.bottom, contentSize().height, ppu, true);
  const Color4B color = vertexColor(state, blend_);

  // Maps a picture coordinate inside part i of an axis to node units.
  auto place = [](const Cuts& c, int i, double p) {
    double a = c.picture[i], b = c.picture[i + 1];
    return c.node[i] + (p - a) * (c.node[i + 1] - c.node[i]) / (b - a);
  };
  for (int row = 0; row < 3; ++row) {
    double top = std::max(rows.picture[row], trimTop),
           bottom = std::min(rows.picture[row + 1], trimTop + trimmed.height);
    if (bottom <= top) continue;
    for (int col = 0; col < 3; ++col) {
      double left = std::max(cols.picture[col], trimLeft);
      double right = std::min(cols.picture[col + 1], trimLeft + trimmed.width);
      if (right <= left) continue;
      Rect local{{place(cols, col, left), place(rows, row, bottom)}, {}};
      local.size = {place(cols, col, right) - local.origin.x, place(rows, row, top) - local.origin.y};
      if (local.size.width <= 0 || local.size.height <= 0) continue;
      Rect picture{{left - trimLeft, top - trimTop}, {right - left, bottom - top}};
      // A stretched part must not filter in its neighbours' texels: keep half a texel off its cuts.
      if (col == 1) inset(picture.origin.x, picture.size.width, left > trimLeft, right < trimLeft + trimmed.width);
      if (row == 1) inset(picture.origin.y, picture.size.height, top > trimTop, bottom < trimTop + trimmed.height);
      drawPictureQuad(renderer, f, state.world, local, picture, color, blend_);
    }
  }
}

}  // namespace eng
