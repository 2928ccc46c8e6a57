#pragma once
// The running game's frame animations by name.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/action/animation.h"
#include "engine/base/current.h"

namespace eng {

// Holds the built frame animations under their names; an animation being played stays alive
// when it is replaced or removed here.
class AnimationCache : public Current<AnimationCache> {
 public:
  // Stores an animation, replacing any stored under that name before.
  void add(std::string name, Animation animation);
  // The animation of that name, or nullptr.
  std::shared_ptr<const Animation> find(std::string_view name) const;
  void remove(std::string_view name);
  size_t size() const { return animations_.size(); }

 private:
  std::map<std::string, std::shared_ptr<const Animation>, std::less<>> animations_;
};

}  // namespace eng
