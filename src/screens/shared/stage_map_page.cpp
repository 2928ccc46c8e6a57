/*
 * Finds the texture page behind the stage map's atlas and starts its prefetch into a set that the
 * caller must hold.
 */
#include "screens/shared/stage_map_page.h"

namespace game {

std::shared_ptr<eng::PictureSet> readStageMapPageAhead() {
  auto set = std::make_shared<eng::PictureSet>();
  auto* frames = eng::SpriteFrameCache::current();
  auto* textures = eng::TextureCache::current();
  // The result is then an empty set, never null.
  if (!frames || !textures) return set;
  if (auto page = frames->pageOf(kStageMapAtlas)) textures->prefetch(set, *page);
  return set;
}

}  // namespace game
