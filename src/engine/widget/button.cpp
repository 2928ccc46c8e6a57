/*
 * Follows one touch at a time from press to release and turns it into picture changes and events.
 * tracking_ says that a touch is held, highlighted_ that it is over the button, and showState()
 * picks the picture from these flags and the enabled state. Flags and picture are updated before
 * emit() runs, so listeners see the new state. The button's own touch listener and outside callers
 * go through the same touch methods.
 */
#include "engine/widget/button.h"

#include "engine/render/sprite.h"

namespace eng {
namespace {

constexpr int kTitleSize = 14;

std::optional<SpriteFrame> frameFor(std::string_view name) { return name.empty() ? std::nullopt : lookUpPicture(name); }

}  // namespace

Button::Button(const ButtonPictures& pictures) {
  setAnchorPoint({0.5, 0.5});
  picture_ = Node::create<Sprite>();
  addChild(picture_);
  setPictures(pictures);
  // touchEnabled_ is tested only as a touch begins, so switching it off during a press lets that
  // press finish normally.
  setTouchListener({.onBegan = [this](const Touch& t) { return touchEnabled_ && touchBegan(t); },
                    .onMoved = [this](const Touch& t) { touchMoved(t); },
                    .onEnded = [this](const Touch& t) { touchEnded(t); },
                    .onCancelled = [this](const Touch&) { touchCancelled(); },
                    .swallow = true});
}

Button::~Button() = default;

void Button::setPictures(const ButtonPictures& pictures) {
  normal_ = frameFor(pictures.normal);
  pressed_ = frameFor(pictures.pressed);
  disabled_ = frameFor(pictures.disabled);
  showState();
}

void Button::setNormalPicture(std::string_view name) {
  normal_ = frameFor(name);
  showState();
}

void Button::setPressedPicture(std::string_view name) {
  pressed_ = frameFor(name);
  showState();
}

void Button::setDisabledPicture(std::string_view name) {
  disabled_ = frameFor(name);
  showState();
}

Size Button::pictureSize() const {
  if (!normal_) return {};
  // Pixels become design units here: 200 pixels at 2 per unit give 100. The normal picture is
  // measured whatever state is showing.
  const double ppu = normal_->texture ? normal_->texture->pixelsPerUnit() : 1;
  return {normal_->originalSize.width / ppu, normal_->originalSize.height / ppu};
}

void Button::showState() {
  const std::optional<SpriteFrame>* frame = &normal_;
  if (!enabled_ && disabled_) frame = &disabled_;
  if (enabled_ && highlighted_ && pressed_) frame = &pressed_;
  if (*frame) {
    picture_->setSpriteFrame(**frame);
  } else {
    picture_->setPicture("");
  }
}

Label& Button::titleLabel() {
  if (!title_) {
    title_ = Node::create<Label>("", LabelStyle{.size = kTitleSize});
    addChild(title_);
  }
  return *title_;
}

void Button::setTitleText(std::string_view utf8) { titleLabel().setText(utf8); }
void Button::setTitleFontSize(int size) { titleLabel().setFontSize(size); }
void Button::setTitleColor(Color3B color) { titleLabel().setTextColor(color); }

void Button::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!enabled_) {
    // A touch held now ends without a click.
    tracking_ = false;
    // enabled_ is already false, so the pressed picture cannot be chosen. No event is raised, and
    // the later lift is ignored because tracking_ is off.
    setHighlighted(false);
  }
  showState();
}

void Button::addEventListener(Listener listener) {
  if (listener) listeners_.push_back(std::move(listener));
}

void Button::emit(ButtonEvent event) {
  // A listener may remove the button or bind more listeners; neither disturbs this round.
  auto keep = weak_from_this().lock();
  const size_t n = listeners_.size();
  // The second bound covers a listener that clears the list during the round.
  for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
    Listener fn = listeners_[i];
    fn(*this, event);
  }
}

void Button::setHighlighted(bool on) {
  // Without this return, a repeated press would store the zoomed scale as the base. With zoom 1.5
  // and scale 2, the press shows 3 and the release restores 2.
  if (on == highlighted_) return;
  highlighted_ = on;
  if (zoom_ != 1) {
    if (on) {
      baseScaleX_ = scaleX(), baseScaleY_ = scaleY();
      setScaleX(baseScaleX_ * zoom_);
      setScaleY(baseScaleY_ * zoom_);
    } else {
      setScaleX(baseScaleX_);
      setScaleY(baseScaleY_);
    }
  }
  showState();
}

bool Button::hitTest(Vec2 worldPoint) const {
  const Size s = picture_->contentSize();
  if (s.width <= 0 && s.height <= 0) return Node::hitTest(worldPoint);
  return picture_->nodeToWorldTransform().applyRect({{0, 0}, s}).contains(worldPoint);
}

bool Button::touchBegan(const Touch& touch) {
  if (!enabled_ || tracking_ || isDisposed() || !hitTest(touch.location)) return false;
  tracking_ = true;
  setHighlighted(true);
  emit(ButtonEvent::Began);
  return true;
}

void Button::touchMoved(const Touch& touch) {
  if (!tracking_ || !enabled_) return;
  const bool inside = hitTest(touch.location);
  // Slid events are raised only on crossing the edge; Moved follows in either case.
  if (inside != highlighted_) {
    setHighlighted(inside);
    emit(inside ? ButtonEvent::SlidOn : ButtonEvent::SlidOff);
  }
  emit(ButtonEvent::Moved);
}

void Button::touchEnded(const Touch& touch) {
  if (!tracking_) return;
  tracking_ = false;
  // Tested before the highlight ends, so a zoomed button is still judged at its enlarged size.
  const bool inside = hitTest(touch.location);
  setHighlighted(false);
  emit(inside ? ButtonEvent::Ended : ButtonEvent::Cancelled);
}

void Button::touchCancelled() {
  if (!tracking_) return;
  tracking_ = false;
  setHighlighted(false);
  emit(ButtonEvent::Cancelled);
}

}  // namespace eng
