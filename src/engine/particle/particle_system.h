#pragma once
// A node that emits and draws particles as a ".particle" file describes, all in one batch. It
// advances with the game's scaled time, holds while paused, and by default removes itself once a
// finite emission has ended and its last particle has died. Its chance is cosmetic and its own.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/particle/particle_config.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace eng {

class ParticleSystem : public Node {
 public:
  // Without a config: an empty system that shows nothing and never ends.
  explicit ParticleSystem(std::shared_ptr<const ParticleConfig> config = nullptr);
  // From a file through ParticleLibrary::current(); a missing or bad file gives an empty system
  // (reported once), never null.
  static std::shared_ptr<ParticleSystem> create(std::string_view file);

  const std::shared_ptr<const ParticleConfig>& config() const { return config_; }
  // Ends the emission; particles alive go on until their life ends.
  void stopSystem();
  // Starts over: no particles, the emission from its beginning.
  void resetSystem();
  bool isActive() const { return active_; }
  size_t particleCount() const { return particles_.size(); }

  void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
  bool isAutoRemoveOnFinish() const { return autoRemove_; }
  // The file's blend unless set here.
  void setBlendFunc(BlendFunc blend) { blend_ = blend; }
  BlendFunc blendFunc() const { return blend_; }

  void onEnter() override;
  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  struct Particle {
    Vec2 pos;     // from the emission point
    Vec2 origin;  // the emission point: in the scene for free particles, unused for relative ones
    Vec2 velocity;
    double radialAccel, tangentialAccel;
    ColorF color, colorDelta;
    double size, sizeDelta;
    double spin, spinDelta;
    double timeToLive;
  };

  void advance(double dt);
  // `origin`: where the node's origin lies in the scene now (free particles keep it).
  void emit(Vec2 origin);
  double random(const Ranged& r);
  double random(double value, double variance);
  double unit();  // -1..1

  std::shared_ptr<const ParticleConfig> config_;
  std::optional<SpriteFrame> frame_;
  BlendFunc blend_ = BlendFunc::additive();
  std::vector<Particle> particles_;
  double elapsed_ = 0;
  double emitCounter_ = 0;
  bool active_ = true;
  bool autoRemove_ = true;
  bool scheduled_ = false;
  uint64_t rng_;

  std::vector<Vertex> vertices_;
  std::vector<uint16_t> indices_;
};

}  // namespace eng
