#pragma once
// The tutorial spotlight: darkens the whole display but a soft-edged hole over the one control to
// press, marks it with a pulsing ring and a blinking pointer, optionally first drops in a panel of
// text, and hands the tap on the hole to the caller. Until then every other touch is swallowed.
// It stands over the running scene at z 99, under the modal dialogs.

#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace game {

struct GuidViewOptions {
  eng::Vec2 spot{640, 360};        // the centre of the hole, in the design frame
  int kind = 1;                    // the ring: 1 or 2; any other kind shows none
  std::string text;                // the panel's text; empty shows no panel
  std::function<void()> callback;  // called once, at the tap on the hole
  double textOffset = 0;           // added to the text's height on the panel
  int textSize = 34;
  int delayMode = 0;  // above 0: a tap effect first, the callback 0.5 s later
  // The screen whose handler the callback is: the spotlight goes when that screen goes.
  eng::Node* screen = nullptr;
};

void addGuidView(GuidViewOptions options);

}  // namespace game
