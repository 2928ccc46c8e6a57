#pragma once
// Shows part of a sprite's picture by a percentage: a bar that fills from the left, or a radial
// sweep that starts at 12 o'clock and runs clockwise (counter-clockwise when reversed).

#include <memory>

#include "engine/render/sprite.h"

namespace eng {

enum class ProgressType { Bar, Radial };

class ProgressTimer : public Node {
 public:
  // Takes the sprite's picture, mirroring and blend; the timer's own opacity and tint apply.
  explicit ProgressTimer(std::shared_ptr<Sprite> sprite, ProgressType type = ProgressType::Radial);

  void setType(ProgressType t) { type_ = t; }
  ProgressType type() const { return type_; }
  // 0 to 100; values outside are clamped.
  void setPercentage(double p);
  double percentage() const { return percentage_; }
  void setReverseDirection(bool r) { reverse_ = r; }
  bool isReverseDirection() const { return reverse_; }
  Sprite* sprite() const { return sprite_.get(); }

  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  void drawBar(Renderer& renderer, const DrawState& state, const SpriteFrame& frame, const Rect& quad);
  void drawRadial(Renderer& renderer, const DrawState& state, const SpriteFrame& frame, const Rect& quad);

  std::shared_ptr<Sprite> sprite_;
  ProgressType type_;
  double percentage_ = 0;
  bool reverse_ = false;
};

}  // namespace eng
