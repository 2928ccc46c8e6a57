#pragma once
// Fades: opacity from wherever it stands when the fade starts.

#include <cstdint>
#include <memory>

#include "engine/scene/action.h"

namespace eng {

// Fades the node from its current opacity to the given one.
class FadeTo : public FiniteTimeAction {
 public:
  FadeTo(double duration, uint8_t opacity) : FiniteTimeAction(duration), end_(opacity) {}
  static std::shared_ptr<FadeTo> create(double duration, uint8_t opacity) {
    return std::make_shared<FadeTo>(duration, opacity);
  }
  void startWithTarget(Node* target) override;
  void update(double t) override;

 private:
  uint8_t start_ = 255;
  uint8_t end_;
};

// Fades from the current opacity to fully opaque.
class FadeIn : public FadeTo {
 public:
  explicit FadeIn(double duration) : FadeTo(duration, 255) {}
  static std::shared_ptr<FadeIn> create(double duration) { return std::make_shared<FadeIn>(duration); }
};

// Fades from the current opacity to fully transparent.
class FadeOut : public FadeTo {
 public:
  explicit FadeOut(double duration) : FadeTo(duration, 0) {}
  static std::shared_ptr<FadeOut> create(double duration) { return std::make_shared<FadeOut>(duration); }
};

}  // namespace eng
