/*
 * Fades by bytes from an opacity read at each start, so a restarted fade sets out from the node's
 * opacity at that moment.
 */
#include "engine/action/fade.h"

#include "engine/action/interpolate.h"
#include "engine/scene/node.h"

namespace eng {

void FadeTo::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  start_ = target->opacity();
}

void FadeTo::update(double t) {
  if (target_) target_->setOpacity(interpolate::lerpByte(start_, end_, t));
}

}  // namespace eng
