/*
 * Interpolates the rotation between a start read from the node and an end that is fixed or derived
 * from it.
 */
#include "engine/action/rotate.h"

#include "engine/action/interpolate.h"
#include "engine/scene/node.h"

namespace eng {

void RotateTo::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  start_ = target->rotation();
}

void RotateTo::update(double t) {
  if (target_) target_->setRotation(interpolate::lerp(start_, end_, t));
}

void RotateBy::startWithTarget(Node* target) {
  RotateTo::startWithTarget(target);
  // Derived anew at each start: 90 degrees from 30 ends at 120, and a second run at 210.
  end_ = start_ + delta_;
}

}  // namespace eng
