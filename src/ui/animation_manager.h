#pragma once
// The registry of the game's named effects. Screens and fight pieces ask for an effect by name and
// get a ready node to place, or a frame animation to run on a sprite of their own. The title
// screen fills the registry once the atlases are loaded, and every frame animation is built then,
// so that a run never builds one. An unregistered name never fails loudly: it gives nothing or an
// empty node.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/action/animation.h"
#include "engine/action/animation_cache.h"
#include "engine/base/current.h"
#include "engine/particle/particle_library.h"
#include "engine/particle/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "ui/animation_registry.h"

namespace game {

class AnimationManager : public eng::Current<AnimationManager> {
 public:
  AnimationManager();
  ~AnimationManager();

  // Fills the registry anew and builds every frame animation not built yet.
  void InitFileName();
  // Builds a registered frame animation from the loaded atlases into the animation cache.
  void LoadAnimation(std::string_view name);

  // A frame entry's animation, built first if need be, for the caller to run on its own sprite;
  // nothing for an unregistered name. A particle entry is no animation: ask getParticleEffect.
  std::shared_ptr<const eng::Animation> getAnimation(std::string_view name);
  // A new particle system of a particle entry, drawn additively unless the entry's Eftype is 2;
  // nothing for any other name.
  std::shared_ptr<eng::ParticleSystem> getParticleEffect(std::string_view name);
  // A registered name's cached animation, built first if need be; nothing otherwise.
  std::shared_ptr<const eng::Animation> getAnimationCache(std::string_view name);

  // A new node that plays the effect once. Frames: a sprite on the first frame, hidden for
  // `delay` seconds first; at the end it removes itself when `removeWhenDone` (else it keeps the
  // last frame), and then `onComplete` runs. Particles: a new system, the other arguments unused.
  // Unregistered: an empty node.
  std::shared_ptr<eng::Node> playAnimationOnce(std::string_view name, bool removeWhenDone = true,
                                               std::function<void()> onComplete = {}, double delay = 0);
  // A new node that plays the effect without end. Frames: back to back, or with a positive
  // `delay`, hidden for the delay before each pass. Particles: a new system with its file's
  // blending. Unregistered: an empty node.
  std::shared_ptr<eng::Node> playAnimationForever(std::string_view name, double delay = 0);

  const AnimationEntry* find(std::string_view name) const;
  bool isLoaded(std::string_view name) const;

 private:
  struct Registered {
    const AnimationEntry* entry;
    bool IsLoad = false;
  };

  // The built animation of a frame entry; builds it when it is not built yet.
  std::shared_ptr<const eng::Animation> built(Registered& r);
  std::shared_ptr<eng::Sprite> frameSprite(const AnimationEntry& e);
  std::shared_ptr<eng::ParticleSystem> particles(const AnimationEntry& e, bool entryBlend);
  Registered* lookUp(std::string_view name);

  std::map<std::string, Registered, std::less<>> Animation;
  // Made here when the app keeps none of its own.
  std::unique_ptr<eng::AnimationCache> ownCache_;
  std::unique_ptr<eng::ParticleLibrary> ownParticles_;
};

}  // namespace game
