/*
 * Builds a wait and a call as one sequence and returns what the node's runAction() gives back.
 */
#include "engine/action/perform_with_delay.h"

#include "engine/action/delay_time.h"
#include "engine/action/instant.h"
#include "engine/action/sequence.h"
#include "engine/scene/node.h"

namespace eng {

Action* performWithDelay(Node* node, double delay, std::function<void()> fn, int tag) {
  if (!node) return nullptr;
  auto action = Sequence::create({DelayTime::create(delay), CallFunc::create(std::move(fn))});
  // The tag must be set here, since the next statement moves the pointer away.
  action->setTag(tag);
  return node->runAction(std::move(action));
}

}  // namespace eng
