/*
 * Delays a stop that arrives while parts are being stepped: holdStop marks it, halted makes this
 * group and those nested in it break off, and the outermost Stepping carries it out.
 */
#include "engine/action/action_group.h"

#include "engine/scene/node.h"

namespace eng {

void ActionGroup::adopt(Action& part) {
  if (auto* group = dynamic_cast<ActionGroup*>(&part)) group->link_->parent = link_;
}

void ActionGroup::watch(Node* target) {
  node_.reset();
  if (target) node_ = target->weak_from_this();
}

bool ActionGroup::halted() const {
  auto node = node_.lock();
  if (!node) return true;
  // Must come before the held checks, so that a removed node's remaining calls still run.
  if (node->isDisposed()) return false;
  if (link_->held) return true;
  for (auto up = link_->parent.lock(); up; up = up->parent.lock())
    if (up->held) return true;
  return false;
}

bool ActionGroup::holdStop() {
  if (depth_ == 0) return false;
  link_->held = true;
  return true;
}

ActionGroup::Stepping::~Stepping() {
  if (--group_.depth_ == 0 && group_.link_->held) {
    // Cleared first, so finishStop runs with no stop pending.
    group_.link_->held = false;
    group_.finishStop();
  }
}

}  // namespace eng
