/*
 * Turns any number of updates into one execute() per start; the concrete actions then change the
 * node or call a function.
 */
#include "engine/action/instant.h"

#include "engine/render/sprite.h"
#include "engine/scene/node.h"

namespace eng {

void InstantAction::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  done_ = false;
}

void InstantAction::update(double) {
  // This null check is what lets the execute() methods use target_ directly.
  if (done_ || !target_) return;
  // Set before execute(), so an update made from within the call can't run it a second time.
  done_ = true;
  execute();
}

void CallFunc::execute() {
  if (fn_) fn_();
}

void RemoveSelf::execute() { target_->removeFromParent(); }

void Show::set(Node& target) const { target.setVisible(true); }

void Hide::set(Node& target) const { target.setVisible(false); }

void ToggleVisibility::execute() { target_->setVisible(!target_->isVisible()); }

void Place::set(Node& target) const { target.setPosition(position_); }

void FlipX::set(Node& target) const {
  if (auto* sprite = dynamic_cast<Sprite*>(&target)) sprite->setFlippedX(flipped_);
}

}  // namespace eng
