/*
 * Forwards each event by its variant type to the touch dispatcher, the key dispatcher or the
 * current text input. Backspace and return need memory: the press decides whether the field or the
 * key listeners get the key, and editing_ holds that choice until the release or an interrupt.
 */
#include "engine/input/input_router.h"

#include "engine/input/text_input.h"

namespace eng {
namespace {

bool editsText(Key k) { return k == Key::Backspace || k == Key::Enter; }

TextInput* focusedInput() {
  TextInput* in = TextInput::current();
  return in && in->focused() ? in : nullptr;
}

}  // namespace

void InputRouter::dispatch(std::span<const InputEvent> events) {
  for (const auto& e : events) dispatch(e);
}

void InputRouter::dispatch(const InputEvent& event) {
  if (auto* t = std::get_if<TouchEvent>(&event)) {
    switch (t->phase) {
      case TouchPhase::Down:
        touches_.began(t->id, t->location);
        break;
      case TouchPhase::Move:
        touches_.moved(t->id, t->location);
        break;
      case TouchPhase::Up:
        touches_.ended(t->id, t->location);
        break;
      case TouchPhase::Cancel:
        touches_.cancelled(t->id);
        break;
    }
  } else if (auto* k = std::get_if<KeyEvent>(&event)) {
    onKey(*k);
  } else if (auto* text = std::get_if<TextEvent>(&event)) {
    if (TextInput* in = TextInput::current()) in->onText(text->utf8);
  } else if (auto* comp = std::get_if<CompositionEvent>(&event)) {
    if (TextInput* in = TextInput::current()) in->onComposition(comp->utf8);
  } else if (std::holds_alternative<InterruptEvent>(event)) {
    interrupt();
  }
}

void InputRouter::onKey(const KeyEvent& e) {
  if (e.pressed) {
    // A key the listeners already hold stays with them, even when a field gains focus before the
    // next repeat.
    if (editsText(e.key) && !keys_.isHeld(e.key)) {
      if (TextInput* in = focusedInput()) {
        if (!editing_.insert(e.key).second) return;  // held: no repeat
        if (e.key == Key::Backspace) {
          in->onBackspace();
        } else {
          in->onReturn();
        }
        return;
      }
    }
    keys_.pressed(e.key);
  } else {
    // Does not ask about focus: if return submitted and blurred the field, its release still ends
    // here instead of reaching listeners that saw no press.
    if (editing_.erase(e.key)) return;
    keys_.released(e.key);
  }
}

void InputRouter::interrupt() {
  touches_.cancelAll();
  keys_.clear();
  editing_.clear();
}

}  // namespace eng
