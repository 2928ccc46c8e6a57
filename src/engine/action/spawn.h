#pragma once
// Actions at the same time.

#include <memory>
#include <vector>

#include "engine/action/action_group.h"

namespace eng {

// Runs its parts together; it lasts as long as its longest part, and the shorter ones hold their
// end once their time is over.
class Spawn : public FiniteTimeAction, public ActionGroup {
 public:
  explicit Spawn(std::vector<std::shared_ptr<FiniteTimeAction>> parts);
  static std::shared_ptr<Spawn> create(std::vector<std::shared_ptr<FiniteTimeAction>> parts) {
    return std::make_shared<Spawn>(std::move(parts));
  }
  void startWithTarget(Node* target) override;
  void update(double t) override;
  void stop() override;

 private:
  void finishStop() override;

  std::vector<std::shared_ptr<FiniteTimeAction>> parts_;
  bool started_ = false;
};

}  // namespace eng
