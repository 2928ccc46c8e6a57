#pragma once
// Routes typed text, including the composition of an input method, to the focused text field.
// The window loop feeds it; a text field takes focus through it.

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/current.h"
#include "engine/base/geometry.h"
#include "engine/scene/handle.h"
#include "engine/scene/node.h"

namespace eng {

// What a focusable text field offers to the router.
class TextInputTarget {
 public:
  virtual ~TextInputTarget() = default;
  virtual void insertText(std::string_view utf8) = 0;
  // Text being composed by the input method, not yet committed; empty ends the composition.
  virtual void setComposition(std::string_view utf8) = 0;
  virtual void deleteBackward() = 0;
  // The return key.
  virtual void submit() = 0;
  // Focus was taken away (another field, or a tap elsewhere).
  virtual void focusLost() = 0;
  // Where the field lies, in scene coordinates, so the input method can place its window.
  virtual Rect inputArea() const = 0;
};

class TextInput : public Current<TextInput> {
 public:
  // `platform(on, area)` switches the system's text input (and input method window) on or off.
  using PlatformHook = std::function<void(bool on, Rect area)>;
  void setPlatformHook(PlatformHook hook) { hook_ = std::move(hook); }

  // `field` must be a Node that is also a TextInputTarget.
  void focus(Node* field);
  void blur(Node* field);
  TextInputTarget* focused() const;

  // Fed by the window loop.
  void onText(std::string_view utf8);
  void onComposition(std::string_view utf8);
  void onBackspace();
  void onReturn();

 private:
  Handle<Node> focused_;
  PlatformHook hook_;
};

}  // namespace eng
