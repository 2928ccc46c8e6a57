// The hero's power-ups: the coin magnet, the dash with its landing, and the shield. Each shows a
// looping effect that blinks shortly before the end; the state itself is kept in flags.

#include "engine/action/perform_with_delay.h"
#include "engine/scene/director.h"
#include "fight/entities/entity_host.h"
#include "fight/entities/player_roles.h"
#include "fight/entities/run_rules.h"
#include "fight/rules/collision_masks.h"
#include "ui/animation_manager.h"
#include "ui/effects.h"

namespace game {

namespace {

// Tags of the pending ends and blinks, so that a restart or a stop can withdraw them.
enum TimerTag : int {
  // Each tag must belong to one kind of timer, since withdraw stops every action on the hero that
  // carries it.
  kMagnetEnd = 0x48e01,
  kMagnetBlink,
  kParkourEnd,
  kParkourBlink,
  kShieldEnd,
  kShieldBlink,
};

constexpr int kPowerUpZ = 11;
constexpr double kBlinkLead = 1.3;
constexpr double kLandedLogicFt = 0.3;

void blink(eng::Node* effect) {
  if (effect) playBlinkEffect(effect, false, 1);
}

}  // namespace

// Loops because several actions can be pending under one tag, and one left behind would end a
// later power-up early.
void PlayerRoles::withdraw(int tag) {
  while (getActionByTag(tag)) stopActionByTag(tag);
}

// An effect already in the slot is removed first, so a restart does not stack two. Without an
// animation an empty node takes its place, because the countdowns in onLogic run only while the
// slot holds a node.
eng::Handle<eng::Node> PlayerRoles::loopEffect(eng::Handle<eng::Node>& slot, const std::string& name, eng::Vec2 pos,
                                               double scale) {
  if (auto* old = slot.get()) old->removeFromParent();
  std::shared_ptr<eng::Node> effect;
  if (auto* manager = AnimationManager::current()) effect = manager->playAnimationForever(name);
  if (!effect) effect = eng::Node::create<eng::Node>();
  effect->setPosition(pos);
  effect->setScale(scale);
  addChild(effect, kPowerUpZ);
  slot = effect;
  return slot;
}

void PlayerRoles::setBodyPassThrough(bool on) {
  if (body && bodyShape) body->setShapeMasks(bodyShape, on ? kDashingHeroMasks : profile(MaskKey::Player));
}

// ---- magnet ----

void PlayerRoles::BeginMagnet() {
  // A second magnet during a running one is ignored and does not lengthen it.
  if (IsMagnet) return;
  loopEffect(magnetEf, "magnetEf", MagnetPos, 0.6);
  IsMagnet = true;
  withdraw(kMagnetEnd);
  withdraw(kMagnetBlink);
  eng::performWithDelay(
      this, MagnetTimes, [this] { StopMagnet(); }, kMagnetEnd);
  // With the default of 3 seconds the blink starts after 1.7 seconds.
  eng::performWithDelay(
      this, MagnetTimes - kBlinkLead,
      [this] {
        if (auto* effect = magnetEf.get()) {
          blink(effect);
          magnetDisEf = true;
        }
      },
      kMagnetBlink);
  MagnetViewTimes = MagnetTimes;
  if (_delegate)
    eng::performWithDelay(this, 0, [this] {
      if (_delegate && _delegate->fightLogic) _delegate->fightLogic->MagnetAllCoin();
    });
}

void PlayerRoles::StopMagnet() {
  if (!IsMagnet) return;
  // An early stop must take its timers along, or they would cut the next magnet short.
  withdraw(kMagnetEnd);
  withdraw(kMagnetBlink);
  if (auto* effect = magnetEf.get()) effect->removeFromParent();
  magnetEf.reset();
  magnetDisEf = false;
  IsMagnet = false;
}

// ---- dash ----

void PlayerRoles::BeginParkour(std::optional<double> seconds) {
  if (IsParkour) return;
  // A landing flight of the previous dash must not land this one.
  if (_delegate) _delegate->CancelFlyToPlant();
  IsFlyToPlant = false;
  loopEffect(parkourEf, "parkourEf", {ParkourPos.x + 110, ParkourPos.y}, 1);
  parkourDisEf = false;
  // BeginShield refuses to start during a dash, so ending the shield here keeps the two from
  // running together.
  StopShield();
  doEvent(RoleEvent::stop);
  doEvent(RoleEvent::beFly);
  // Gravity goes off after the state events, because entering run, jump or sjump turns it on
  // again.
  if (body) body->setGravityEnabled(false);
  catchObj.reset();
  setBodyPassThrough(true);
  IsParkour = true;
  const double length = seconds.value_or(ParkourTimes);
  withdraw(kParkourEnd);
  withdraw(kParkourBlink);
  eng::performWithDelay(
      this, length, [this] { StopParkour(); }, kParkourEnd);
  // Unlike the magnet and the shield, the dash blinks from the moment its time is up. The effect
  // stays through the flight down and goes in FlyOnPlant.
  eng::performWithDelay(
      this, length,
      [this] {
        if (auto* effect = parkourEf.get()) {
          blink(effect);
          parkourDisEf = true;
        }
      },
      kParkourBlink);
  ParkourViewTimes = ParkourTimes;
  if (_delegate)
    eng::performWithDelay(this, 0, [this] {
      if (_delegate && _delegate->fightLogic) _delegate->fightLogic->MagnetAllCoin();
    });
}

// Ending the dash and landing are two steps. An ordinary stop clears IsParkour, which ends the
// hovering, and hands the descent to the host; gravity and the normal collision masks return only
// in FlyOnPlant. A forced stop, or one without a host, lands at once, and with IsFlyDie set the
// hero lands and the game ends.
void PlayerRoles::StopParkour(std::optional<bool> force) {
  const bool forced = force.value_or(false);
  if (!IsParkour) {
    // Between the end and the landing only a forced stop lands the hero at once.
    if (forced) FlyOnPlant(true);
    return;
  }
  IsParkour = false;
  withdraw(kParkourEnd);
  if (forced) {
    FlyOnPlant(true);
  } else if (IsFlyDie) {
    FlyOnPlant();
    if (_delegate) _delegate->GameOver();
  } else if (_delegate) {
    _delegate->FlyToPlant();
  } else {
    FlyOnPlant(true);
  }
}

// Undoes what BeginParkour set up: the fly state, the effect, gravity and the collision masks. A
// forced landing leaves the map speed and LogicFt alone, as does one after the game is over.
void PlayerRoles::FlyOnPlant(std::optional<bool> force) {
  doEvent(RoleEvent::flyOver);
  if (auto* effect = parkourEf.get()) effect->removeFromParent();
  parkourEf.reset();
  withdraw(kParkourBlink);
  if (body) body->setGravityEnabled(true);
  setBodyPassThrough(false);
  if (!force.value_or(false) && _delegate && !_delegate->gameIsOver) {
    _delegate->reSetMapSpeed();
    _delegate->LogicFt = kLandedLogicFt;
  }
}

// ---- shield ----

void PlayerRoles::BeginShield(std::optional<double> seconds) {
  // No shield starts during a dash. A new shield during an old one does start: the effect is
  // replaced and both timers are armed afresh for the full length.
  if (IsParkour) return;
  ShieldNum = 1;
  loopEffect(shieldEf, "shieldEf", ShieldPos, 1);
  const double length = seconds.value_or(ShieldTimes);
  withdraw(kShieldEnd);
  withdraw(kShieldBlink);
  eng::performWithDelay(
      this, length, [this] { StopShield(); }, kShieldEnd);
  // With the default of 4.5 seconds the blink starts after 3.2 seconds.
  eng::performWithDelay(
      this, length - kBlinkLead,
      [this] {
        shieldDisEf = true;
        blink(shieldEf.get());
      },
      kShieldBlink);
  ShieldViewTimes = ShieldTimes;
  if (_delegate)
    if (auto* tip = _delegate->shdTipsPro.get()) tip->setVisible(true);
}

// Works without a running shield as well, which BeginParkour relies on when it calls this for
// every dash.
void PlayerRoles::StopShield() {
  withdraw(kShieldEnd);
  withdraw(kShieldBlink);
  ShieldNum = 0;
  shieldDisEf = false;
  if (auto* effect = shieldEf.get()) effect->removeFromParent();
  shieldEf.reset();
}

void PlayerRoles::PlayCartoonByType(int kind) {
  if (kind != 1) return;
  auto* manager = AnimationManager::current();
  if (!manager) return;
  auto node = manager->playAnimationOnce("CatchToolsEf");
  node->setPosition(0, 0);
  addChild(node, kPowerUpZ);
}

}  // namespace game
