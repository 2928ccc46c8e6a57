#pragma once
// What a node declares to take touches and keys. The input floor walks the scene and calls these.

#include <cstdint>
#include <functional>

#include "engine/base/geometry.h"

namespace eng {

struct Touch {
  int id = 0;
  Vec2 location;  // scene coordinates
  Vec2 previous;  // location at the previous phase
  Vec2 start;     // location at touch-down
};

// A node's touch handler. onBegan answers whether the node claims the touch; a claimed touch
// sends its later phases to this node alone. A swallowing claim hides the touch from the nodes
// below; a non-swallowing one lets them see the began too.
struct TouchListener {
  std::function<bool(const Touch&)> onBegan;
  std::function<void(const Touch&)> onMoved;
  std::function<void(const Touch&)> onEnded;
  std::function<void(const Touch&)> onCancelled;
  bool swallow = true;
  bool enabled = true;
  // Multi-touch listeners receive every finger; single-touch ones only the first while it is down.
  bool multiTouch = false;
  // Seen for every touch, before anything claims it, and never claiming (the tap ripple).
  bool observer = false;
};

enum class Key : int32_t {
  Unknown = 0,
  Back,  // Escape, or the phone's back key
  Menu,
  Enter,
  Space,
  Left,
  Right,
  Up,
  Down,
  Backspace,
  Delete,
  Tab,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
};

struct KeyListener {
  std::function<void(Key)> onPressed;  // once per press, no auto-repeat
  std::function<void(Key)> onReleased;
  bool enabled = true;
};

}  // namespace eng
