#pragma once
// Turns in the plane, in degrees, positive clockwise.

#include <memory>

#include "engine/scene/action.h"

namespace eng {

// Turns the node from its current rotation to the given one, straight (no wrapping at 360).
class RotateTo : public FiniteTimeAction {
 public:
  RotateTo(double duration, double degrees) : FiniteTimeAction(duration), end_(degrees) {}
  static std::shared_ptr<RotateTo> create(double duration, double degrees) {
    return std::make_shared<RotateTo>(duration, degrees);
  }
  void startWithTarget(Node* target) override;
  void update(double t) override;

 protected:
  double start_ = 0;
  double end_;
};

// Turns the node by an angle.
class RotateBy : public RotateTo {
 public:
  RotateBy(double duration, double degrees) : RotateTo(duration, degrees), delta_(degrees) {}
  static std::shared_ptr<RotateBy> create(double duration, double degrees) {
    return std::make_shared<RotateBy>(duration, degrees);
  }
  void startWithTarget(Node* target) override;

 private:
  double delta_;
};

}  // namespace eng
