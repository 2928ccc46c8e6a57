#pragma once
// The loading tips shared by the title and loading screens: a random row of the tips table on a
// label, changed every 1.5 s for as long as the owning screen stands.

#include "engine/scene/node.h"
#include "engine/text/label.h"

namespace game {

inline constexpr double kTipsPeriod = 1.5;

// `showTips`: shows a tip on `label` and arranges the next on `owner`. With no tips the label
// keeps its text.
void showTips(eng::Node& owner, eng::Label& label);

// A 36-point white label, 220 below the frame's centre, as both screens show their tips.
std::shared_ptr<eng::Label> makeTipsLabel(std::string_view text);

}  // namespace game
