#pragma once
// Node-bound delayed calls: a wait and a call, run as an action on the node.

#include <functional>

#include "engine/scene/action.h"

namespace eng {

class Node;

// Calls `fn` `delay` seconds of the node's time from the next step on (0: in the next step, in
// the order of booking). Being an action, the call waits while the node is off the scene or
// paused, follows the time scale, and is cancelled by stopAllActions, by stopActionByTag with
// `tag`, and by the node's removal. Returns the action, or nullptr for a missing or removed node.
Action* performWithDelay(Node* node, double delay, std::function<void()> fn, int tag = -1);

}  // namespace eng
