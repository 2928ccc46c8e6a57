/*
 * Runs a common enemy from construction to death. The constructor settles the numbers, onBuilt
 * tags the body and adds the sensor, and catchPlayer leads to an attack that launches projectiles
 * as child nodes. A hit takes hit points in ToHit and is judged a frame later in hitLanded; a kill
 * goes on to dieOfHit one more frame later. These delays are actions of the enemy itself, so
 * stopAllActions drops the steps still pending, and what must survive has to be booked after it.
 * `body` becomes null in dieOfHit, which is why other steps test it.
 */
#include "fight/entities/enemy_roles.h"

#include <utility>

#include "engine/action/instant.h"
#include "engine/action/jump.h"
#include "engine/action/move.h"
#include "engine/action/perform_with_delay.h"
#include "engine/action/repeat.h"
#include "engine/action/scale.h"
#include "engine/action/sequence.h"
#include "fight/entities/enemy_bullets.h"
#include "fight/entities/entity_host.h"
#include "fight/entities/player_roles.h"
#include "fight/entities/run_rules.h"
#include "fight/rules/collision_masks.h"
#include "stage/fight_data.h"
#include "ui/animation_manager.h"
#include "ui/sound_manager.h"
#include "ui/sprite_factory.h"

namespace game {

namespace {

constexpr double kDefaultHp = 30;
constexpr double kDefaultCourage = 20;
constexpr double kDefaultAtk = 10;
// Half the width: the default sensor is 600 x 250.
constexpr double kDefaultCatchRange = 300;
constexpr double kSensorHeight = 250;
constexpr int kIconZ = 10;
constexpr eng::Vec2 kIconPos{0, 120};
constexpr int kEffectZ = 20;
constexpr eng::Vec2 kDropPoint{0, 50};
constexpr int kHealTalent = 13;
constexpr const char* kWarningPicture = "Ui/FightLayer/FightLayer_icon_010.png";

int gCreated = 1;  // the first enemy takes 2

const char* hitEffectName(int efType) {
  switch (efType) {
    case 1:
      return "EnemyHitEf";
    case 2:
      return "EnemyHitEf2";
    case 3:
      return "EnemyHitEf3";
    case 4:
      return "EnemyHitEf4";
    case 5:
      return "EnemyHitEf5";
    case 6:
      return "EnemyHitEf6";
    default:
      return nullptr;
  }
}

bool editMode() {
  auto* data = FightData::current();
  return data && data->Fight_IsEditMode;
}

}  // namespace

std::shared_ptr<EnemyRoles> EnemyRoles::create(EnemyParams params) { return makeEnemy<EnemyRoles>(std::move(params)); }

int EnemyRoles::lastCreationNumber() { return gCreated; }

EnemyRoles::EnemyRoles(EnemyParams params, EnemyKindTraits traits) : params_(std::move(params)), traits_(traits) {
  EnemyCraeteInd = ++gCreated;
  EnemyId = params_.EnemyId.value_or(kMinionEnemyId);
  kind_ = traits_.kind;
  // A kind with a sensor size of its own overrides the caller's value; a half-width of 1024 gives
  // a sensor 2048 px wide.
  if (traits_.sensorHalfWidth) params_.catchRange = traits_.sensorHalfWidth;
  ScaleInfo = params_.row.Scale.value_or(1);
  // `para` wins over the given drop text and becomes its own number followed by "-1".
  if (params_.para)
    DropInfos = std::to_string(*params_.para) + "-1";
  else
    DropInfos = params_.DropInfos;
  Hp = params_.hp.value_or(kDefaultHp);
  HpMax = *Hp;
  CourageVal = params_.courage.value_or(kDefaultCourage);
  AtkInfos = params_.AtkInfos.value_or(kDefaultAtk);
  IsPerfect = false;
}

void EnemyRoles::onBuilt() {
  if (body) {
    // Done before the sensor is added, so the front shape is the body's own and not the sensor.
    if (auto ids = body->shapeIds(); !ids.empty()) {
      body->setShapeTag(ids.front(), tagOf(CollisionType::kCollisionTypeEnemyBody));
      body->setShapeMasks(ids.front(), profile(MaskKey::Roles));
    }
    if (params_.canCatch.value_or(true)) {
      const double half = params_.catchRange.value_or(kDefaultCatchRange);
      const eng::Vec2 centre = params_.row.bodyPos.value_or(eng::Vec2{});
      catchRange = body->addShape({
          .geometry = eng::BoxShape{.size = {half * 2, kSensorHeight}, .offset = centre},
          .tag = tagOf(CollisionType::kCollisionTypeCatchPlayer),
          .masks = profile(MaskKey::CatchPlayer),
          .friction = 0,
          .restitution = 0,
      });
    }
    if (editMode() || traits_.hovers) body->setGravityEnabled(false);
  }
  if (auto* a = Act.get()) a->setScaleX(-ScaleInfo);
  // Comes last because a kind may read what was built above: kind 12 measures the figure, whose
  // scale is set just before.
  onEnemyBuilt();
}

std::optional<eng::Size> EnemyRoles::sensorSize() const {
  if (!catchRange || !body) return std::nullopt;
  const eng::ShapeDef* def = body->shape(*catchRange);
  if (!def) return std::nullopt;
  // std::get throws for any other geometry; it holds here because onBuilt makes the sensor a box.
  return std::get<eng::BoxShape>(def->geometry).size;
}

void EnemyRoles::nextFrame(std::function<void()> fn) { eng::performWithDelay(this, 0, std::move(fn)); }

void EnemyRoles::onEnter() {
  BasicRoles::onEnter();
  scheduleUpdate([this](double dt) { onFrame(dt); });
}

void EnemyRoles::onExit() {
  unscheduleUpdate();
  BasicRoles::onExit();
}

void EnemyRoles::onFrame(double) {
  if (host() && host()->world && body) body->placeNodeOnBody();
}

// ---- warning, sensor ----

void EnemyRoles::showWarning(bool pulse) {
  // A second call replaces the icon, so there is at most one.
  removeWarning();
  auto icon = ZKcreateSprite(kWarningPicture);
  if (!icon) return;
  icon->setPosition(kIconPos);
  if (pulse)
    icon->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(0.2, 1.2), eng::ScaleTo::create(0.2, 1)})));
  warnPic = icon;
  addChild(icon, kIconZ);
}

