/*
 * Stores each animation as a new shared const object, so adding under a used name swaps the
 * pointer and leaves earlier holders with their old frames.
 */
#include "engine/action/animation_cache.h"

namespace eng {

void AnimationCache::add(std::string name, Animation animation) {
  animations_[std::move(name)] = std::make_shared<const Animation>(std::move(animation));
}

std::shared_ptr<const Animation> AnimationCache::find(std::string_view name) const {
  // The map's std::less<> lets a view be looked up without building a string.
  auto it = animations_.find(name);
  return it == animations_.end() ? nullptr : it->second;
}

void AnimationCache::remove(std::string_view name) {
  auto it = animations_.find(name);
  if (it != animations_.end()) animations_.erase(it);
}

}  // namespace eng
