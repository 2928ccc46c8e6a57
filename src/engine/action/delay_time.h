#pragma once
// A wait: takes its time and changes nothing.

#include <memory>

#include "engine/scene/action.h"

namespace eng {

// Waits for a duration; a wait of 0 ends in the next step.
class DelayTime : public FiniteTimeAction {
 public:
  explicit DelayTime(double seconds) : FiniteTimeAction(seconds) {}
  static std::shared_ptr<DelayTime> create(double seconds) { return std::make_shared<DelayTime>(seconds); }
  void update(double) override {}
};

}  // namespace eng
