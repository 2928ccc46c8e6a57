#pragma once
// Sends each queued input event where it belongs: fingers to the touch dispatcher, keys to the key
// dispatcher, text to the focused text field. While a field has focus, backspace and return
// edit it and do not reach the key listeners.

#include <set>
#include <span>

#include "engine/input/input_event.h"
#include "engine/input/key_dispatcher.h"
#include "engine/input/touch_dispatcher.h"

namespace eng {

class InputRouter {
 public:
  void dispatch(std::span<const InputEvent> events);
  void dispatch(const InputEvent& event);
  // Ends every touch with a cancel and forgets held keys (focus lost, going to the background).
  void interrupt();

  TouchDispatcher& touches() { return touches_; }
  KeyDispatcher& keys() { return keys_; }

 private:
  void onKey(const KeyEvent& e);

  TouchDispatcher touches_;
  KeyDispatcher keys_;
  std::set<Key> editing_;  // keys whose press went to a text field, so their release does too
};

}  // namespace eng