void EnemyRoles::removeWarning() {
  if (auto* icon = warnPic.get()) icon->removeFromParent();
  warnPic.reset();
}

void EnemyRoles::removeSensor() {
  if (body && catchRange && body->shape(*catchRange))
    body->removeShapesByTag(tagOf(CollisionType::kCollisionTypeCatchPlayer));
  // Cleared even when the body is gone: an empty catchRange is what makes later catchPlayer calls
  // return.
  catchRange.reset();
}

void EnemyRoles::catchPlayer(PlayerRoles&) {
  if (!catchRange) return;
  nextFrame([this] {
    showWarning(false);
    removeSensor();
    nextFrame([this] { doEvent(RoleEvent::ptFight); });
  });
}

// ---- attack ----

void EnemyRoles::attack() {
  BasicRoles::attack();
  doAttack();
}

void EnemyRoles::doAttack() {
  if (traits_.rush) {
    const eng::Vec2 at = position();
    runAction(eng::MoveTo::create(2, {at.x - 1000, at.y}));
  }
  if (traits_.shot) {
    const EnemyShot shot = *traits_.shot;
    eng::performWithDelay(this, traits_.shotDelay, [this, shot] {
      // The enemy may have lost its body during the delay; a swipe is then not launched, while the
      // other shots still are.
      if (shot == EnemyShot::Swipe && !body) return;
      launch(shot);
    });
  }
  if (traits_.destroysItself) {
    // Outside the state machine: the figure fades, the state stays, nothing is dropped or counted.
    eng::performWithDelay(this, 0.5, [this] {
      removeWarning();
      BasicRoles::dead();
    });
  }
  if (traits_.sendsAttack) doEvent(RoleEvent::ptFight);
  // The next round is counted from the start of this one, not from its shot: with a delay of 0.5
  // and a repeat of 1.2, shots leave at 0.5, 1.7 and 2.9 s.
  if (traits_.repeat) eng::performWithDelay(this, *traits_.repeat, [this] { doAttack(); });
}

void EnemyRoles::launch(EnemyShot shot) {
  std::shared_ptr<BasicBullets> bullet;
  eng::Vec2 at = kIconPos;
  switch (shot) {
    case EnemyShot::Swipe:
    case EnemyShot::Shot1: {
      auto b = eng::Node::create<Enemy1Bullets>();
      // The pattern can be started before the position is set below, since it waits first and then
      // moves relative to where it is.
      b->runPosition(shot == EnemyShot::Swipe ? 1 : 2);
      if (shot == EnemyShot::Swipe) at = {0, 50};
      bullet = b;
      break;
    }
    case EnemyShot::Shot2: {
      auto b = eng::Node::create<Enemy2Bullets>();
      b->runPosition(2);
      bullet = b;
      break;
    }
    case EnemyShot::Blast: {
      auto b = eng::Node::create<Enemy3Bullets>();
      b->removeBullets();
      bullet = b;
      break;
    }
    case EnemyShot::DamageBox:
      bullet = eng::Node::create<Enemy4Bullets>();
      at = {30, 140};
      break;
  }
  bullet->setPosition(at);
  bullet->AtkInfos = AtkInfos;
  bullet->_delegate = _delegate;
  // Remembered so that a killing hit can take the swipe away.
  if (shot == EnemyShot::Swipe) BulletNode = bullet;
  addChild(bullet);
}

