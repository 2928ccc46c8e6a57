/*
 * Turns touches into a click sound, a dimming fade and a handler call. For a plain node, one
 * shared ImageTouch receives both the platform's touches and those a list passes on, so both
 * routes behave alike. Push buttons go through bindButton instead and get the sound and the
 * handler but no fade from here. addListLayerBtn is called on something already wired: it turns
 * off the direct touch and records the node in the cell's ListCellButtons.
 */
#include "ui/touch_helpers.h"

#include "engine/action/actions.h"
#include "ui/list_touch.h"
#include "ui/sound_manager.h"
#include "ui/sprite_factory.h"

namespace game {
namespace {

// Marks the press fade, so that fadeTo stops only its own earlier action and leaves the node's
// other actions running.
constexpr int kPressFadeTag = 0x7a11;

void playClick() {
  if (auto* sounds = SoundManager::current()) sounds->PlayEfSound("ClickBtn");
}

// The tap feedback and handler of one node made tappable; the platform's listener and the list's
// `onTouch_` both come here.
class ImageTouch {
 public:
  // The opacity is read once, at wiring, and each fade back returns to it, so a node's resting
  // opacity should be set before it is made tappable.
  ImageTouch(eng::Node& node, ImageTouchOptions options)
      : node_(node.shared_from_this()), options_(std::move(options)), opacity_(node.opacity()) {}

  bool handle(ImageTouchPhase phase, eng::Vec2 point) {
    eng::Node* node = node_.get();
    if (!node) return false;
    // Raw mode leaves before the sound and the fade; without a `raw` function the answer is false,
    // so the touch is not claimed.
    if (options_.callBackType == CallBackType::Raw) {
      auto raw = options_.raw;
      return raw && raw({.phase = phase, .node = node, .point = point});
    }
    switch (phase) {
      case ImageTouchPhase::Began:
        playClick();
        // Half by integer division: a node wired at 255 dims to 127.
        fadeTo(opacity_ / 2);
        return true;
      case ImageTouchPhase::Moved:
        fadeTo(inside(*node, point) ? opacity_ / 2 : opacity_);
        return true;
      // The list has taken the touch over, for a scroll say: the node brightens again and the
      // handler is not called.
      case ImageTouchPhase::Celled:
        fadeTo(opacity_);
        return false;
      case ImageTouchPhase::Ended: {
        // The handler may remove the node: keep what the fade needs, and fade afterwards.
        auto keep = node->shared_from_this();
        if (inside(*node, point)) callHandler();
        fadeTo(opacity_);
        return true;
      }
      case ImageTouchPhase::Cancelled:
        fadeTo(opacity_);
        return true;
    }
    return true;
  }

 private:
  static bool inside(const eng::Node& node, eng::Vec2 point) { return node.worldBoundsWithChildren().contains(point); }

  // Runs only for a lift inside the node, so sliding off before lifting cancels the tap.
  void callHandler() {
    // A copy: the handler may rebind or remove the node.
    if (auto fn = options_.listener) fn(options_.para);
  }

  // Each fade takes over from the one before, so the latest (the fade back at the lift) wins.
  void fadeTo(int opacity) {
    // Looked up again, because the handler that ran just before the last fade may have let the
    // node go.
    eng::Node* node = node_.get();
    if (!node || !options_.touchEffect) return;
    node->stopActionByTag(kPressFadeTag);
    auto fade = eng::FadeTo::create(0.5, static_cast<uint8_t>(opacity));
    fade->setTag(kPressFadeTag);
    node->runAction(fade);
  }

  eng::Handle<eng::Node> node_;
  ImageTouchOptions options_;
  int opacity_;
};

void bindButton(eng::Button& button, ButtonTouchOptions options) {
  if (!options.listener) return;
  const bool onPress = options.PressClick;
  button.addEventListener([fn = options.listener, para = options.para, onPress](eng::Button&, eng::ButtonEvent e) {
    // SlidOn counts as a press, so with PressClick a finger that slides off and back on runs the
    // handler twice in one touch.
    const bool press = e == eng::ButtonEvent::Began || e == eng::ButtonEvent::SlidOn;
    if (onPress ? press : e == eng::ButtonEvent::Ended) {
      playClick();
      fn(para);
    }
  });
}

}  // namespace

std::shared_ptr<eng::Node> addImageTouch(std::shared_ptr<eng::Node> node, ImageTouchOptions options) {
  if (!node) return nullptr;
  // The closures below share ownership of `touch`, which refers back to the node through a Handle
  // and checks it on each touch.
  auto touch = std::make_shared<ImageTouch>(*node, std::move(options));
  node->setTouchListener(
      {.onBegan = [touch](const eng::Touch& t) { return touch->handle(ImageTouchPhase::Began, t.location); },
       .onMoved = [touch](const eng::Touch& t) { touch->handle(ImageTouchPhase::Moved, t.location); },
       .onEnded = [touch](const eng::Touch& t) { touch->handle(ImageTouchPhase::Ended, t.location); },
       .onCancelled = [touch](const eng::Touch& t) { touch->handle(ImageTouchPhase::Cancelled, t.location); },
       .swallow = true});
  // Wiring a node again replaces its list handler, so that a list does not reach the earlier
  // options.
  if (auto* old = node->component<ListTouchHandler>()) node->removeComponent(old);
  node->addComponent(std::make_shared<ListTouchHandler>([touch](const ListTouchEvent& e) {
    // Whatever is neither Began nor Ended becomes Celled, which in tap mode restores the opacity
    // and answers false.
    const ImageTouchPhase phase = e.name == ListTouchPhase::Began   ? ImageTouchPhase::Began
                                  : e.name == ListTouchPhase::Ended ? ImageTouchPhase::Ended
                                                                    : ImageTouchPhase::Celled;
    return touch->handle(phase, e.point);
  }));
  return node;
}

std::shared_ptr<eng::Node> addImageTouch(std::string_view image, ImageTouchOptions options) {
  return addImageTouch(std::shared_ptr<eng::Node>(ZKcreateSprite(std::string(image))), std::move(options));
}

std::shared_ptr<eng::Button> addButtonTouch(const ButtonImages& images, ButtonTouchOptions options) {
  auto button = eng::Node::create<eng::Button>(eng::ButtonPictures{images.n, images.p, images.d});
  bindButton(*button, std::move(options));
  return button;
}

std::shared_ptr<eng::Button> addButtonTouch(std::string_view normal, ButtonTouchOptions options) {
  return addButtonTouch(ButtonImages{.n = std::string(normal)}, std::move(options));
}

std::shared_ptr<eng::Button> addButtonTouch(std::shared_ptr<eng::Button> button, ButtonTouchOptions options) {
  if (button) bindButton(*button, std::move(options));
  return button;
}

void addListLayerBtn(eng::Node* cell, eng::Node* button) {
  if (!cell || !button) return;
  // A push button has its own touch switch, while other nodes are silenced through their listener.
  // That listener must exist by now: one set after this call would start out enabled and compete
  // with the list.
  if (auto* b = dynamic_cast<eng::Button*>(button)) {
    b->setTouchEnabled(false);
  } else if (auto* listener = button->touchListener()) {
    listener->enabled = false;
  }
  // The first button registered creates the cell's component and later ones join it, in the order
  // of the calls.
  auto* buttons = cell->component<ListCellButtons>();
  if (!buttons) {
    auto made = std::make_shared<ListCellButtons>();
    buttons = made.get();
    cell->addComponent(std::move(made));
  }
  buttons->layerBtn.emplace_back(button->shared_from_this());
}

}  // namespace game
