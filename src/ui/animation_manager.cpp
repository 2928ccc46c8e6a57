/*
 * Keeps a map from effect names to registry entries and turns an entry into an animation, a sprite
 * or a particle system. InitFileName must run first, since every lookup reads that map. Frame
 * entries pass through LoadAnimation, which stores the result in the current animation cache, and
 * built, which fetches it from there; particle entries are created afresh on each request.
 */
#include "ui/animation_manager.h"

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "ui/sprite_factory.h"

namespace game {
namespace {

// An absent Eftype compares unequal to 2, so it blends additively.
eng::BlendFunc blendOf(const AnimationEntry& e) {
  return e.Eftype == 2 ? eng::BlendFunc::alpha() : eng::BlendFunc::additive();
}

}  // namespace

AnimationManager::AnimationManager() {
  if (!eng::AnimationCache::current()) ownCache_ = std::make_unique<eng::AnimationCache>();
  if (!eng::ParticleLibrary::current()) ownParticles_ = std::make_unique<eng::ParticleLibrary>();
}

AnimationManager::~AnimationManager() = default;

void AnimationManager::InitFileName() {
  // Clearing also drops every IsLoad mark, so a second call builds all frame animations again. The
  // new records point at the registry's own entries, which must therefore stay in place.
  Animation.clear();
  for (const auto& e : animationRegistry()) Animation.emplace(std::string(e.name), Registered{&e});
  for (auto& [name, r] : Animation)
    if (!r.IsLoad && r.entry->type == EffectKind::Frames) LoadAnimation(name);
}

// The pointer refers into the map and holds until InitFileName clears it.
AnimationManager::Registered* AnimationManager::lookUp(std::string_view name) {
  auto it = Animation.find(name);
  return it == Animation.end() ? nullptr : &it->second;
}

const AnimationEntry* AnimationManager::find(std::string_view name) const {
  auto it = Animation.find(name);
  return it == Animation.end() ? nullptr : it->second.entry;
}

bool AnimationManager::isLoaded(std::string_view name) const {
  auto it = Animation.find(name);
  return it != Animation.end() && it->second.IsLoad;
}

void AnimationManager::LoadAnimation(std::string_view name) {
  Registered* r = lookUp(name);
  if (!r || r->entry->type != EffectKind::Frames) return;
  const AnimationEntry& e = *r->entry;
  // Marked before any frame is read, so an entry with missing frames is not tried again on each
  // request; it stays as first built until LoadAnimation is called for it directly or the registry
  // is refilled.
  r->IsLoad = true;
  eng::Animation animation;
  // A speed of 20 gives 0.05 seconds a frame; zero or less gives 0 instead of a division by zero.
  animation.delayPerFrame = e.framSpeed > 0 ? 1 / e.framSpeed : 0;
  const auto* pattern = std::get_if<std::string_view>(&e.AniName);
  auto* frames = eng::SpriteFrameCache::current();
  // With starInd 1 and maxInd 3 this reads frames 1, 2 and 3. A bad pattern ends the loop, as it
  // would fail for every number, while a missing frame is only skipped and the rest close up.
  for (int n = e.starInd; pattern && n < e.starInd + e.maxInd; ++n) {
    auto frameName = formatFrameName(*pattern, n);
    if (!frameName) {
      eng::logError("effect " + std::string(e.name) + ": bad frame pattern " + std::string(*pattern));
      break;
    }
    // Pages read only when shown stay unread until a sprite plays the animation.
    auto frame = frames ? frames->find(*frameName, eng::FrameBinding::WhenShown) : std::nullopt;
    if (!frame) {
      eng::logMissingFile("#" + *frameName);
      continue;
    }
    animation.frames.push_back(*frame);
  }
  if (auto* cache = eng::AnimationCache::current()) cache->add(std::string(e.name), std::move(animation));
}

// Gives null when there is no current cache, even for an entry marked as loaded.
std::shared_ptr<const eng::Animation> AnimationManager::built(Registered& r) {
  if (!r.IsLoad) LoadAnimation(r.entry->name);
  auto* cache = eng::AnimationCache::current();
  return cache ? cache->find(r.entry->name) : nullptr;
}

std::shared_ptr<const eng::Animation> AnimationManager::getAnimation(std::string_view name) {
  Registered* r = lookUp(name);
  if (!r) return nullptr;
  if (r->entry->type == EffectKind::Particle) {
    eng::logError("effect " + std::string(name) + " is a particle effect, not a frame animation");
    return nullptr;
  }
  return built(*r);
}

std::shared_ptr<eng::ParticleSystem> AnimationManager::getParticleEffect(std::string_view name) {
  Registered* r = lookUp(name);
  if (!r || r->entry->type != EffectKind::Particle) return nullptr;
  return particles(*r->entry, true);
}

std::shared_ptr<const eng::Animation> AnimationManager::getAnimationCache(std::string_view name) {
  Registered* r = lookUp(name);
  if (!r || r->entry->type != EffectKind::Frames) return nullptr;
  return built(*r);
}

// The further systems become children of the first, so the caller places and removes one node for
// the whole effect. Without `entryBlend` each system keeps the blending it was created with.
std::shared_ptr<eng::ParticleSystem> AnimationManager::particles(const AnimationEntry& e, bool entryBlend) {
  std::vector<std::string_view> files;
  if (auto* one = std::get_if<std::string_view>(&e.AniName)) {
    files.push_back(*one);
  } else {
    files = std::get<std::vector<std::string_view>>(e.AniName);
  }
  // An empty file list still gives a system, so callers need no null check here.
  if (files.empty()) return eng::Node::create<eng::ParticleSystem>();
  auto first = eng::ParticleSystem::create(files.front());
  if (entryBlend) first->setBlendFunc(blendOf(e));
  for (size_t i = 1; i < files.size(); ++i) {
    auto more = eng::ParticleSystem::create(files[i]);
    if (entryBlend) more->setBlendFunc(blendOf(e));
    first->addChild(more);
  }
  return first;
}

std::shared_ptr<eng::Sprite> AnimationManager::frameSprite(const AnimationEntry& e) {
  auto sprite = ZKcreateSprite(std::string(e.PicName));
  sprite->setBlendFunc(blendOf(e));
  const double extra = e.ScaleVal.value_or(1);
  if (extra != 1) {
    // A frame later, on whatever scale the caller has given the sprite by then.
    eng::Sprite* raw = sprite.get();
    // Multiplies instead of setting: a sprite the caller has scaled to 0.5 ends at 1 with an extra
    // of 2.
    eng::performWithDelay(raw, 0, [raw, extra] {
      raw->setScaleX(raw->scaleX() * extra);
      raw->setScaleY(raw->scaleY() * extra);
    });
  }
  return sprite;
}

std::shared_ptr<eng::Node> AnimationManager::playAnimationOnce(std::string_view name, bool removeWhenDone,
                                                               std::function<void()> onComplete, double delay) {
  Registered* r = lookUp(name);
  if (!r) return eng::Node::create();
  if (r->entry->type == EffectKind::Particle) return particles(*r->entry, true);
  auto animation = built(*r);
  auto sprite = frameSprite(*r->entry);
  std::vector<std::shared_ptr<eng::FiniteTimeAction>> steps;
  if (delay > 0) {
    // Hidden at once, since the sprite already carries its first frame and would otherwise show it
    // throughout the delay.
    sprite->setVisible(false);
    steps.push_back(eng::DelayTime::create(delay));
    steps.push_back(eng::Show::create());
  }
  steps.push_back(eng::Animate::create(animation));
  if (removeWhenDone) steps.push_back(eng::RemoveSelf::create());
  // Runs after the removal: callers use it to remove the effect's own parent.
  if (onComplete) steps.push_back(eng::CallFunc::create(std::move(onComplete)));
  sprite->runAction(eng::Sequence::create(std::move(steps)));
  return sprite;
}

std::shared_ptr<eng::Node> AnimationManager::playAnimationForever(std::string_view name, double delay) {
  Registered* r = lookUp(name);
  if (!r) return eng::Node::create();
  if (r->entry->type == EffectKind::Particle) return particles(*r->entry, false);
  auto animation = built(*r);
  auto sprite = frameSprite(*r->entry);
  // Hide ends each pass so that the next delay is spent unseen; without a delay there is no Hide,
  // and the passes join without a gap.
  if (delay > 0) {
    sprite->setVisible(false);
    sprite->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::DelayTime::create(delay), eng::Show::create(), eng::Animate::create(animation), eng::Hide::create()})));
  } else {
    sprite->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
  }
  return sprite;
}

}  // namespace game