// ---- damage and death ----

void EnemyRoles::ToHit(const HitArgs& args) {
  const HitStyle style = hitStyle();
  // Subtracted at once while the reaction waits a frame, so hits of the same frame add up: 30 less
  // 20 less 15 leaves -5 before hitLanded looks. Absent damage counts 1.
  Hp = Hp.value_or(0) - args.damage.value_or(1);
  if (style.sound)
    if (auto* sound = SoundManager::current()) sound->PlayEfSound("EnemyHit");
  nextFrame([this, args] { hitLanded(args); });
}

void EnemyRoles::hitLanded(const HitArgs& args) {
  const HitStyle style = hitStyle();
  if (Hp.value_or(0) <= 0) {
    eng::Handle<eng::Node> blood;
    if (auto* effects = AnimationManager::current()) {
      auto node = effects->playAnimationForever("EnemyBloodEf");
      node->setName("EnemyBloodEf");
      blood = node;
      addChild(node, kEffectZ);
    }
    if (body) {
      // Has to come before the nextFrame below, or it would cancel the death just booked.
      stopAllActions();
      body->resetForces();
      body->setVelocity({0, 0});
      if (style.removesIcon) removeWarning();
      if (auto* swipe = BulletNode.get()) swipe->removeFromParent();
      nextFrame([this, args, blood] { dieOfHit(args, blood); });
      if (RunRules* rules = host() ? host()->fightLogic : nullptr) {
        if (IsPerfect)
          rules->MulFightLogic();
        else
          rules->ResetMulFightLogic();
      }
    }
    if (style.heals) heal();
  } else {
    // Also cancels a shot, a repeat or a hop that is still waiting.
    stopAllActions();
    doEvent(RoleEvent::stop);
    doEvent(RoleEvent::beHit);
  }
  // The kind's own effect wins over the hit's; with neither, type 1 is played.
  playHitEffect(style.effect.value_or(args.efType.value_or(1)));
}

void EnemyRoles::dieOfHit(const HitArgs& args, const eng::Handle<eng::Node>& blood) {
  if (!body) return;
  eng::PhysicsBody* gone = body;
  gone->removeAllShapes();
  // Cleared before the component goes, so that steps testing `body` no longer find it. onFrame
  // then stops placing the node on the body, which leaves the jump below free to move the node.
  body = nullptr;
  removeComponent(gone);
  // Comes before the jump, so the items fall where the enemy was hit and not where it is thrown.
  if (hitStyle().drops) dropHere();
  doEvent(RoleEvent::beKilled);
  if (!args.noJump) runAction(eng::JumpBy::create(0.3, {150, 50}, 50, 1));
  if (auto* b = blood.get()) b->removeFromParent();
}

void EnemyRoles::heal() {
  RunRules* rules = host() ? host()->fightLogic : nullptr;
  if (!rules) return;
  // The value stored under the talent is the amount healed; without an entry nothing happens.
  auto it = rules->HeroSkillInfos.find(kHealTalent);
  if (it == rules->HeroSkillInfos.end()) return;
  if (auto* hero = rules->playerInfo.get()) hero->AddBlood(it->second);
}

void EnemyRoles::playHitEffect(int efType) {
  const char* name = hitEffectName(efType);
  auto* effects = AnimationManager::current();
  if (!name || !effects) return;
  auto effect = effects->playAnimationOnce(name, true);
  effect->setName(name);
  addChild(effect, kEffectZ);
}

void EnemyRoles::dropHere() {
  if (RunRules* rules = host() ? host()->fightLogic : nullptr)
    rules->DropItems(convertToWorldSpace(kDropPoint), DropInfos);
}

void EnemyRoles::dead(std::optional<bool> noFade) {
  removeWarning();
  BasicRoles::dead(noFade);
  if (body)
    nextFrame([this] {
      // Tested again because dieOfHit may have removed the body in the meantime.
      if (body) body->removeAllShapes();
    });
}

}  // namespace game
