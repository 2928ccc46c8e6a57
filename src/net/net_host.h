#pragma once
// What the network layer needs of the application above it: the wait overlay over the running
// scene, toasts, the message boxes of the blocking reply states, and the way back to the running
// screen when the network has failed.

#include <string_view>

#include "engine/scene/handle.h"
#include "engine/scene/node.h"

namespace game {

class NetHost {
 public:
  virtual ~NetHost() = default;
  // Puts the touch-swallowing wait overlay over the running scene; an empty handle when there
  // is no scene to put it on.
  virtual eng::Handle<eng::Node> showWaitOverlay() = 0;
  virtual void toast(std::string_view text) = 0;
  // Hands a network failure back to the running screen (the title screen logs in again).
  virtual void reconnect() = 0;
  // The box of reply state 2, whose button restarts the game from the title screen.
  virtual void showBusyBox() = 0;
  // The box of reply state 3, whose button ends the application.
  virtual void showAccountBox() = 0;
};

}  // namespace game
