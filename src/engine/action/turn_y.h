#pragma once
// A turn about the node's vertical axis, drawn as a horizontal squash: scale x follows the
// cosine of the angle, so 90 and 270 degrees are edge-on.

#include <memory>

#include "engine/scene/action.h"

namespace eng {

// Turns the node (and its children) about its vertical axis from one angle to another. The width
// it has when facing the viewer is taken at the start: its scale x divided by |cos| of the first
// angle, or, starting edge-on, the size of its scale y (so a card made larger while edge-on turns
// back at its new size). It ends exactly edge-on or exactly facing.
class TurnY : public FiniteTimeAction {
 public:
  TurnY(double duration, double fromDegrees, double toDegrees)
      : FiniteTimeAction(duration), from_(fromDegrees), to_(toDegrees) {}
  static std::shared_ptr<TurnY> create(double duration, double fromDegrees, double toDegrees) {
    return std::make_shared<TurnY>(duration, fromDegrees, toDegrees);
  }
  void startWithTarget(Node* target) override;
  void update(double t) override;

  // |cos| of an angle in degrees, exact at multiples of 90.
  static double facing(double degrees);

 private:
  double from_, to_;
  double faceScale_ = 1;
};

}  // namespace eng
