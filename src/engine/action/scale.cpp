/*
 * Interpolates both axes independently from the scale read at the start.
 */
#include "engine/action/scale.h"

#include "engine/action/interpolate.h"
#include "engine/scene/node.h"

namespace eng {

void ScaleTo::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  startX_ = target->scaleX();
  startY_ = target->scaleY();
}

void ScaleTo::update(double t) {
  if (!target_) return;
  target_->setScaleX(interpolate::lerp(startX_, endX_, t));
  target_->setScaleY(interpolate::lerp(startY_, endY_, t));
}

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // Needs the start values the base call has just read. A factor of 1.5 takes scale 2 to 3, and a
  // repeated run takes it on to 4.5.
  endX_ = startX_ * factorX_;
  endY_ = startY_ * factorY_;
}

}  // namespace eng
