/*
 * Drives one inner action through successive loops, stopping and restarting it at each boundary.
 * Repeat derives the loop from its own normalised time, whereas RepeatForever steps the inner
 * action and carries over the time left.
 */
#include "engine/action/repeat.h"

#include <algorithm>

namespace eng {
namespace {

double repeatedDuration(const std::shared_ptr<FiniteTimeAction>& inner, int times) {
  return inner && times > 0 ? inner->duration() * times : 0;
}

}  // namespace

// times_ is initialised from inner_, which must therefore stay declared before it. A missing inner
// action makes times_ 0, so times_ > 0 implies that inner_ is set.
Repeat::Repeat(std::shared_ptr<FiniteTimeAction> inner, int times)
    : FiniteTimeAction(repeatedDuration(inner, times)), inner_(std::move(inner)), times_(inner_ ? times : 0) {
  if (inner_) adopt(*inner_);
}

void Repeat::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  watch(target);
  loop_ = 0;
  started_ = times_ > 0;
  if (started_) inner_->startWithTarget(target);
}

void Repeat::update(double t) {
  if (!target_ || !started_) return;
  Stepping stepping(*this);
  const double d = inner_->duration();
  const double time = t * duration_;
  // Finishes each loop that the time has passed, so a long step skips none: with d = 1, 3 times
  // and time 2.5, two loops end here and the third gets 0.5. The last loop is left out, staying
  // started until stop().
  while (loop_ + 1 < times_ && (d <= kTimeEpsilon || time + kTimeEpsilon >= (loop_ + 1) * d)) {
    inner_->update(1);
    // The inner update can run callbacks or remove the node, so the state is checked before going
    // on.
    if (halted()) return;
    inner_->stop();
    ++loop_;
    inner_->startWithTarget(target_);
  }
  double local;
  if (d <= kTimeEpsilon) {
    local = 1;
  } else if (loop_ + 1 == times_ && t >= 1) {
    local = 1 + (time - duration_) / d;  // exactly 1 at the end; past it under an overshooting ease
  } else {
    local = std::min((time - loop_ * d) / d, 1.0);
    // The epsilon may end a loop slightly early, leaving the time just short of the new one. The
    // first loop keeps negative values, so an easing dip reaches the inner action.
    if (loop_ > 0) local = std::max(local, 0.0);
  }
  inner_->update(local);
}

void Repeat::stop() {
  if (!holdStop()) finishStop();
}

void Repeat::finishStop() {
  if (started_) inner_->stop();
  started_ = false;
  FiniteTimeAction::stop();
}

RepeatForever::RepeatForever(std::shared_ptr<FiniteTimeAction> inner) : inner_(std::move(inner)) {
  if (inner_) adopt(*inner_);
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  watch(target);
  started_ = inner_ != nullptr;
  if (started_) inner_->startWithTarget(target);
}

void RepeatForever::step(double dt) {
  if (!target_ || !started_) return;
  Stepping stepping(*this);
  inner_->step(dt);
  if (halted()) return;
  while (inner_->isDone()) {
    // Read before the restart: a loop of length 1 at elapsed 1.2 carries 0.2 into the next.
    const double carried = std::max(inner_->elapsed() - inner_->duration(), 0.0);
    inner_->stop();
    inner_->startWithTarget(target_);
    // A loop of no length would be done again at once and never leave this while.
    if (inner_->duration() <= FiniteTimeAction::kTimeEpsilon) break;
    inner_->step(carried);  // a step of 0 still runs what is due at the start of the loop
    if (halted()) return;
  }
}

void RepeatForever::stop() {
  if (!holdStop()) finishStop();
}

void RepeatForever::finishStop() {
  if (started_) inner_->stop();
  started_ = false;
  Action::stop();
}

}  // namespace eng
