/*
 * Simulates and draws the particles of one emitter. Entering the scene schedules advance(), which
 * ages and moves the living particles, then emits new ones, and at last may remove the node.
 * emit() draws all random values of a particle once and stores rates of change per second, so
 * later steps only add them up. draw() turns the living particles into one batch of textured
 * quads. A particle's position is kept relative to its emission point, which the pulling forces
 * and the free position type both rely on.
 */
#include "engine/particle/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/log.h"
#include "engine/particle/particle_library.h"
#include "engine/platform/random.h"
#include "engine/render/quad.h"
#include "engine/render/sprite.h"

namespace eng {
namespace {

// Emission and duration are sums of 1/60 steps: without slack, 60 a second would lose one.
constexpr double kTimeSlack = 1e-9;

// The game's cosmetic source seeds each system when there is one, so that a fixed seed gives the
// same pictures; systems never draw from it afterwards, so they cannot disturb each other's order.
uint64_t firstSeed() {
  static uint64_t counter = 0;
  if (CosmeticRandom* r = CosmeticRandom::current()) return static_cast<uint64_t>(r->range(0, INT64_MAX));
  // The count times an odd number does not repeat until the count wraps, so systems made one after
  // another start from different seeds.
  return ++counter * 0x9E3779B97F4A7C15ull;
}

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

}  // namespace

ParticleSystem::ParticleSystem(std::shared_ptr<const ParticleConfig> config)
    : config_(std::move(config)), rng_(firstSeed()) {
  // Without a config the system stays empty, and advance() returns at once.
  if (!config_) return;
  frame_ = lookUpPicture(config_->texture);
  blend_ = config_->blend == ParticleBlend::Normal ? BlendFunc::alpha() : BlendFunc::additive();
  // Emission stops at maxParticles, so the list does not grow past this reservation.
  particles_.reserve(static_cast<size_t>(config_->maxParticles));
}

std::shared_ptr<ParticleSystem> ParticleSystem::create(std::string_view file) {
  ParticleLibrary* library = ParticleLibrary::current();
  if (!library) logError("particle system made without a particle library: " + std::string(file));
  // A missing library or a bad file passes a null config on, so the caller still gets a node, one
  // that emits nothing.
  return Node::create<ParticleSystem>(library ? library->load(file) : nullptr);
}

// Ends emission only: living particles play out their lives, and with autoRemove_ set the node
// leaves once the last is gone.
void ParticleSystem::stopSystem() {
  active_ = false;
  emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
  particles_.clear();
  elapsed_ = 0;
  emitCounter_ = 0;
  active_ = true;
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  // A node may enter a scene more than once; the flag keeps the update from being scheduled again.
  if (scheduled_) return;
  scheduled_ = true;
  scheduleUpdate([this](double dt) { advance(dt); });
}

double ParticleSystem::unit() {
  // splitmix64: small, fast, and good enough for looks.
  uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 53 bits fill a double exactly. Scaled they lie in [0, 2), so the result lies in [-1,
  // 1).
  return static_cast<double>(z >> 11) * 0x1.0p-52 - 1.0;
}

// A value of 200 with variance 50 gives numbers from 150 up to 250.
double ParticleSystem::random(double value, double variance) { return value + variance * unit(); }
double ParticleSystem::random(const Ranged& r) { return random(r.value, r.variance); }

void ParticleSystem::emit(Vec2 origin) {
  const ParticleConfig& c = *config_;
  const double life = random(c.life);
  // Variance can push the life to zero or below. Such a particle is dropped here, before the
  // divisions by life; advance() still counts its interval as used.
  if (life <= 0) return;
  Particle p;
  p.timeToLive = life;
  p.pos = {random(c.emitterCentre.x, c.emitterVar.x), random(c.emitterCentre.y, c.emitterVar.y)};
  p.origin = origin;
  const double angle = random(c.angle) * std::numbers::pi / 180.0;
  p.velocity = Vec2{std::cos(angle), std::sin(angle)} * random(c.speed);
  p.radialAccel = random(c.radialAccel);
  p.tangentialAccel = random(c.tangentialAccel);
  p.size = std::max(0.0, random(c.startSize));
  const double endSize = c.endSize ? std::max(0.0, random(*c.endSize)) : p.size;
  // Change per second: from 24 to 4 over half a second is -40.
  p.sizeDelta = (endSize - p.size) / life;
  p.spin = random(c.startSpin);
  p.spinDelta = c.endSpin ? (random(*c.endSpin) - p.spin) / life : 0;
  auto drawColor = [this](const ColorF& base, const ColorF& var) {
    return ColorF{clamp01(random(base.r, var.r)), clamp01(random(base.g, var.g)), clamp01(random(base.b, var.b)),
                  clamp01(random(base.a, var.a))};
  };
  p.color = drawColor(c.startColor, c.startColorVar);
  // Without an end colour the drawn start colour is kept, and endColorVar has no effect.
  const ColorF end = c.endColor ? drawColor(*c.endColor, c.endColorVar) : p.color;
  p.colorDelta = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                  (end.a - p.color.a) / life};
  particles_.push_back(p);
}

void ParticleSystem::advance(double dt) {
  if (!config_) return;
  const ParticleConfig& c = *config_;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.timeToLive -= dt;
    if (p.timeToLive <= kTimeSlack) {
      // The last particle fills the gap, which avoids shifting the list but does not keep its
      // order. The index stays put so that the moved particle gets its own step.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    const double len = p.pos.length();
    // A particle exactly on its emission point has no outward direction; the zero vector avoids
    // dividing by zero and leaves only gravity to act.
    const Vec2 radial = len > 0 ? p.pos / len : Vec2{};
    const Vec2 tangential{-radial.y, radial.x};
    // Velocity changes first, and the position then moves by the new velocity. Swapping the two
    // lines would alter every path.
    p.velocity += (radial * p.radialAccel + tangential * p.tangentialAccel + c.gravity) * dt;
    p.pos += p.velocity * dt;
    p.size = std::max(0.0, p.size + p.sizeDelta * dt);
    p.spin += p.spinDelta * dt;
    p.color = {clamp01(p.color.r + p.colorDelta.r * dt), clamp01(p.color.g + p.colorDelta.g * dt),
               clamp01(p.color.b + p.colorDelta.b * dt), clamp01(p.color.a + p.colorDelta.a * dt)};
    ++i;
  }
  if (active_) {
    elapsed_ += dt;
    if (c.emissionRate > 0) {
      const double interval = 1.0 / c.emissionRate;
      emitCounter_ += dt;
      // Free particles remember where the emitter stood in the world at this step; draw() maps
      // that point back into the node.
      const Vec2 origin = c.positionType == ParticlePositionType::Free ? convertToWorldSpace({0, 0}) : Vec2{};
      // At 120 a second and a step of 1/60, the interval is 1/120 and two particles come out. They
      // first move in the next step, since the loop above has already run.
      while (emitCounter_ + kTimeSlack >= interval && particles_.size() < static_cast<size_t>(c.maxParticles)) {
        emit(origin);
        emitCounter_ -= interval;
      }
      // A full system does not save up a burst for when room comes free.
      emitCounter_ = std::min(emitCounter_, interval);
    }
    // Checked after emitting, so the step that reaches the duration still gives its particles.
    if (c.duration > 0 && elapsed_ + kTimeSlack >= c.duration) active_ = false;
  }
  // Kept last: removal may drop the final reference to this node, so nothing after it should touch
  // a member.
  if (!active_ && particles_.empty() && autoRemove_) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const DrawState& state) {
  if (!frame_ || !frame_->texture || particles_.empty() || state.opacity == 0) return;
  // The picture's trimmed rectangle around its centre, for a width of one unit.
  const Rect trimmed = trimmedRectInNode(*frame_);
  const double ppu = frame_->texture->pixelsPerUnit();
  const Size whole{frame_->originalSize.width / ppu, frame_->originalSize.height / ppu};
  // The width is the divisor below.
  if (whole.width <= 0) return;
  const double unitScale = 1 / whole.width;
  // An untrimmed picture 2 units wide and 1 high gets corners at ±0.5 and ±0.25, so multiplying by
  // a particle's size gives its width and keeps the proportions.
  const Vec2 lo{(trimmed.minX() - whole.width / 2) * unitScale, (trimmed.minY() - whole.height / 2) * unitScale};
  const Vec2 hi{(trimmed.maxX() - whole.width / 2) * unitScale, (trimmed.maxY() - whole.height / 2) * unitScale};
  const Size px = frame_->trimmedSize();
  const Vec2 uvs[4] = {frame_->uvAt(0, 0), frame_->uvAt(px.width, 0), frame_->uvAt(0, px.height),
                       frame_->uvAt(px.width, px.height)};
  // Same order as uvs: top left, top right, bottom left, bottom right. Picture rows count
  // downward, so row 0 pairs with hi.y.
  const Vec2 corners[4] = {{lo.x, hi.y}, {hi.x, hi.y}, {lo.x, lo.y}, {hi.x, lo.y}};
  const bool free = config_->positionType == ParticlePositionType::Free;
  // Undoes the emitter's current transform, so that state.world below puts a free particle's
  // origin back where it was emitted, even if the node has moved since.
  const Affine sceneToNode = free ? nodeToWorldTransform().inverse() : Affine{};

  vertices_.clear();
  indices_.clear();
  for (const Particle& p : particles_) {
    if (p.size <= 0) continue;
    DrawState ps = state;
    ps.color = modulate(state.color, {static_cast<uint8_t>(std::lround(p.color.r * 255)),
                                      static_cast<uint8_t>(std::lround(p.color.g * 255)),
                                      static_cast<uint8_t>(std::lround(p.color.b * 255))});
    // Node opacity and particle alpha multiply: 200 with alpha 0.5 gives 100.
    ps.opacity = static_cast<uint8_t>(std::lround(state.opacity * p.color.a));
    const Color4B color = vertexColor(ps, blend_);
    if (drawsNothing(color, blend_)) continue;
    const Vec2 at = free ? sceneToNode.apply(p.origin) + p.pos : p.pos;
    const double rad = p.spin * std::numbers::pi / 180.0;
    const double cs = std::cos(rad) * p.size, sn = std::sin(rad) * p.size;
    // Scale by the size, turn clockwise by the spin, move to the particle.
    const Affine m = state.world * Affine{cs, -sn, sn, cs, at.x, at.y};
    // Fits 16 bits because maxParticles is at most 16383: four vertices each make 65532, so the
    // highest index is 65531.
    const auto base = static_cast<uint16_t>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back(makeVertex(m, corners[i], uvs[i], color));
    // Two triangles that share the diagonal from top right to bottom left.
    for (uint16_t i : {0, 1, 2, 1, 3, 2}) indices_.push_back(static_cast<uint16_t>(base + i));
  }
  if (!vertices_.empty()) renderer.drawTriangles(frame_->texture.get(), vertices_, indices_, blend_);
}

}  // namespace eng
