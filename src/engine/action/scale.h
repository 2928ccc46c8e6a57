#pragma once
// Scaling to a size or by a factor.

#include <memory>

#include "engine/scene/action.h"

namespace eng {

// Scales the node from its current scale to the given one.
class ScaleTo : public FiniteTimeAction {
 public:
  ScaleTo(double duration, double sx, double sy) : FiniteTimeAction(duration), endX_(sx), endY_(sy) {}
  ScaleTo(double duration, double s) : ScaleTo(duration, s, s) {}
  static std::shared_ptr<ScaleTo> create(double duration, double s) { return std::make_shared<ScaleTo>(duration, s); }
  static std::shared_ptr<ScaleTo> create(double duration, double sx, double sy) {
    return std::make_shared<ScaleTo>(duration, sx, sy);
  }
  void startWithTarget(Node* target) override;
  void update(double t) override;

 protected:
  double startX_ = 1, startY_ = 1;
  double endX_, endY_;
};

// Multiplies the node's scale by factors over the duration.
class ScaleBy : public ScaleTo {
 public:
  ScaleBy(double duration, double fx, double fy) : ScaleTo(duration, fx, fy), factorX_(fx), factorY_(fy) {}
  ScaleBy(double duration, double f) : ScaleBy(duration, f, f) {}
  static std::shared_ptr<ScaleBy> create(double duration, double f) { return std::make_shared<ScaleBy>(duration, f); }
  static std::shared_ptr<ScaleBy> create(double duration, double fx, double fy) {
    return std::make_shared<ScaleBy>(duration, fx, fy);
  }
  void startWithTarget(Node* target) override;

 private:
  double factorX_, factorY_;
};

}  // namespace eng
