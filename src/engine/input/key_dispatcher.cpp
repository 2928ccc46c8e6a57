#include "engine/input/key_dispatcher.h"

#include <functional>
#include <memory>
#include <vector>

#include "engine/input/front_to_back.h"
#include "engine/scene/director.h"

namespace eng {
namespace {

bool hasKeyListener(const Node& n) {
  const KeyListener* l = n.keyListener();
  return l && l->enabled;
}

void dispatch(Key key, bool press) {
  Director* director = Director::current();
  Scene* scene = director ? director->runningScene() : nullptr;
  if (!scene) return;
  std::vector<std::shared_ptr<Node>> order;
  collectFrontToBack(*scene, hasKeyListener, order);
  for (auto& node : order) {
    // A listener may remove its own node, its screen or the scene: check each one as it comes.
    if (!isLiveAndVisible(*node)) continue;
    KeyListener* l = node->keyListener();
    if (!l || !l->enabled) continue;
    std::function<void(Key)> fn = press ? l->onPressed : l->onReleased;
    if (fn) fn(key);
  }
}

}  // namespace

void KeyDispatcher::pressed(Key key) {
  if (!held_.insert(key).second) return;
  dispatch(key, true);
}

void KeyDispatcher::released(Key key) {
  if (held_.erase(key) == 0) return;
  dispatch(key, false);
}

}  // namespace eng
