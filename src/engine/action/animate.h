#pragma once
// Playing a frame animation on a sprite.

#include <memory>
#include <optional>

#include "engine/action/animation.h"
#include "engine/scene/action.h"

namespace eng {

class Sprite;

// Sets the frames of an animation on its sprite in turn. On any other node it does nothing
// (and logs once per start).
class Animate : public FiniteTimeAction {
 public:
  explicit Animate(std::shared_ptr<const Animation> animation);
  static std::shared_ptr<Animate> create(std::shared_ptr<const Animation> animation) {
    return std::make_shared<Animate>(std::move(animation));
  }
  void startWithTarget(Node* target) override;
  void update(double t) override;
  void stop() override;

 private:
  void show(size_t frame);
  void restore();

  std::shared_ptr<const Animation> animation_;
  Sprite* sprite_ = nullptr;
  std::weak_ptr<Node> alive_;
  std::optional<SpriteFrame> original_;
  std::optional<size_t> shown_;
  bool restored_ = false;
};

}  // namespace eng
