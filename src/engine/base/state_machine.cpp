/*
 * Moves between named states: an event is looked up, the current state is checked against its list
 * of sources, and enter() stores the target and runs that state's callback. The constructor goes
 * through enter() too, once events and callbacks are in place.
 */
#include "engine/base/state_machine.h"

#include <algorithm>

#include "engine/base/log.h"

namespace eng {

StateMachine::StateMachine(Setup setup) : onEnter_(std::move(setup.onEnter)) {
  for (auto& e : setup.events) {
    if (events_.contains(e.name)) {
      logError("state machine: event \"" + e.name + "\" is defined twice; the first holds");
      continue;
    }
    std::string key = e.name;
    events_.emplace(std::move(key), std::move(e));
  }
  enter({}, std::move(setup.initial), {});
}

bool StateMachine::canFire(std::string_view event) const {
  auto it = events_.find(event);
  if (it == events_.end()) return false;
  const auto& from = it->second.from;
  return std::find(from.begin(), from.end(), state_) != from.end();
}

bool StateMachine::fire(std::string_view event, std::any args) {
  if (!canFire(event)) return false;
  const Event& e = events_.find(event)->second;
  // Checked after canFire(), so the current state must be among the event's sources even here.
  if (e.to == state_) return true;
  enter(e.name, e.to, std::move(args));
  return true;
}

void StateMachine::enter(std::string event, std::string to, std::any args) {
  Transition t{.event = std::move(event), .from = state_, .to = std::move(to), .args = std::move(args)};
  // Stored before the callback runs, so an event fired from inside it starts from the new state.
  state_ = t.to;
  auto it = onEnter_.find(t.to);
  if (it == onEnter_.end() || !it->second) return;
  // A copy: the callback may destroy the object that owns this machine.
  EnterCallback callback = it->second;
  // No member may be touched after this call, here or in fire(), as the machine may be gone.
  callback(t);
}

}  // namespace eng
