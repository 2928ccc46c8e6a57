#pragma once
// A single-line text input box: a tap focuses it, typed and composed text (input methods) goes
// in, a placeholder shows while it is empty. Its content size is the box, anchored at its centre;
// text longer than the box scrolls to keep its end in view and is clipped to the box.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/input/text_input.h"
#include "engine/scene/node.h"
#include "engine/text/font_face.h"

namespace eng {

class Label;

enum class TextFieldEvent {
  Began,    // the field took the focus
  Changed,  // the player changed the text (typing, a committed composition, backspace)
  Ended,    // the field lost the focus (a tap elsewhere, return, another field)
  Return,   // the return key; the field then loses the focus
};

struct TextFieldStyle {
  FontFace font = labelFont();
  int size = 24;
  Color3B color = Color3B::white();
  Color3B placeholderColor{150, 150, 150};
  double padding = 8;  // between the box's left edge and the text
};

class TextField : public Node, public TextInputTarget {
 public:
  using Listener = std::function<void(TextField&, TextFieldEvent)>;

  explicit TextField(Size box, TextFieldStyle style = {});
  ~TextField() override;

  // The committed text. Setting it raises no event; line breaks are dropped and the maximum
  // length applies.
  const std::string& text() const { return text_; }
  void setText(std::string_view utf8);
  // What the input method is composing and has not committed yet.
  const std::string& composition() const { return composition_; }
  // Takes the composition into the text, as if the input method had committed it. Call it before
  // reading the text for a confirm that the player may press mid-composition.
  void commitComposition();

  void setPlaceholder(std::string_view utf8);
  const std::string& placeholder() const { return placeholder_; }
  // The most characters (code points) the text may hold; 0: no limit.
  void setMaxLength(size_t characters);
  size_t maxLength() const { return maxLength_; }

  // Every listener added is called, in the order of adding.
  void addEventListener(Listener listener);

  void focus();
  void blur();
  bool isFocused() const { return focused_; }

  // TextInputTarget, fed by the text input router while focused.
  void insertText(std::string_view utf8) override;
  void setComposition(std::string_view utf8) override;
  void deleteBackward() override;
  void submit() override;
  void focusLost() override;
  Rect inputArea() const override;

  void visit(Renderer& renderer, const DrawState& parentState) override;
  void draw(Renderer& renderer, const DrawState& state) override;
  void onExit() override;

 private:
  void emit(TextFieldEvent event);
  void refresh();
  // Appends as much of the text as the maximum length lets in; true when anything went in.
  bool append(std::string_view utf8);

  TextFieldStyle style_;
  std::string text_;
  std::string composition_;
  std::string placeholder_;
  size_t maxLength_ = 0;
  bool focused_ = false;
  bool quiet_ = false;  // leaving the scene: lose the focus without telling anyone
  std::vector<Listener> listeners_;

  std::shared_ptr<Label> textLabel_;
  std::shared_ptr<Label> compositionLabel_;
  double caretX_ = 0;
  double underlineFrom_ = 0, underlineTo_ = 0;
};

}  // namespace eng
