#include "engine/action/blink.h"

#include <cmath>

#include "engine/scene/node.h"

namespace eng {

void Blink::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  wasVisible_ = target->isVisible();
  restored_ = false;
  alive_ = target->weak_from_this();
}

void Blink::update(double t) {
  if (!target_) return;
  if (t >= 1) {
    restore();
    return;
  }
  restored_ = false;
  const double slice = 1.0 / times_;
  // Each slice shows its first half as it was and its second half the other way.
  const bool secondHalf = std::fmod(t, slice) > slice / 2;
  target_->setVisible(secondHalf ? wasVisible_ : !wasVisible_);
}

void Blink::stop() {
  if (!alive_.expired()) restore();
  FiniteTimeAction::stop();
}

void Blink::restore() {
  if (restored_ || !target_) return;
  restored_ = true;
  target_->setVisible(wasVisible_);
}

}  // namespace eng
