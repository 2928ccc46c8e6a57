#pragma once
// An easing curve laid over another action.

#include <memory>

#include "engine/action/action_group.h"
#include "engine/action/easing.h"

namespace eng {

// Runs an action through a curve of its normalised time: any action, a spawn of a sequence and a
// jump included, since every action is a function of t. The eased time is exactly 0 and 1 at the
// ends; in between it may pass beyond them.
class Ease : public FiniteTimeAction, public ActionGroup {
 public:
  Ease(std::shared_ptr<FiniteTimeAction> inner, easing::Curve curve);
  static std::shared_ptr<Ease> create(std::shared_ptr<FiniteTimeAction> inner, easing::Curve curve) {
    return std::make_shared<Ease>(std::move(inner), std::move(curve));
  }
  void startWithTarget(Node* target) override;
  void update(double t) override;
  void stop() override;

 private:
  void finishStop() override;

  std::shared_ptr<FiniteTimeAction> inner_;
  easing::Curve curve_;
  bool started_ = false;
};

}  // namespace eng
