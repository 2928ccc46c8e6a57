#pragma once
// Blinking: the node goes on and off a number of times.

#include <memory>

#include "engine/scene/action.h"

namespace eng {

// Blinks the node `times` times in the duration; when it ends or is stopped the node gets back
// the visibility it had when the blink started.
class Blink : public FiniteTimeAction {
 public:
  Blink(double duration, int times) : FiniteTimeAction(duration), times_(times < 1 ? 1 : times) {}
  static std::shared_ptr<Blink> create(double duration, int times) { return std::make_shared<Blink>(duration, times); }
  void startWithTarget(Node* target) override;
  void update(double t) override;
  void stop() override;

 private:
  void restore();

  int times_;
  bool wasVisible_ = true;
  bool restored_ = true;
  std::weak_ptr<Node> alive_;
};

}  // namespace eng
