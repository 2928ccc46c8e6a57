/*
 * Passes a list's touch phases to a node, trying its ListTouchHandler component before treating it
 * as an eng::Button, so a handler on a button replaces the button's own touch handling.
 */
#include "ui/list_touch.h"

#include "engine/widget/button.h"

namespace game {

bool takesListTouches(const eng::Node& node) {
  return node.component<ListTouchHandler>() != nullptr || dynamic_cast<const eng::Button*>(&node) != nullptr;
}

bool sendListTouch(eng::Node& node, const ListTouchEvent& event) {
  if (auto* handler = node.component<ListTouchHandler>()) {
    auto fn = handler->onTouch_;  // the handler may replace itself
    // An empty handler function answers false; the button is not tried instead.
    return fn && fn(event);
  }
  auto* button = dynamic_cast<eng::Button*>(&node);
  if (!button) return false;
  const eng::Touch touch{.location = event.point, .previous = event.point, .start = event.point};
  switch (event.name) {
    case ListTouchPhase::Began:
      return button->touchBegan(touch);
    case ListTouchPhase::Ended:
      button->touchEnded(touch);
      return true;
    case ListTouchPhase::Celled:
      button->touchCancelled();
      return false;
  }
  return false;
}

}  // namespace game
