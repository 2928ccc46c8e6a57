#pragma once
// A push button: a picture for each of its states (normal, pressed, disabled), an optional title,
// and its own swallowing touch handling, which can be switched off so that a scrolling list can
// drive the button with touches of its own.
//
// The button's origin is the CENTRE of its picture, and its children are placed from there: a
// child at (0, 0) sits in the middle of the button. To get that, the button node itself has no
// content size (as an empty node); the picture is a child centred on the origin, so the button's
// box (the union of its children) holds the picture. pictureSize() gives the picture's size.
//
// An owner that gives the button a touch listener of its own replaces the button's handling: the
// button then never shows its pressed picture by itself.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/text/label.h"

namespace eng {

class Sprite;

enum class ButtonEvent {
  Began,      // a touch went down on the button: a press
  Moved,      // the held touch moved
  SlidOff,    // the held touch left the button: it shows normal again
  SlidOn,     // the held touch came back onto the button: a press again
  Ended,      // the touch lifted on the button after going down on it: a click
  Cancelled,  // the touch lifted off the button, or was cancelled: no click
};

struct ButtonPictures {
  std::string normal;    // a file, or "#frame"
  std::string pressed;   // empty: the normal picture
  std::string disabled;  // empty: the normal picture
};

class Button : public Node {
 public:
  using Listener = std::function<void(Button&, ButtonEvent)>;

  explicit Button(const ButtonPictures& pictures = {});
  ~Button() override;

  // Pictures may be swapped at any time; the one for the present state shows at once.
  void setPictures(const ButtonPictures& pictures);
  void setNormalPicture(std::string_view name);
  void setPressedPicture(std::string_view name);
  void setDisabledPicture(std::string_view name);
  Size pictureSize() const;

  // The title, centred on the button; made on first use.
  Label& titleLabel();
  void setTitleText(std::string_view utf8);
  void setTitleFontSize(int size);
  void setTitleColor(Color3B color);

  // A disabled button shows its disabled picture and takes no touch, its own or synthetic.
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  // Switches the button's own touch handling; the synthetic calls below work either way.
  void setTouchEnabled(bool on) { touchEnabled_ = on; }
  bool isTouchEnabled() const { return touchEnabled_; }
  // Scales the whole button by `factor` while it shows pressed; 1 (the default) does not zoom.
  void setPressedZoom(double factor) { zoom_ = factor; }
  // Whether the pressed picture is showing.
  bool isHighlighted() const { return highlighted_; }

  // Every listener added is called, in the order of adding; binding again adds another.
  void addEventListener(Listener listener);
  void clearEventListeners() { listeners_.clear(); }

  // The touch phases, as the button's own listener calls them and as a scrolling list may call
  // them from its own handling. touchBegan answers whether the button takes the touch.
  bool touchBegan(const Touch& touch);
  void touchMoved(const Touch& touch);
  void touchEnded(const Touch& touch);
  void touchCancelled();

  // The picture's box; with no picture, the children's.
  bool hitTest(Vec2 worldPoint) const override;

 private:
  void showState();
  void setHighlighted(bool on);
  void emit(ButtonEvent event);

  // One sprite shows the picture of the present state; it is the first child, so whatever the
  // owner adds at z 0 or above lies over it and anything below 0 under it.
  std::shared_ptr<Sprite> picture_;
  std::optional<SpriteFrame> normal_, pressed_, disabled_;
  std::shared_ptr<Label> title_;
  std::vector<Listener> listeners_;
  bool enabled_ = true;
  bool touchEnabled_ = true;
  bool tracking_ = false;
  bool highlighted_ = false;
  double zoom_ = 1;
  double baseScaleX_ = 1, baseScaleY_ = 1;
};

}  // namespace eng
