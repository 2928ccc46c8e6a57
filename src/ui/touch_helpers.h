#pragma once
// Every tappable thing of the game is wired here: a node made tappable with the game's press
// feedback, a push button bound to its press or its click, and a button registered in a list
// cell so that the list decides between a tap and a scroll. Each tap plays "ClickBtn" and calls
// its handler with the value given when it was wired.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/node.h"
#include "engine/widget/button.h"

namespace game {

// The phases a raw handler hears: the platform's, and "celled" from a scrolling list.
enum class ImageTouchPhase { Began, Moved, Ended, Celled, Cancelled };

struct ImageTouchEvent {
  ImageTouchPhase phase = ImageTouchPhase::Began;
  eng::Node* node = nullptr;
  eng::Vec2 point;  // scene coordinates
};

enum class CallBackType {
  Tap = 0,  // sound, dimming while pressed, the handler on a lift inside the node
  Raw = 1,  // every phase straight to `raw`, no sound, no dimming
};

struct ImageTouchOptions {
  std::function<void(int para)> listener;
  int para = 0;
  CallBackType callBackType = CallBackType::Tap;
  // Raw mode: answers the platform (true on Began claims the touch).
  std::function<bool(const ImageTouchEvent&)> raw;
  // False: no dimming while pressed.
  bool touchEffect = true;
};

// Makes the node tappable, one touch at a time, over the box of the node and its children.
// Nothing for no node.
std::shared_ptr<eng::Node> addImageTouch(std::shared_ptr<eng::Node> node, ImageTouchOptions options);
// An image path or "#frame" first becomes a sprite.
std::shared_ptr<eng::Node> addImageTouch(std::string_view image, ImageTouchOptions options);
template <class T>
std::shared_ptr<T> addImageTouch(std::shared_ptr<T> node, ImageTouchOptions options) {
  addImageTouch(std::shared_ptr<eng::Node>(node), std::move(options));
  return node;
}

struct ButtonImages {
  std::string n;  // normal
  std::string p;  // pressed; empty: the normal one
  std::string d;  // disabled; empty: the normal one
};

struct ButtonTouchOptions {
  std::function<void(int para)> listener;  // without one, nothing is bound
  int para = 0;
  // True: the handler runs at each press (also when the held finger slides back on); otherwise
  // at a click.
  bool PressClick = false;
};

// A new push button from images (an empty record makes one without images), or from one normal
// image; or binds a button made beforehand and returns it. Binding again adds a listener.
std::shared_ptr<eng::Button> addButtonTouch(const ButtonImages& images, ButtonTouchOptions options = {});
std::shared_ptr<eng::Button> addButtonTouch(std::string_view normal, ButtonTouchOptions options = {});
std::shared_ptr<eng::Button> addButtonTouch(std::shared_ptr<eng::Button> button, ButtonTouchOptions options = {});

// Registers a tappable node or push button in a list cell: its own touch goes off, and the list
// hands it the touches that begin on it. Nothing without a cell.
void addListLayerBtn(eng::Node* cell, eng::Node* button);

}  // namespace game
