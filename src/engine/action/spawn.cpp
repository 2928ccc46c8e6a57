/*
 * Drives several finite actions from one shared t, rescaling it to each part's own duration at
 * every update. Without a target update does nothing, and finishStop passes the stop on to the
 * parts only after a start.
 */
#include "engine/action/spawn.h"

#include <algorithm>

namespace eng {
namespace {

double longest(const std::vector<std::shared_ptr<FiniteTimeAction>>& parts) {
  double d = 0;
  for (auto& p : parts)
    if (p) d = std::max(d, p->duration());
  return d;
}

}  // namespace

Spawn::Spawn(std::vector<std::shared_ptr<FiniteTimeAction>> parts) : FiniteTimeAction(longest(parts)) {
  for (auto& p : parts) {
    // Null entries are dropped here as in longest(), so the later loops can call each part
    // unchecked.
    if (!p) continue;
    adopt(*p);
    parts_.push_back(std::move(p));
  }
}

void Spawn::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  watch(target);
  for (auto& p : parts_) p->startWithTarget(target);
  started_ = true;
}

void Spawn::update(double t) {
  if (!target_) return;
  Stepping stepping(*this);
  const double time = t * duration_;
  for (auto& p : parts_) {
    const double d = p->duration();
    double local;
    if (d <= kTimeEpsilon) {
      local = 1;
    } else if (d + kTimeEpsilon >= duration_) {
      local = t;  // a longest part follows the whole curve, overshoot included
    } else {
      // With a duration of 2, a part of 0.5 gets 0.25 / 0.5 = 0.5 at t = 0.125, and 1 from t =
      // 0.25 on.
      local = time + kTimeEpsilon >= d ? 1 : time / d;
    }
    p->update(local);
    if (halted()) return;
  }
}

void Spawn::stop() {
  if (!holdStop()) finishStop();
}

void Spawn::finishStop() {
  if (started_)
    for (auto& p : parts_) p->stop();
  started_ = false;
  FiniteTimeAction::stop();
}

}  // namespace eng
