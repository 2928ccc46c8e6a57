/*
 * Places the node at a shifting start plus offsetAt(t), remembering each position it sets.
 */
#include "engine/action/path_move.h"

#include "engine/scene/node.h"

namespace eng {

void PathMove::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  origin_ = start_ = previous_ = target->position();
  begin(origin_);
}

void PathMove::update(double t) {
  if (!target_) return;
  // Takes in outside moves: if 10 was set and 13 is found, start_ grows by 3.
  start_ += target_->position() - previous_;
  Vec2 p = start_ + offsetAt(t);
  if (t == 1 && start_ == origin_) {
    if (auto end = exactEnd()) p = *end;
  }
  target_->setPosition(p);
  previous_ = p;
}

}  // namespace eng
