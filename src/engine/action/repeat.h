#pragma once
// Repeating an action a number of times, or for ever.

#include <memory>

#include "engine/action/action_group.h"

namespace eng {

// Runs an action `times` times back to back. The time a step carries past the end of one loop
// counts in the next, so n loops take n times the length whatever the step.
class Repeat : public FiniteTimeAction, public ActionGroup {
 public:
  Repeat(std::shared_ptr<FiniteTimeAction> inner, int times);
  static std::shared_ptr<Repeat> create(std::shared_ptr<FiniteTimeAction> inner, int times) {
    return std::make_shared<Repeat>(std::move(inner), times);
  }
  void startWithTarget(Node* target) override;
  void update(double t) override;
  void stop() override;
  bool applyOpening(Node& target) override { return times_ > 0 && inner_->applyOpening(target); }

 private:
  void finishStop() override;

  std::shared_ptr<FiniteTimeAction> inner_;
  int times_;
  int loop_ = 0;  // loops finished
  bool started_ = false;
};

// Runs an action again and again until stopped, carrying each step's remainder into the next
// loop. A loop of no length runs once a step.
class RepeatForever : public Action, public ActionGroup {
 public:
  explicit RepeatForever(std::shared_ptr<FiniteTimeAction> inner);
  static std::shared_ptr<RepeatForever> create(std::shared_ptr<FiniteTimeAction> inner) {
    return std::make_shared<RepeatForever>(std::move(inner));
  }
  void startWithTarget(Node* target) override;
  void step(double dt) override;
  bool isDone() const override { return false; }
  void stop() override;
  // The loop's opening; the loop itself never ends.
  bool applyOpening(Node& target) override {
    if (inner_) inner_->applyOpening(target);
    return false;
  }

 private:
  void finishStop() override;

  std::shared_ptr<FiniteTimeAction> inner_;
  bool started_ = false;
};

}  // namespace eng
