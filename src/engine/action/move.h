#pragma once
// Straight moves, by an offset or to a point.

#include <memory>

#include "engine/action/path_move.h"

namespace eng {

// Moves the node by an offset in a duration.
class MoveBy : public PathMove {
 public:
  MoveBy(double duration, Vec2 delta) : PathMove(duration), delta_(delta) {}
  static std::shared_ptr<MoveBy> create(double duration, Vec2 delta) {
    return std::make_shared<MoveBy>(duration, delta);
  }

 protected:
  Vec2 offsetAt(double t) const override { return delta_ * t; }
  Vec2 delta_;
};

// Moves the node to a point: the displacement is fixed when the move starts, so other moves at
// the same time shift where it ends.
class MoveTo : public MoveBy {
 public:
  MoveTo(double duration, Vec2 to) : MoveBy(duration, {}), to_(to) {}
  static std::shared_ptr<MoveTo> create(double duration, Vec2 to) { return std::make_shared<MoveTo>(duration, to); }

 protected:
  void begin(Vec2 from) override { delta_ = to_ - from; }
  std::optional<Vec2> exactEnd() const override { return to_; }

 private:
  Vec2 to_;
};

}  // namespace eng
