/*
 * Forwards scaled time to one inner action; with a null inner it starts nothing, ignores steps and
 * counts as done.
 */
#include "engine/action/speed.h"

namespace eng {

Speed::Speed(std::shared_ptr<Action> inner, double rate) : inner_(std::move(inner)), rate_(rate) {
  if (inner_) adopt(*inner_);
}

void Speed::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  watch(target);
  started_ = inner_ != nullptr;
  if (started_) inner_->startWithTarget(target);
}

void Speed::step(double dt) {
  if (!target_ || !started_) return;
  Stepping stepping(*this);
  // At rate 2, a dt of 0.1 reaches the inner action as 0.2.
  inner_->step(dt * rate_);
}

void Speed::stop() {
  if (!holdStop()) finishStop();
}

void Speed::finishStop() {
  if (started_) inner_->stop();
  started_ = false;
  Action::stop();
}

}  // namespace eng
