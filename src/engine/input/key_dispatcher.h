#pragma once
// Hands key presses and releases to the key listeners of the running scene, front first. A key
// that is held down is pressed once: repeats are dropped, and only a key that was pressed is
// released.

#include <set>

#include "engine/scene/touch.h"

namespace eng {

class KeyDispatcher {
 public:
  void pressed(Key key);
  void released(Key key);
  // Forgets held keys without releasing them (focus lost: their releases never come).
  void clear() { held_.clear(); }
  bool isHeld(Key key) const { return held_.contains(key); }

 private:
  std::set<Key> held_;
};

}  // namespace eng
