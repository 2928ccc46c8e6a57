/*
 * Keeps one sprite as the node's child and swaps it on request; flips and size queries act on the
 * sprite held at that moment and do nothing, or give zero, without one.
 */
#include "ui/my_image.h"

#include "engine/action/fade.h"
#include "ui/sprite_factory.h"

namespace game {

MyImage::MyImage() { setCascadeOpacityEnabled(true); }

void MyImage::setSprite(std::string_view path, int fade) {
  if (auto* old = mySp.get()) old->removeFromParent();
  mySp.reset();
  auto sprite = ZKcreateSprite(std::string(path));
  // The old picture is already gone here, so a failed load leaves the node empty.
  if (!sprite) return;
  sprite->setCascadeOpacityEnabled(true);
  mySp = sprite;
  addChild(sprite);
  if (fade == 1) {
    sprite->setOpacity(0);
    sprite->runAction(eng::FadeIn::create(0.5));
  }
}

void MyImage::setFlipX(bool flip) {
  // Only the held sprite is flipped: after setSprite puts in another, the flip must be set again.
  if (auto* sp = mySp.get()) sp->setFlippedX(flip);
}

void MyImage::setFlipY(bool flip) {
  if (auto* sp = mySp.get()) sp->setFlippedY(flip);
}

eng::Size MyImage::getSpContentSize() const {
  auto* sp = mySp.get();
  return sp ? sp->contentSize() : eng::Size{};
}

std::shared_ptr<MyImage> addImage(eng::Node& parent, std::string_view path, eng::Vec2 at, int z) {
  auto node = eng::Node::create<MyImage>();
  node->setSprite(path);
  node->setPosition(at);
  parent.addChild(node, z);
  return node;
}

}  // namespace game
