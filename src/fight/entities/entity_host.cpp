/*
 * Binds an entity's delayed call to the host's node or its game layer, and that choice decides
 * whether a pause holds it.
 */
#include "fight/entities/entity_host.h"

#include "engine/action/perform_with_delay.h"

namespace game {

void EntityHost::performWithDelay(std::function<void()> fn, double seconds) {
  eng::performWithDelay(&hostNode(), seconds, std::move(fn));
}

void EntityHost::onGameLayer(std::function<void()> fn, double seconds) {
  eng::Node* layer = gameBg.get();
  eng::performWithDelay(layer ? layer : &hostNode(), seconds, std::move(fn));
}

}  // namespace game
