#include "engine/input/touch_dispatcher.h"

#include <functional>

#include "engine/input/front_to_back.h"
#include "engine/scene/director.h"

namespace eng {
namespace {

bool hasTouchListener(const Node& n) {
  const TouchListener* l = n.touchListener();
  return l && l->enabled;
}

// The listener of a node that may still hear a touch, or null.
TouchListener* liveListener(const std::shared_ptr<Node>& node) {
  if (!node || !node->isRunning() || node->isDisposed()) return nullptr;
  TouchListener* l = node->touchListener();
  return l && l->enabled ? l : nullptr;
}

}  // namespace

void TouchDispatcher::began(int id, Vec2 location) {
  if (active_.contains(id)) cancelled(id);
  Director* director = Director::current();
  Scene* scene = director ? director->runningScene() : nullptr;
  if (!scene) return;

  Active active;
  active.touch = {.id = id, .location = location, .previous = location, .start = location};

  // Taken before any handler runs: nodes added by a handler do not hear this touch, and nodes
  // removed by one are passed over.
  std::vector<std::shared_ptr<Node>> order;
  collectFrontToBack(*scene, hasTouchListener, order, location);

  for (auto& node : order) {
    TouchListener* l = liveListener(node);
    if (!l || !l->observer || !node->isVisibleInTree()) continue;
    active.receivers.push_back({node, true});
    // Copied: the handler may replace its own listener while it runs.
    if (auto fn = l->onBegan) fn(active.touch);
  }
  for (auto& node : order) {
    TouchListener* l = liveListener(node);
    if (!l || l->observer || !node->isVisibleInTree()) continue;
    if (!l->multiTouch && holdsAFinger(node.get())) continue;
    if (!node->hitTest(location)) continue;
    // Read before the call: a handler that removes its own node still swallows the touch.
    const bool swallow = l->swallow;
    auto fn = l->onBegan;
    if (!fn || !fn(active.touch)) continue;
    active.receivers.push_back({node, false});
    if (swallow) break;
  }
  if (active.receivers.empty()) return;
  active_[id] = std::move(active);
}

void TouchDispatcher::moved(int id, Vec2 location) {
  auto it = active_.find(id);
  if (it == active_.end()) return;
  Touch& t = it->second.touch;
  t.previous = t.location;
  t.location = location;
  // Work on a copy: a handler may start or end other touches.
  Active copy = it->second;
  deliver(copy, Phase::Moved);
}

void TouchDispatcher::ended(int id, Vec2 location) {
  auto it = active_.find(id);
  if (it == active_.end()) return;
  Active active = std::move(it->second);
  active_.erase(it);
  active.touch.previous = active.touch.location;
  active.touch.location = location;
  deliver(active, Phase::Ended);
}

void TouchDispatcher::cancelled(int id) {
  auto it = active_.find(id);
  if (it == active_.end()) return;
  Active active = std::move(it->second);
  active_.erase(it);
  active.touch.previous = active.touch.location;
  deliver(active, Phase::Cancelled);
}

void TouchDispatcher::cancelAll() {
  std::vector<int> ids;
  for (auto& [id, a] : active_) ids.push_back(id);
  for (int id : ids) cancelled(id);
}

void TouchDispatcher::deliver(Active& active, Phase phase) {
  for (auto& r : active.receivers) {
    std::shared_ptr<Node> node = r.node.lock();
    TouchListener* l = liveListener(node);
    if (!l) continue;
    std::function<void(const Touch&)> fn = phase == Phase::Moved   ? l->onMoved
                                           : phase == Phase::Ended ? l->onEnded
                                                                   : l->onCancelled;
    if (fn) fn(active.touch);
  }
}

bool TouchDispatcher::holdsAFinger(const Node* node) const {
  for (auto& [id, a] : active_)
    for (auto& r : a.receivers)
      if (!r.observer && r.node.lock().get() == node) return true;
  return false;
}

}  // namespace eng
