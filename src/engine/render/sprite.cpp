/*
 * Resolves a picture name to a frame and shows that frame as one textured quad. Whether a sprite
 * starts from a name, a frame or a texture, a usable picture goes through setSpriteFrame, which
 * keeps its own copy of the frame and derives the content size from it. setTextureRect narrows
 * that copy and draw reads it, so a sprite without a frame or texture draws nothing.
 */
#include "engine/render/sprite.h"

#include "engine/base/log.h"
#include "engine/render/quad.h"

namespace eng {

std::optional<SpriteFrame> lookUpPicture(std::string_view name) {
  if (name.empty()) return std::nullopt;
  if (name.starts_with('#')) {
    SpriteFrameCache* frames = SpriteFrameCache::current();
    auto frame = frames ? frames->find(name.substr(1)) : std::nullopt;
    if (!frame) logMissingFile(name);
    return frame;
  }
  TextureCache* textures = TextureCache::current();
  if (!textures) {
    logMissingFile(name);
    return std::nullopt;
  }
  return textures->picture(name);
}

Sprite::Sprite() { setAnchorPoint({0.5, 0.5}); }

std::shared_ptr<Sprite> Sprite::create(std::string_view name) {
  auto s = Node::create<Sprite>();
  s->setPicture(name);
  return s;
}

std::shared_ptr<Sprite> Sprite::createWithFrame(const SpriteFrame& frame) {
  auto s = Node::create<Sprite>();
  s->setSpriteFrame(frame);
  return s;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture) {
  auto s = Node::create<Sprite>();
  if (texture) s->setSpriteFrame(SpriteFrame::whole(std::move(texture)));
  return s;
}

bool Sprite::setPicture(std::string_view name) {
  auto frame = lookUpPicture(name);
  // A failed lookup also drops the old picture, so the sprite turns empty instead of still showing
  // the previous one.
  if (!frame) {
    frame_.reset();
    setContentSize({});
    return false;
  }
  setSpriteFrame(*frame);
  return true;
}

void Sprite::setSpriteFrame(const SpriteFrame& frame) {
  frame_ = frame;
  // A frame of a page read when shown, kept by an animation: the page is read (or found held) now.
  if (!frame_->texture && frame_->page) {
    frame_->texture = frame_->page->texture();
    frame_->page.reset();
  }
  // Frame sizes are in texture pixels, content sizes in scene units: 200 pixels at 2 pixels per
  // unit give a width of 100. Without a texture, pixels count as units.
  const double ppu = frame_->texture ? frame_->texture->pixelsPerUnit() : 1;
  setContentSize({frame.originalSize.width / ppu, frame.originalSize.height / ppu});
}

void Sprite::setTextureRect(const Rect& pixels) {
  const double ppu = frame_ && frame_->texture ? frame_->texture->pixelsPerUnit() : 1;
  if (frame_) {
    // The rectangle is given upright; a rotated frame stores it turned.
    const Vec2 at = frame_->pictureOrigin + pixels.origin;
    // A 30 x 40 cut of a rotated frame is stored as 40 x 30. Zero offset and an original size
    // equal to the cut make it count as an untrimmed picture.
    frame_->rect = frame_->rotated ? Rect{at, {pixels.size.height, pixels.size.width}} : Rect{at, pixels.size};
    frame_->offset = {};
    frame_->originalSize = pixels.size;
  }
  setContentSize({pixels.size.width / ppu, pixels.size.height / ppu});
}

Rect Sprite::textureRect() const {
  if (!frame_) return {{0, 0}, contentSize()};
  return {frame_->rect.origin - frame_->pictureOrigin, frame_->trimmedSize()};
}

void Sprite::draw(Renderer& renderer, const DrawState& state) {
  if (!frame_ || !frame_->texture) return;
  // The picture keeps its place and size when the content size changes (strips of tiles).
  const Rect local = trimmedRectInNode(*frame_, flipX_, flipY_);
  drawPictureQuad(renderer, *frame_, state.world, local, {{0, 0}, frame_->trimmedSize()}, vertexColor(state, blend_),
                  blend_, flipX_, flipY_);
}

}  // namespace eng
