#pragma once
// The common ground of moves, jumps and curves: each adds its own path to whatever else moves the
// node meanwhile, so moves running together add up.

#include <optional>

#include "engine/base/geometry.h"
#include "engine/scene/action.h"

namespace eng {

// A move along a path given as a displacement from the start at each t. Between updates it
// takes over any other change of the node's position, so two moves at once add up, and a
// move "to" a point is a displacement fixed when it starts.
class PathMove : public FiniteTimeAction {
 public:
  using FiniteTimeAction::FiniteTimeAction;
  void startWithTarget(Node* target) override;
  void update(double t) final;

 protected:
  // Displacement from the start at t; offsetAt(1) is the whole move.
  virtual Vec2 offsetAt(double t) const = 0;
  // Called at start with the node's position; the "to" moves fix their displacement here.
  virtual void begin(Vec2) {}
  // Where a "to" move must land when nothing else moved the node, exactly.
  virtual std::optional<Vec2> exactEnd() const { return std::nullopt; }

 private:
  Vec2 origin_;    // position at start
  Vec2 start_;     // origin plus every outside move so far
  Vec2 previous_;  // what this move last set
};

}  // namespace eng
