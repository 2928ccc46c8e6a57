#pragma once
// Tints: the node's colour from wherever it stands when the tint starts.

#include <memory>

#include "engine/base/color.h"
#include "engine/scene/action.h"

namespace eng {

// Tints the node from its current colour to the given one.
class TintTo : public FiniteTimeAction {
 public:
  TintTo(double duration, Color3B color) : FiniteTimeAction(duration), end_(color) {}
  static std::shared_ptr<TintTo> create(double duration, Color3B color) {
    return std::make_shared<TintTo>(duration, color);
  }
  void startWithTarget(Node* target) override;
  void update(double t) override;

 protected:
  Color3B start_;
  Color3B end_;
};

// Changes each channel of the node's colour by a signed amount (the result stays in 0..255).
class TintBy : public TintTo {
 public:
  TintBy(double duration, int dr, int dg, int db) : TintTo(duration, {}), dr_(dr), dg_(dg), db_(db) {}
  static std::shared_ptr<TintBy> create(double duration, int dr, int dg, int db) {
    return std::make_shared<TintBy>(duration, dr, dg, db);
  }
  void startWithTarget(Node* target) override;

 private:
  int dr_, dg_, db_;
};

}  // namespace eng
