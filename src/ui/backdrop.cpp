/*
 * Scales a centred picture to the visible area and, once entered, compares that area each update
 * with the one last covered, rescaling only when they differ.
 */
#include "ui/backdrop.h"

#include <algorithm>
#include <string>

#include "ui/sprite_factory.h"

namespace game {

double coverScale(eng::Size picture, const eng::Fit& fit) {
  if (picture.width <= 0 || picture.height <= 0) return 1;
  // The larger ratio wins so that neither side falls short: a 1000 by 500 picture on a visible
  // 1200 by 500 gets 1.2, keeping its proportions and overflowing in height.
  return std::max({1.0, fit.visible.width / picture.width, fit.visible.height / picture.height});
}

Backdrop::Backdrop(std::string_view picture) {
  auto sprite = ZKcreateSprite(std::string(picture));
  addChild(sprite);
  sprite_ = sprite;
  coverDisplay();
}

void Backdrop::onEnter() {
  Node::onEnter();
  coverDisplay();
  scheduleUpdate([this](double) {
    const auto* director = eng::Director::current();
    if (director && !(director->fit().visible == coveredFor_.visible)) coverDisplay();
  });
}

void Backdrop::coverDisplay() {
  if (auto* director = eng::Director::current()) coveredFor_ = director->fit();
  if (auto* sprite = sprite_.get()) sprite->setScale(coverScale(sprite->contentSize(), coveredFor_));
}

std::shared_ptr<Backdrop> addBackdrop(eng::Node& parent, std::string_view picture, eng::Vec2 at, int z) {
  auto backdrop = eng::Node::create<Backdrop>(picture);
  backdrop->setPosition(at);
  parent.addChild(backdrop, z);
  return backdrop;
}

}  // namespace game
