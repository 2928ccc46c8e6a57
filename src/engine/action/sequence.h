#pragma once
// One action after another.

#include <memory>
#include <vector>

#include "engine/action/action_group.h"

namespace eng {

// Runs its parts one after another: each starts when the one before it ends, instant parts due
// at the same time run in order within one step, and the time a step carries past the end of a
// part counts in the next. As a function of t it may be wrapped in an ease.
class Sequence : public FiniteTimeAction, public ActionGroup {
 public:
  explicit Sequence(std::vector<std::shared_ptr<FiniteTimeAction>> parts);
  static std::shared_ptr<Sequence> create(std::vector<std::shared_ptr<FiniteTimeAction>> parts) {
    return std::make_shared<Sequence>(std::move(parts));
  }
  void startWithTarget(Node* target) override;
  void update(double t) override;
  void stop() override;
  // The openings of its parts up to the first that takes time or does more than settings.
  bool applyOpening(Node& target) override;

 private:
  struct Part {
    std::shared_ptr<FiniteTimeAction> action;
    double start;
    bool started = false;
  };
  void finishStop() override;
  double localTime(double t, double time) const;

  std::vector<Part> parts_;
  size_t current_ = 0;
};

}  // namespace eng
