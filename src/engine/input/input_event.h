#pragma once
// Raw input as the window (or a test) reports it, in scene coordinates, before it reaches nodes.

#include <string>
#include <variant>

#include "engine/base/geometry.h"
#include "engine/scene/touch.h"

namespace eng {

enum class TouchPhase { Down, Move, Up, Cancel };

struct TouchEvent {
  TouchPhase phase = TouchPhase::Down;
  int id = 0;  // the mouse is finger 0
  Vec2 location;
};

struct KeyEvent {
  Key key = Key::Unknown;
  bool pressed = true;  // false: released
};

// Committed text from the keyboard or the input method.
struct TextEvent {
  std::string utf8;
};

// Text the input method is still composing; empty ends the composition.
struct CompositionEvent {
  std::string utf8;
};

// Every finger and key is let go without a lift: the window lost focus or went to the background.
struct InterruptEvent {};

using InputEvent = std::variant<TouchEvent, KeyEvent, TextEvent, CompositionEvent, InterruptEvent>;

}  // namespace eng
