/*
 * Gives the hero's bullets their look, keeps their nodes on their physics bodies and sets off
 * explosions. A bullet is updated each frame from onEnter() until onExit(), while playView() picks
 * its picture and EfType from ViewInd. onBaozha() puts a separate blast node beside the bullet on
 * the same parent, with a copy of its damage, and leaves the bullet itself in place. The skill
 * bullet at the end is one large box that crosses the screen and removes itself.
 */
#include "fight/entities/player_bullets.h"

#include <array>

#include "engine/action/delay_time.h"
#include "engine/action/instant.h"
#include "engine/action/move.h"
#include "engine/action/perform_with_delay.h"
#include "engine/action/sequence.h"
#include "engine/base/log.h"
#include "fight/entities/entity_host.h"
#include "fight/rules/collision_masks.h"
#include "fight/rules/physics_manager.h"
#include "ui/animation_manager.h"
#include "ui/sprite_factory.h"

namespace game {

namespace {

constexpr double kLookScale = 2.5;
constexpr int kBlastZ = 20;
// Used only when an explosion's effect is missing, so that its circle cannot stay for good.
constexpr double kBlastFallbackLife = 0.4;

struct Look {
  int view;
  const char* picture;
  eng::Vec2 pos;
  int efType;
};

// Views 3 and 5 are built in playView() itself. Any other view without a row, such as 1, gets no
// picture and leaves EfType alone.
constexpr std::array kLooks{
    Look{2, "#Particle/nvzhugongji/nvzhu_zidan1.png", {170, 115}, 5},
    Look{4, "#Particle/bzxiaomao/bzxiaomao_jiguang.png", {80, 40}, 4},
    Look{6, "#Particle/nvzhugongji/nvzhu_zidan2.png", {180, 100}, 6},
    Look{7, "#Particle/bznvzhu/bznvzhu_zidan1.png", {180, 130}, 5},
    Look{8, "#Particle/bznvzhu/bznvzhu_daodan1.png", {180, 130}, 6},
};

// A body that is not in a world is skipped, and its node stays where it was put.
void placeOnBody(eng::PhysicsBody* body) {
  if (body && body->isInWorld()) body->placeNodeOnBody();
}

}  // namespace

// The base is initialised first and gets a copy; only then are the parameters moved into
// `bulletInfo`. The values below are therefore read from the member.
PlayerBullet::PlayerBullet(BulletParams params) : BasicBullets(params), bulletInfo(std::move(params)) {
  BaoZhaRangeVal = bulletInfo.BaoZhaRangeVal.value_or(300);
  BaoZhaViewInd = bulletInfo.BaoZhaViewInd.value_or(1);
}

void PlayerBullet::onEnter() {
  BasicBullets::onEnter();
  scheduleUpdate([this](double) { onFrame(); });
}

void PlayerBullet::onExit() {
  unscheduleUpdate();
  BasicBullets::onExit();
}

void PlayerBullet::onFrame() {
  if (!_delegate || !_delegate->world) return;
  placeOnBody(body);
  // The sub-boxes have bodies of their own, and each may be gone already, hence the check on the
  // handle.
  for (auto& sub : BulltNode)
    if (BulletBox* box = sub.get()) placeOnBody(box->body);
}

void PlayerBullet::playView() {
  if (ViewInd == 3) {
    // One picture per sub-box, alternating up and down.
    constexpr std::array kShift{10.0, -10.0, 10.0, -10.0, 10.0};
    const double height = bulletInfo.height.value_or(kHeight);
    // Stops at the shorter of the two lists, so a sixth sub-box would stay without a picture.
    for (size_t i = 0; i < BulltNode.size() && i < kShift.size(); ++i) {
      BulletBox* sub = BulltNode[i].get();
      if (!sub) continue;
      auto picture = ZKcreateSprite("#Particle/bzxiaomao/bzxiaomao_zidan.png");
      if (!picture) continue;
      picture->setScale(kLookScale);
      // For a height of 100 the pictures sit in turn at -10 and -30.
      picture->setPosition(150, -height / 2 + 30 + kShift[i]);
      sub->addChild(picture);
    }
    EfType = 3;
    return;
  }
  if (ViewInd == 5) {
    if (auto* effects = AnimationManager::current()) {
      auto look = effects->playAnimationOnce("PlayerAtkEf104_6");
      look->setPosition(80, 40);
      addChild(look);
    }
    EfType = 1;
    return;
  }
  for (const Look& look : kLooks) {
    if (look.view != ViewInd) continue;
    if (auto picture = ZKcreateSprite(look.picture)) {
      picture->setScale(kLookScale);
      picture->setPosition(look.pos);
      addChild(picture);
    }
    // Set even when the picture could not be made, so the hit effect does not depend on it.
    EfType = look.efType;
  }
}

void PlayerBullet::onBaozha() {
  if (ViewInd != 7 && ViewInd != 8) return;
  eng::Node* layer = parent();
  // One bullet explodes once, however many hits report it. Without a parent the flag is not set,
  // so a later call can still explode.
  if (!layer || exploded_) return;
  exploded_ = true;
  if (_delegate) _delegate->CarmerShake();

  auto blast = eng::Node::create<BulletBlast>();
  blast->_delegate = _delegate;
  blast->AtkVal = AtkVal;
  // The bullet's position can be used as it is, because the blast is added to the same parent.
  blast->setPosition(position());
  auto physics = std::make_shared<eng::PhysicsBody>(eng::BodyType::Dynamic);
  physics->setGravityEnabled(false);
  physics->addShape({
      .geometry = eng::CircleShape{.radius = BaoZhaRangeVal, .offset = {}},
      .tag = tagOf(CollisionType::kCollisionTypeBulletBody),
      .masks = profile(MaskKey::Bullets),
      .friction = 0,
      .restitution = 1,
  });
  blast->body = physics.get();
  blast->addComponent(std::move(physics));

  const bool seven = ViewInd == 7;
  const char* name = seven ? "EnemyHitEf7" : "EnemyHitEf8";
  auto* effects = AnimationManager::current();
  // Checked first because the end of this effect is what removes the blast and its circle.
  if (effects && effects->find(name)) {
    eng::Handle<eng::Node> self = blast;
    auto look = effects->playAnimationOnce(name, true, [self] {
      if (auto* b = self.get()) b->removeFromParent();
    });
    look->setScale(seven ? 3 : 3.5);
    blast->addChild(look, kBlastZ);
  } else {
    eng::logWarning(std::string("explosion effect missing: ") + name);
    eng::performWithDelay(blast.get(), kBlastFallbackLife, [b = blast.get()] { b->removeFromParent(); });
  }
  layer->addChild(blast);
}

PlayerSkillBullets::PlayerSkillBullets()
    : BasicBullets({
          .width = 640,
          .height = 1080,
          .offsetX = -55,
          .offsetY = -20,
          .bodyType = CollisionType::kCollisionTypePlayerSkillBody,
          .masks = profile(MaskKey::PlayerSkill),
      }) {}

void PlayerSkillBullets::runPosition() {
  // After 0.05 s in place, the box moves 1000 px in 0.5 s, which is 2000 px per second.
  runAction(eng::Sequence::create(
      {eng::DelayTime::create(0.05), eng::MoveBy::create(0.5, {1000, 0}), eng::RemoveSelf::create()}));
}

}  // namespace game
