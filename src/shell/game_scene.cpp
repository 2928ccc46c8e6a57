/*
 * Lays out a scene against the display's current fit. The scene takes the visible size, while the
 * layer root takes the design size and sits at the frame's origin. A subclass adds the root itself
 * through addLayerRoot, so it can put a background in first.
 */
#include "shell/game_scene.h"

#include "shell/my_app.h"
#include "ui/backdrop.h"
#include "ui/sprite_factory.h"

namespace game {
namespace {

eng::Vec2 displayCentre(const eng::Fit& fit) { return {fit.visible.width / 2, fit.visible.height / 2}; }

const eng::Fit& currentFit() {
  // Stands in when there is no director, so a scene can still be constructed.
  static const eng::Fit none;
  auto* d = eng::Director::current();
  return d ? d->fit() : none;
}

}  // namespace

GameScene::GameScene(SceneKind kind) : kind_(kind), root_(eng::Node::create()) {
  setContentSize(currentFit().visible);
  root_->setContentSize(currentFit().design);
  root_->setPosition(currentFit().frameOrigin());
}

void GameScene::addLayerRoot() { addChild(root_); }

std::shared_ptr<eng::Sprite> GameScene::addCentred(std::string_view picture, int z) {
  auto sprite = ZKcreateSprite(std::string(picture));
  placeCentred(sprite, z);
  return sprite;
}

void GameScene::placeCentred(const std::shared_ptr<eng::Node>& node, int z) {
  node->setPosition(displayCentre(currentFit()));
  // The name is the mark fitChanged looks for; without it the node would be shifted with the frame
  // instead of centred again.
  node->setName("centred");
  addChild(node, z);
}

void GameScene::addBackdrop(std::string_view picture, int z) { placeCentred(eng::Node::create<Backdrop>(picture), z); }

void GameScene::ClickBack() {
  if (auto* screen = app().getRunningLayer().get()) screen->ClickBack();
}

void GameScene::fitChanged(const eng::Fit& fit) {
  // Children placed from the frame keep their place on it; centred ones stay centred.
  const eng::Vec2 shift = fit.frameOrigin() - root_->position();
  setContentSize(fit.visible);
  for (const auto& child : children()) {
    if (child->name() == "centred") {
      child->setPosition(displayCentre(fit));
    } else {
      // The layer root is one of these children, so it lands on the new origin and the next shift
      // is measured from there. If the origin moves from (0, 0) to (80, 0), a dialog at (0, 0)
      // goes to (80, 0).
      child->setPosition(child->position() + shift);
    }
  }
}

}  // namespace game
