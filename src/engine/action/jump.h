#pragma once
// Jumps: a straight move with hops of a given height on top.

#include <memory>

#include "engine/action/path_move.h"

namespace eng {

// Moves by an offset while making `jumps` hops, each rising 4·h·u·(1−u) over its own fraction u.
class JumpBy : public PathMove {
 public:
  JumpBy(double duration, Vec2 delta, double height, int jumps)
      : PathMove(duration), delta_(delta), height_(height), jumps_(jumps < 1 ? 1 : jumps) {}
  static std::shared_ptr<JumpBy> create(double duration, Vec2 delta, double height, int jumps) {
    return std::make_shared<JumpBy>(duration, delta, height, jumps);
  }

 protected:
  Vec2 offsetAt(double t) const override;
  Vec2 delta_;

 private:
  double height_;
  int jumps_;
};

// Jumps to a point; like MoveTo, the displacement is fixed when it starts.
class JumpTo : public JumpBy {
 public:
  JumpTo(double duration, Vec2 to, double height, int jumps) : JumpBy(duration, {}, height, jumps), to_(to) {}
  static std::shared_ptr<JumpTo> create(double duration, Vec2 to, double height, int jumps) {
    return std::make_shared<JumpTo>(duration, to, height, jumps);
  }

 protected:
  void begin(Vec2 from) override { delta_ = to_ - from; }
  std::optional<Vec2> exactEnd() const override { return to_; }

 private:
  Vec2 to_;
};

}  // namespace eng
