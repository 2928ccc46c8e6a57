/*
 * Plays a frame animation by turning the progress of the action into a frame index and setting
 * that frame on the sprite. The sprite's frame at the start is remembered and put back at the end
 * or on stop if the animation asks for it. Frames are set only when they change.
 */
#include "engine/action/animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/sprite.h"

namespace eng {

Animate::Animate(std::shared_ptr<const Animation> animation)
    : FiniteTimeAction(animation ? animation->duration() : 0), animation_(std::move(animation)) {}

void Animate::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  sprite_ = dynamic_cast<Sprite*>(target);
  if (!sprite_) logError("frame animation run on a node that is not a sprite");
  alive_ = target ? target->weak_from_this() : std::weak_ptr<Node>{};
  original_ = sprite_ ? sprite_->spriteFrame() : std::nullopt;
  shown_.reset();
  restored_ = false;
}

void Animate::update(double t) {
  if (!sprite_ || !target_ || !animation_ || animation_->frames.empty()) return;
  const size_t count = animation_->frames.size();
  if (t >= 1) {
    if (animation_->restoreOriginalFrame) {
      restore();
    } else {
      show(count - 1);
    }
    return;
  }
  // Progress below 1 after a restore arms the next one.
  restored_ = false;
  const double delay = animation_->delayPerFrame;
  const int loops = std::max(animation_->loops, 1);
  // Frame k shows from k delays on; the slack keeps 60 Hz sums of a delay on the right frame.
  double index = delay > 0 ? std::floor(t * duration_ / delay + kTimeEpsilon) : 0;
  // With 4 frames of 0.1, 2 loops and a duration of 0.8, t = 0.7 gives index 5, so frame 1; the
  // clamp stops at 7.
  index = std::clamp(index, 0.0, static_cast<double>(count * loops - 1));
  show(static_cast<size_t>(index) % count);
}

void Animate::stop() {
  // sprite_ is a raw pointer, so the weak reference is asked first whether the node still exists.
  if (sprite_ && animation_ && animation_->restoreOriginalFrame && !alive_.expired()) restore();
  sprite_ = nullptr;
  FiniteTimeAction::stop();
}

void Animate::show(size_t frame) {
  if (shown_ == frame) return;
  shown_ = frame;
  sprite_->setSpriteFrame(animation_->frames[frame]);
}

void Animate::restore() {
  if (restored_) return;
  restored_ = true;
  // Forgotten, so the next show sets its frame even if the index is the same.
  shown_.reset();
  if (original_) sprite_->setSpriteFrame(*original_);
}

}  // namespace eng
