#pragma once
// Hands the fingers on the screen to the nodes of the running scene: each touch-down goes front to
// back to the nodes under it until one swallows it, and the rest of that touch goes only to the
// nodes that claimed it.

#include <map>
#include <memory>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"
#include "engine/scene/touch.h"

namespace eng {

class TouchDispatcher {
 public:
  // Points are in scene coordinates. A down for a finger that is still down ends the old touch
  // with a cancel first.
  void began(int id, Vec2 location);
  void moved(int id, Vec2 location);
  void ended(int id, Vec2 location);
  void cancelled(int id);
  // Cancels every touch still down (the window lost focus, the game goes to the background).
  void cancelAll();

  size_t activeCount() const { return active_.size(); }
  bool isActive(int id) const { return active_.contains(id); }

 private:
  enum class Phase { Moved, Ended, Cancelled };
  struct Receiver {
    std::weak_ptr<Node> node;
    bool observer = false;
  };
  struct Active {
    Touch touch;
    std::vector<Receiver> receivers;  // observers first, then claimants front to back
  };

  void deliver(Active& active, Phase phase);
  // Whether the node has claimed a finger that is still down; a single-touch node then lets
  // other fingers pass by.
  bool holdsAFinger(const Node* node) const;

  std::map<int, Active> active_;
};

}  // namespace eng
