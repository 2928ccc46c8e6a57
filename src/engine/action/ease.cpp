/*
 * Passes start, eased time and stop on to one inner action; without an inner action the duration
 * is 0 and updates do nothing.
 */
#include "engine/action/ease.h"

namespace eng {

// The base class is initialised first, so it reads the duration before inner is moved from; the
// body must use inner_.
Ease::Ease(std::shared_ptr<FiniteTimeAction> inner, easing::Curve curve)
    : FiniteTimeAction(inner ? inner->duration() : 0), inner_(std::move(inner)), curve_(std::move(curve)) {
  if (inner_) adopt(*inner_);
  if (!curve_) curve_ = easing::linear;
}

void Ease::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  watch(target);
  started_ = inner_ != nullptr;
  if (started_) inner_->startWithTarget(target);
}

void Ease::update(double t) {
  if (!target_ || !started_) return;
  Stepping stepping(*this);
  // Both ends bypass the curve, so its rounding can't keep the inner action from landing exactly.
  inner_->update(t == 0 || t == 1 ? t : curve_(t));
}

void Ease::stop() {
  if (!holdStop()) finishStop();
}

void Ease::finishStop() {
  if (started_) inner_->stop();
  started_ = false;
  FiniteTimeAction::stop();
}

}  // namespace eng
