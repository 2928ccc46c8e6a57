/*
 * Keeps a texture's backend handle until destruction and turns points of an upright picture into
 * texture coordinates, undoing atlas rotation.
 */
#include "engine/render/texture.h"

#include <utility>

namespace eng {

Texture::Texture(std::string key, int width, int height, void* backendHandle)
    : key_(std::move(key)), width_(width), height_(height), handle_(backendHandle) {}

Texture::Texture(std::string key, int width, int height, void* backendHandle, std::function<void(void*)> release)
    : key_(std::move(key)), width_(width), height_(height), handle_(backendHandle), release_(std::move(release)) {}

Texture::~Texture() {
  // A texture built without a release function, or with a null handle, frees nothing here.
  if (release_ && handle_) release_(handle_);
}

Vec2 SpriteFrame::uvAt(double px, double py) const {
  double tw = texture ? texture->width() : 1;
  double th = texture ? texture->height() : 1;
  // Stored turned clockwise: the picture's top row is the stored rectangle's right column.
  double sx = rotated ? rect.size.width - py : px;
  // A picture 30 wide and 10 tall is stored 10 wide and 30 tall: its top-left (0, 0) lands at (10,
  // 0), its bottom-right (30, 10) at (0, 30).
  double sy = rotated ? px : py;
  return {(rect.origin.x + sx) / tw, (rect.origin.y + sy) / th};
}

SpriteFrame SpriteFrame::whole(std::shared_ptr<Texture> texture) {
  SpriteFrame f;
  if (texture) {
    Size px{static_cast<double>(texture->width()), static_cast<double>(texture->height())};
    f.rect = {{0, 0}, px};
    f.originalSize = px;
  }
  f.texture = std::move(texture);
  return f;
}

}  // namespace eng
