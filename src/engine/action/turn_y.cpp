/*
 * Animates scale x as faceScale_, fixed once at the start, times |cos| of the interpolated angle.
 */
#include "engine/action/turn_y.h"

#include <cmath>
#include <numbers>

#include "engine/action/interpolate.h"
#include "engine/scene/node.h"

namespace eng {

double TurnY::facing(double degrees) {
  double r = std::fmod(degrees, 360.0);
  // fmod keeps the sign, so -90 becomes 270 and meets the exact case below.
  if (r < 0) r += 360;
  if (r == 90 || r == 270) return 0;
  if (r == 0 || r == 180) return 1;
  return std::abs(std::cos(r * std::numbers::pi / 180.0));
}

void TurnY::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  const double f = facing(from_);
  const double sx = target->scaleX();
  // Scale x 0.5 at 60 degrees gives 0.5 / 0.5 = 1.
  faceScale_ = f > 1e-6 ? sx / f : std::copysign(std::abs(target->scaleY()), sx);
}

void TurnY::update(double t) {
  if (target_) target_->setScaleX(faceScale_ * facing(interpolate::lerp(from_, to_, t)));
}

}  // namespace eng
