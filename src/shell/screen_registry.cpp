/*
 * Keeps one factory per screen name and refuses names without a scene in the layer table; adding a
 * name again replaces its factory.
 */
#include "shell/screen_registry.h"

#include "engine/base/log.h"
#include "shell/layer_table.h"

namespace game {

bool ScreenRegistry::add(std::string_view name, ScreenFactory factory) {
  if (!sceneOfLayer(name)) {
    eng::logError("screen \"" + std::string(name) + "\" is not in the layer table");
    return false;
  }
  factories_.insert_or_assign(std::string(name), std::move(factory));
  return true;
}

// The pointer leads into the map, so the registry keeps ownership; it is null for an unregistered
// name.
const ScreenFactory* ScreenRegistry::find(std::string_view name) const {
  auto it = factories_.find(name);
  return it == factories_.end() ? nullptr : &it->second;
}

}  // namespace game
