#pragma once
// Dialogs and spotlights stand over the running scene, not inside a screen, so a screen change
// within the scene would leave them standing. One whose handlers call a screen is bound to it here
// and goes when that screen is removed; toasts and reward dialogs stay unbound and survive.

#include "engine/scene/node.h"

namespace game {

// Removes `dialog` when `screen` is removed for good. A screen that is already gone takes the
// dialog with it at once.
void bindToScreen(eng::Node& dialog, eng::Node& screen);

}  // namespace game
