/*
 * Builds and steers the projectiles that bosses fire. `aimShot` does the geometry first; the
 * firing boss then creates a bullet, turns it with `setAngle` and runs the flight itself under the
 * `MoveAction` tag. A flight therefore ends in one of three ways: its own last step, ground
 * contact, or the lifetime booked in `create`.
 */
#include "fight/entities/boss_bullets.h"

#include <cfloat>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/action/perform_with_delay.h"
#include "fight/rules/collision_masks.h"
#include "ui/animation_manager.h"

namespace game {

namespace {

constexpr int kBlastKind = 7;
constexpr double kRadius = 15;
constexpr eng::Vec2 kDamageOffset{-55, -105};
// Longer than either sequence a boss runs on a shot (0.3 + 1.8 = 2.1 s and 2.3 s), so it matters
// only when that sequence was stopped.
constexpr double kLife = 3;
constexpr double kShotReach = 800;
constexpr double kViewTurn = 230;  // the art points 230 degrees off the flight

BulletParams bossBulletParams() {
  return BulletParams{
      .width = 30,
      .height = 30,
      .offsetX = kDamageOffset.x,
      .offsetY = kDamageOffset.y,
      .bodyType = CollisionType::kCollisionTypeEnemyBulletBody,
      .masks = profile(MaskKey::StonePitFalls),
  };
}

std::string effectOf(int kind) { return "BossAttackEf" + std::to_string(kind >= kBlastKind ? 6 : kind); }

}  // namespace

AimedShot aimShot(eng::Vec2 start, eng::Vec2 hero) {
  const eng::Vec2 aim{hero.x - 100, hero.y + 250};
  const eng::Vec2 reference{hero.x, hero.y + 250};
  const double d = std::max(1.0, std::hypot(reference.x - start.x, reference.y - start.y));
  // The offset is divided by the distance to `reference`, not to `aim`, so its length is not
  // exactly 800: start (1000, 350) and hero (200, 100) give d = 800 and end (-900, 0).
  const eng::Vec2 end{(aim.x - start.x) / d * kShotReach, (aim.y - start.y) / d * kShotReach};
  // The signed angle from the end point to the start point, both seen from the layer's origin.
  const double le = std::hypot(end.x, end.y);
  const double ls = std::hypot(start.x, start.y);
  double angle = 0;
  if (le > 0 && ls > 0) {
    const double ex = end.x / le, ey = end.y / le, sx = start.x / ls, sy = start.y / ls;
    // atan2 of cross and dot product keeps the sign. The example above gives about -2.80 rad, or
    // -160.7 degrees, which `setAngle` turns into a rotation of 69.3.
    angle = std::atan2(ex * sy - ey * sx, ex * sx + ey * sy);
    if (std::abs(angle) < FLT_EPSILON) angle = 0;
  }
  return {.end = end, .angle = angle};
}

std::shared_ptr<BossFireBullets> BossFireBullets::create(int kind) {
  auto bullet = eng::Node::create<BossFireBullets>(kind);
  eng::performWithDelay(bullet.get(), kLife, [self = bullet.get()] {
    self->stopAllActions();
    self->removeFromParent();
  });
  return bullet;
}

BossFireBullets::BossFireBullets(int kind) : BasicBullets(bossBulletParams()), kind_(kind) {
  if (body) {
    body->removeAllShapes();
    // The blast carries no damage outline: the shape it was meant to have was never a shape.
    if (kind_ != kBlastKind)
      body->addShape({
          .geometry = eng::CircleShape{.radius = kRadius, .offset = kDamageOffset},
          .tag = tagOf(CollisionType::kCollisionTypePitfallBody),
          .masks = profile(MaskKey::PitFalls),
      });
  }
  if (auto* effects = AnimationManager::current()) {
    auto view = effects->playAnimationForever(effectOf(kind_));
    view->setPosition(view->contentSize().width / 2, 0);
    view->setScaleX(-1);
    BulletView = view;
    addChild(view);
  }
  onPlat = false;
}

void BossFireBullets::setAngle(double radians) {
  if (auto* view = BulletView.get()) view->setRotation(radians * 180 / std::numbers::pi + kViewTurn);
}

void BossFireBullets::onPlatCollision() {
  // Stopping the flight also drops its final removal step, so the removal has to be booked
  // separately.
  stopActionByTag(MoveAction);
  eng::performWithDelay(this, 0, [this] { removeFromParent(); });
}

}  // namespace game
