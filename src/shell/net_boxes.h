#pragma once
// What the player sees of the network: the wait overlay that swallows every touch while a request
// is open, and the message boxes of the blocking reply states.

#include <functional>
#include <memory>
#include <string_view>

#include "engine/scene/node.h"

namespace game {

inline constexpr int kWaitOverlayZ = 999;
inline constexpr int kNetBoxZ = 11000;

// `ExitGame_Dialog`: a dark mask (opacity 180) and the spinner at the frame's centre, turning once
// every 3 s.
std::shared_ptr<eng::Node> makeWaitOverlay();

// A modal box with a title, a text and one middle button that calls `onButton`.
std::shared_ptr<eng::Node> makeNetMessageBox(std::string_view title, std::string_view text,
                                             std::function<void()> onButton);

}  // namespace game
