/*
 * Lays a black backdrop and two empty nodes, then, one second after the screen is first entered,
 * fills the first node with sprites and sets it moving.
 */
#include "editor/tesk_phy_layer.h"

#include "engine/action/move.h"
#include "engine/action/perform_with_delay.h"
#include "engine/action/repeat.h"
#include "engine/render/sprite.h"
#include "ui/sprite_factory.h"

namespace game {

TeskPhyLayer::TeskPhyLayer(const ScreenArg&) {
  addChild(eng::Node::create<eng::ColorLayer>(eng::Color4B{0, 0, 0, 255}, eng::Size{1280, 720}), -1);
  auto row = eng::Node::create();
  addChild(row);
  moveNode = row;
  auto beside = eng::Node::create();
  addChild(beside);
  moveNode2 = beside;
}

void TeskPhyLayer::onEnter() {
  Screen::onEnter();
  // Entering the screen again must not build a second row over the first.
  if (built_) return;
  built_ = true;
  eng::performWithDelay(this, 1, [this] { buildRow(); });
}

void TeskPhyLayer::buildRow() {
  eng::Node* row = moveNode.get();
  if (!row) return;
  double x = 0;
  for (int i = 0; i < 300; ++i) {
    auto sprite = ZKcreateSprite(std::string("Fight/map/Energy_04.png"));
    sprite->setPosition(x, 200);
    row->addChild(sprite);
    // Each sprite starts one pixel after the end of the one before.
    x += sprite->contentSize().width + 1;
  }
  // The move is relative, so each repeat goes on from where the last one ended.
  row->runAction(eng::RepeatForever::create(eng::MoveBy::create(10, {-6000, 0})));
}

}  // namespace game
