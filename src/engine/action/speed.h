#pragma once
// Running an action faster or slower.

#include <memory>

#include "engine/action/action_group.h"

namespace eng {

// Steps another action at a multiple of the node's time; the rate may change while it runs.
class Speed : public Action, public ActionGroup {
 public:
  Speed(std::shared_ptr<Action> inner, double rate);
  static std::shared_ptr<Speed> create(std::shared_ptr<Action> inner, double rate) {
    return std::make_shared<Speed>(std::move(inner), rate);
  }
  void setRate(double rate) { rate_ = rate; }
  double rate() const { return rate_; }
  void startWithTarget(Node* target) override;
  void step(double dt) override;
  bool isDone() const override { return !inner_ || inner_->isDone(); }
  void stop() override;

 private:
  void finishStop() override;

  std::shared_ptr<Action> inner_;
  double rate_;
  bool started_ = false;
};

}  // namespace eng
