/*
 * Builds the projectiles that the common enemies launch and drives their flight and removal. Each
 * constructor lets the base make a shape from enemyParams and then has damageBox put the real hit
 * box in its place, so the size and masks of the final shape come from there. Flight is a sequence
 * of relative moves ending in RemoveSelf; the two kinds that do not fly are taken away by a timer.
 */
#include "fight/entities/enemy_bullets.h"

#include "engine/action/delay_time.h"
#include "engine/action/instant.h"
#include "engine/action/move.h"
#include "engine/action/perform_with_delay.h"
#include "engine/action/sequence.h"
#include "fight/rules/collision_masks.h"
#include "ui/animation_manager.h"

namespace game {

namespace {

using eng::DelayTime;
using eng::MoveBy;
using eng::RemoveSelf;
using eng::Sequence;

// A shot placed at {0, 120} on its enemy therefore has its box centred at (-55, 15); a 60 x 60 box
// then covers x -85 to -25 and y -15 to 45.
constexpr eng::Vec2 kDamageOffset{-55, -105};

BulletParams enemyParams(bool stone) {
  BulletParams p{.width = 30, .height = 30, .offsetX = kDamageOffset.x, .offsetY = kDamageOffset.y};
  if (stone) {
    p.bodyType = CollisionType::kCollisionTypeEnemyBulletBody;
    p.masks = profile(MaskKey::StonePitFalls);
  }
  return p;
}

// Replaces the base's shape by the damage box that hurts the hero.
void damageBox(BasicBullets& bullet, eng::Size size) {
  if (!bullet.body) return;
  bullet.body->removeAllShapes();
  bullet.body->addShape({
      .geometry = eng::BoxShape{.size = size, .offset = kDamageOffset},
      .tag = tagOf(CollisionType::kCollisionTypePitfallBody),
      .masks = profile(MaskKey::PitFalls),
      .friction = 0,
      .restitution = 0,
  });
  bullet.onPlat = false;
}

std::shared_ptr<eng::FiniteTimeAction> shortLunge() {
  return Sequence::create(
      {DelayTime::create(0.05), MoveBy::create(0.2, {-150, 30}), DelayTime::create(0.1), RemoveSelf::create()});
}

void addLoopingLook(eng::Node& bullet, const char* name, bool mirrored, double widthShare) {
  auto* effects = AnimationManager::current();
  // Without an animation manager the projectile gets no look but keeps its damage box.
  if (!effects) return;
  auto look = effects->playAnimationForever(name);
  look->setPosition(look->contentSize().width * widthShare, 0);
  if (mirrored) look->setScaleX(-look->scaleX());
  bullet.addChild(look);
}

}  // namespace

Enemy1Bullets::Enemy1Bullets() : BasicBullets(enemyParams(false)) { damageBox(*this, {60, 60}); }

void Enemy1Bullets::runPosition(std::optional<int> pattern) {
  switch (pattern.value_or(1)) {
    case 1:
      runAction(shortLunge());
      break;
    case 2:
      // After the wait it covers 150 px and then 700 px in 0.15 s each, so it is removed 850 px
      // further left after 0.4 s.
      runAction(Sequence::create({DelayTime::create(0.1), MoveBy::create(0.15, {-150, 0}),
                                  MoveBy::create(0.15, {-700, 0}), RemoveSelf::create()}));
      break;
    default:
      break;
  }
}

Enemy2Bullets::Enemy2Bullets() : BasicBullets(enemyParams(true)) {
  damageBox(*this, {30, 30});
  addLoopingLook(*this, "BossAttackEf2", true, 0.5);
}

void Enemy2Bullets::runPosition(std::optional<int> pattern) {
  switch (pattern.value_or(1)) {
    case 1:
      runAction(shortLunge());
      break;
    case 2:
      runAction(Sequence::create({DelayTime::create(0.1), MoveBy::create(1, {-600, 0}), RemoveSelf::create()}));
      break;
    default:
      break;
  }
}

Enemy3Bullets::Enemy3Bullets() : BasicBullets(enemyParams(true)) {
  damageBox(*this, {150, 150});
  addLoopingLook(*this, "BatAttackEf", false, 1);
}

void Enemy3Bullets::removeBullets() {
  eng::performWithDelay(this, 0.5, [this] {
    stopAllActions();
    removeFromParent();
  });
}

Enemy4Bullets::Enemy4Bullets() : BasicBullets(enemyParams(true)) { damageBox(*this, {100, 100}); }

void Enemy4Bullets::onEnter() {
  BasicBullets::onEnter();
  // A node that leaves the scene and enters again would otherwise book a second removal.
  if (removalBooked_) return;
  removalBooked_ = true;
  eng::performWithDelay(this, 3, [this] { removeFromParent(); });
}

}  // namespace game
