/*
 * Keeps a handle to one focused field and passes it text, composition, backspace and return;
 * without a focused field they are dropped.
 */
#include "engine/input/text_input.h"

namespace eng {

void TextInput::focus(Node* field) {
  auto* target = dynamic_cast<TextInputTarget*>(field);
  if (!target) return;
  TextInputTarget* old = focused();
  if (old == target) return;
  focused_ = field->handle();
  // The handle already names the new field, so a blur of the old one from inside focusLost() finds
  // no match and does not switch platform input off.
  if (old) old->focusLost();
  if (hook_) hook_(true, target->inputArea());
}

void TextInput::blur(Node* field) {
  if (!field || focused_.get() != field) return;
  TextInputTarget* target = focused();
  focused_.reset();
  if (target) target->focusLost();
  if (hook_) hook_(false, {});
}

TextInputTarget* TextInput::focused() const { return dynamic_cast<TextInputTarget*>(focused_.get()); }

void TextInput::onText(std::string_view utf8) {
  if (auto* t = focused()) t->insertText(utf8);
}

void TextInput::onComposition(std::string_view utf8) {
  if (auto* t = focused()) t->setComposition(utf8);
}

void TextInput::onBackspace() {
  if (auto* t = focused()) t->deleteBackward();
}

void TextInput::onReturn() {
  if (auto* t = focused()) t->submit();
}

}  // namespace eng
