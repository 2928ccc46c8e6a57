#pragma once
// The start of a run from a meta screen once its stamina point is paid: a copy of the top bar's
// stamina icon jumps onto what was tapped, a burst plays there, and the fight screen opens. The
// sequence stands over the whole scene, top bar included, so that nothing can be tapped until the
// run opens; it goes with the screen that started it.

#include "engine/base/geometry.h"
#include "shell/screen_args.h"

namespace eng {
class Node;
}

namespace game {

// Where the top bar shows its stamina icon, on the design frame.
inline constexpr eng::Vec2 kStaminaIconSpot{169, 659};
// The icon's jump, then the wait before the fight screen opens: 1.5 s from the tap in all.
inline constexpr double kRunStartJump = 1.0;
inline constexpr double kRunStartJumpHeight = 250;
inline constexpr double kRunStartHold = 0.5;

// `target` is on the design frame; `screen` is the screen that paid.
void playRunStart(eng::Node& screen, eng::Vec2 target, const FightArgs& fight);

}  // namespace game
