#pragma once
// What the actions that drive other actions (sequence, spawn, repeat, ease, speed) share: a stop
// that arrives while they are stepping their parts is held until the step returns.

#include <memory>

#include "engine/scene/action.h"

namespace eng {

class Node;

// Mixed into every action that owns parts. When a part's callback stops the whole action (a
// callback stopping its own sequence), the rest of that step is skipped; when a callback removes
// the node instead, the calls due in the same step still run (a call after "remove self"), since
// the node's memory lasts until the end of the frame. Once the node is freed nothing more runs.
class ActionGroup {
 public:
  ActionGroup(const ActionGroup&) = delete;
  ActionGroup& operator=(const ActionGroup&) = delete;

 protected:
  ActionGroup() = default;
  ~ActionGroup() = default;

  // Makes a part that is itself a group see a stop held here.
  void adopt(Action& part);
  // Remembers the node, to learn whether it was removed or freed during a step.
  void watch(Node* target);
  // True when stepping must end at once.
  bool halted() const;
  // For stop(): true when the stop has to wait for the running step to return.
  bool holdStop();
  // The real stop, run by stop() or at the end of the step that held it.
  virtual void finishStop() = 0;

  // Brackets the stepping of parts; the outermost bracket runs a held stop when it closes.
  class Stepping {
   public:
    explicit Stepping(ActionGroup& group) : group_(group) { ++group_.depth_; }
    ~Stepping();
    Stepping(const Stepping&) = delete;
    Stepping& operator=(const Stepping&) = delete;

   private:
    ActionGroup& group_;
  };

 private:
  // Shared so that a part outliving its group (kept elsewhere) finds the chain simply ends.
  struct Link {
    bool held = false;
    std::weak_ptr<Link> parent;
  };

  std::shared_ptr<Link> link_ = std::make_shared<Link>();
  std::weak_ptr<Node> node_;
  int depth_ = 0;
};

}  // namespace eng
