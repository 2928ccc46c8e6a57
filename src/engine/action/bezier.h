#pragma once
// Cubic Bezier moves.

#include <memory>

#include "engine/action/path_move.h"

namespace eng {

// The two control points and the end of a cubic curve that starts at the node.
struct BezierPath {
  Vec2 control1;
  Vec2 control2;
  Vec2 end;
};

// Moves along a curve whose points are offsets from the start.
class BezierBy : public PathMove {
 public:
  BezierBy(double duration, BezierPath path) : PathMove(duration), path_(path) {}
  static std::shared_ptr<BezierBy> create(double duration, BezierPath path) {
    return std::make_shared<BezierBy>(duration, path);
  }

 protected:
  Vec2 offsetAt(double t) const override;
  BezierPath path_;
};

// Moves along a curve given in the parent's coordinates; made relative when it starts.
class BezierTo : public BezierBy {
 public:
  BezierTo(double duration, BezierPath path) : BezierBy(duration, path), absolute_(path) {}
  static std::shared_ptr<BezierTo> create(double duration, BezierPath path) {
    return std::make_shared<BezierTo>(duration, path);
  }

 protected:
  void begin(Vec2 from) override;
  std::optional<Vec2> exactEnd() const override { return absolute_.end; }

 private:
  BezierPath absolute_;
};

}  // namespace eng
