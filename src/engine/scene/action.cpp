/*
 * Steps timed actions and keeps the list of those booked on nodes. An entry is added unstarted,
 * started and stepped by update while its node runs unpaused, and marked removed once done or
 * cancelled. During update removal only marks entries, and the list is compacted at the end, so
 * indexes stay valid while actions add or remove others.
 */
#include "engine/scene/action.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace eng {

void FiniteTimeAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
}

void FiniteTimeAction::step(double dt) {
  elapsed_ += dt;
  double t = duration_ <= kTimeEpsilon ? 1.0 : std::min(1.0, elapsed_ / duration_);
  // Same test as isDone, so the last update gets exactly 1 even when the summed steps fall
  // slightly short.
  if (elapsed_ + kTimeEpsilon >= duration_) t = 1.0;
  update(t);
}

bool FiniteTimeAction::isDone() const { return elapsed_ + kTimeEpsilon >= duration_; }

Action* ActionManager::add(Node* target, std::shared_ptr<Action> action) {
  if (!target || !action) return nullptr;
  // The raw target pointer is used only after this weak one shows the node still lives, so a node
  // without a shared owner is refused.
  std::weak_ptr<Node> alive = target->weak_from_this();
  if (alive.expired()) {
    logError("runAction on a node that is not shared");
    return nullptr;
  }
  Action* raw = action.get();
  entries_.push_back({std::move(action), target, std::move(alive)});
  if (!target->isPaused()) raw->applyOpening(*target);
  return raw;
}

void ActionManager::finish(Entry& e) {
  e.removed = true;
  // Only what began is stopped, and never on a node already freed (stop may touch it).
  if (!e.started || e.alive.expired()) return;
  // The copy keeps the action alive through stop(), which may change the list; the entry is not
  // touched afterwards.
  auto keep = e.action;
  keep->stop();
}

void ActionManager::removeAllFor(const Node* target) {
  // By index, since stop() may book an action and move the entries in memory.
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].target != target || entries_[i].removed) continue;
    finish(entries_[i]);
  }
  if (!updating_) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void ActionManager::remove(Action* action) {
  for (auto& e : entries_) {
    if (e.action.get() != action || e.removed) continue;
    finish(e);
    break;
  }
  if (!updating_) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void ActionManager::removeByTag(const Node* target, int tag) {
  if (Action* a = getByTag(target, tag)) remove(a);
}

Action* ActionManager::getByTag(const Node* target, int tag) const {
  for (auto& e : entries_)
    if (!e.removed && e.target == target && e.action->tag() == tag) return e.action.get();
  return nullptr;
}

size_t ActionManager::countFor(const Node* target) const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [target](const Entry& e) { return !e.removed && e.target == target; }));
}

void ActionManager::update(double dt) {
  updating_ = true;
  const size_t n = entries_.size();  // actions booked during this step wait for the next one
  for (size_t i = 0; i < n; ++i) {
    if (entries_[i].removed) continue;
    if (entries_[i].alive.expired()) {
      entries_[i].removed = true;
      continue;
    }
    Node* target = entries_[i].target;
    if (!target->isRunning() || target->isPaused()) continue;
    std::shared_ptr<Action> action = entries_[i].action;  // survives its own removal
    if (!entries_[i].started) {
      // Set before the start, so that an action cancelled from within startWithTarget is still
      // stopped.
      entries_[i].started = true;
      action->startWithTarget(target);
    }
    action->step(dt);
    // The entry is looked up afresh because step may have grown the list. One removed during its
    // own step has already been through finish and must not be stopped twice.
    if (!entries_[i].removed && action->isDone()) finish(entries_[i]);
  }
  updating_ = false;
  std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

}  // namespace eng
