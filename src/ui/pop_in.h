#pragma once
// The entrance every modal layout gives its panel: from scale 0.1 it grows to 1.2 in 0.8 s and
// settles to 1 in 0.3 s while it jumps once, 80 high, onto the frame's centre, the whole eased
// exponentially out over 1.1 s.

#include "engine/scene/node.h"

namespace game {

void playPopIn(eng::Node& panel);

}  // namespace game
