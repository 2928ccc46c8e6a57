/*
 * Blends a node's colour from the one captured at start to an end colour.
 */
#include "engine/action/tint.h"

#include "engine/action/interpolate.h"
#include "engine/scene/node.h"

namespace eng {

void TintTo::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  start_ = target->color();
}

void TintTo::update(double t) {
  if (target_) target_->setColor(interpolate::lerpColor(start_, end_, t));
}

void TintBy::startWithTarget(Node* target) {
  // Must come first: it fills start_, which the sums below read afresh at each start.
  TintTo::startWithTarget(target);
  end_ = {interpolate::toByte(start_.r + dr_), interpolate::toByte(start_.g + dg_),
          interpolate::toByte(start_.b + db_)};
}

}  // namespace eng
