#include "engine/action/sequence.h"

#include <algorithm>

namespace eng {
namespace {

double totalDuration(const std::vector<std::shared_ptr<FiniteTimeAction>>& parts) {
  double sum = 0;
  for (auto& p : parts)
    if (p) sum += p->duration();
  return sum;
}

}  // namespace

Sequence::Sequence(std::vector<std::shared_ptr<FiniteTimeAction>> parts) : FiniteTimeAction(totalDuration(parts)) {
  double start = 0;  // the same running sum as the duration, so the last part ends exactly there
  for (auto& p : parts) {
    if (!p) continue;
    adopt(*p);
    parts_.push_back({p, start});
    start += p->duration();
  }
}

void Sequence::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  watch(target);
  current_ = 0;
  for (auto& p : parts_) p.started = false;
}

void Sequence::update(double t) {
  if (!target_ || parts_.empty()) return;
  Stepping stepping(*this);
  const double time = t * duration_;
  const size_t last = parts_.size() - 1;
  // An easing curve may turn back over parts already passed: set them back to their start.
  while (current_ > 0 && time + kTimeEpsilon < parts_[current_].start) {
    if (parts_[current_].started) {
      parts_[current_].action->update(0);
      if (halted()) return;
    }
    --current_;
  }
  // Finish the parts whose time is over, starting each one as it is reached.
  for (;;) {
    Part& p = parts_[current_];
    if (!p.started) {
      p.started = true;
      p.action->startWithTarget(target_);
    }
    if (current_ == last || time + kTimeEpsilon < p.start + p.action->duration()) break;
    p.action->update(1);
    if (halted()) return;
    ++current_;
  }
  parts_[current_].action->update(localTime(t, time));
}

double Sequence::localTime(double t, double time) const {
  const Part& p = parts_[current_];
  const double d = p.action->duration();
  if (d <= kTimeEpsilon) return 1;
  // The last part follows the whole curve past its end (an overshooting ease), and lands on
  // exactly 1 when the sequence does.
  if (current_ + 1 == parts_.size() && t >= 1) return 1 + (time - duration_) / d;
  double local = std::min((time - p.start) / d, 1.0);
  return current_ > 0 ? std::max(local, 0.0) : local;
}

bool Sequence::applyOpening(Node& target) {
  for (auto& p : parts_)
    if (!p.action->applyOpening(target) || p.action->duration() > kTimeEpsilon) return false;
  return true;
}

void Sequence::stop() {
  if (!holdStop()) finishStop();
}

void Sequence::finishStop() {
  for (auto& p : parts_) {
    if (!p.started) continue;
    p.started = false;
    p.action->stop();
  }
  current_ = 0;
  FiniteTimeAction::stop();
}

}  // namespace eng
