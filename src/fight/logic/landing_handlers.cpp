#include "engine/physics/physics_body.h"
#include "fight/entities/boss_roles.h"
#include "fight/entities/player_roles.h"
#include "fight/logic/fight_logic.h"

namespace game {

namespace {

constexpr double kLedgeLandingHeight = 40;  // a body at most this far above a ledge passes through it
constexpr double kLandingVelocityY = 5;
constexpr double kFallGuard = 0.5;

// The landing's state event: a ground landing leaves a hero that runs, stands or attacks in the
// air alone; a ledge landing only one that attacks in the air.
std::optional<RoleEvent> landingEvent(const std::string& state, bool ledge) {
  if (state == RoleState::sdown) return RoleEvent::beSplat;
  if (state == RoleState::down) return RoleEvent::bePlat;
  if (state == RoleState::jattack) return std::nullopt;
  if (!ledge && (state == RoleState::run || state == RoleState::waite)) return std::nullopt;
  return RoleEvent::downOver;
}

bool above(const PlayerRoles& hero, const ContactInfo& c, double by) {
  const eng::PhysicsBody* body = hero.physicsBody();
  return body && c.point && body->position().y - c.point->y > by;
}

}  // namespace

bool FightLogic::heroLandingStep(eng::Node& node, bool ledge) {
  auto* hero = as<PlayerRoles>(&node);
  eng::PhysicsBody* body = hero ? hero->physicsBody() : nullptr;
  if (!body || !hero->CanStopCarmer) return false;
  body->resetForces();
  body->setVelocity({body->velocity().x, kLandingVelocityY});
  hero->IsControl = false;
  if (auto event = landingEvent(hero->getState(), ledge)) hero->doEvent(*event);
  StopPlayerCamera(std::nullopt, true);
  return true;
}

void FightLogic::landingChests(bool onGround) {
  // A ledge landing leaves treasure mode armed: the next landing on ground opens the map.
  if (!onGround || !isOpenChests || !_delegate) return;
  isOpenChests = false;
  if (_delegate->gameIsOver) return;
  if (_delegate->BossRoles || _delegate->isGuid) {
    _delegate->toast("BOSS已出来，宝藏模式已关闭！");
    _delegate->hideChestSlots();
    GetChestsMaps = 0;
    return;
  }
  onGameLayer(
      [this] {
        _delegate->hideChestSlots();
        GetChestsMaps = 0;
        _delegate->StartPreMap();
      },
      0.1);
}

void FightLogic::resetJumps(eng::Node& node) {
  auto* hero = as<PlayerRoles>(&node);
  if (!hero) return;
  hero->JumpAttackNum = 2;
  if (_delegate) _delegate->JumpDelay = 0;
}

bool FightLogic::PlayerJumpCallBack(eng::Node& node, eng::Node&, const ContactInfo& c) {
  auto* hero = as<PlayerRoles>(&node);
  if (!hero) return true;
  if (!hero->CanOnPlant) return false;
  if (heroLandingStep(node, false)) landingChests(true);
  if (above(*hero, c, 0)) resetJumps(node);
  return true;
}

bool FightLogic::PlayerJumpToSideCallBack(eng::Node& node, eng::Node&, const ContactInfo& c) {
  auto* hero = as<PlayerRoles>(&node);
  if (!hero) return false;
  if (!hero->CanOnPlant) return false;
  if (!above(*hero, c, kLedgeLandingHeight)) return false;
  resetJumps(node);
  heroLandingStep(node, true);
  return true;
}

bool FightLogic::PlayerJumpWall(eng::Node&, eng::Node&, const ContactInfo&) { return true; }

bool FightLogic::PlayerJumpToDieUnitCallBack(eng::Node& node, eng::Node&, const ContactInfo&) {
  auto* hero = as<PlayerRoles>(&node);
  if (!hero || !_delegate || _delegate->gameIsOver || hero->IsDoGameOver) return true;
  hero->IsDoGameOver = true;
  eng::Handle<PlayerRoles> h = hero->handle<PlayerRoles>();
  _delegate->performWithDelay(
      [h] {
        if (PlayerRoles* p = h.get()) p->IsDoGameOver = false;
      },
      kFallGuard);
  nextFrame([this, h] {
    PlayerRoles* p = h.get();
    if (!p) return;
    if (_delegate->MapPlayType == MapPlay::Nightmare) {
      // The way back stops the camera layer's actions itself; a fall while the map is still being
      // entered keeps the 20 s timer that takes the hero back later.
      p->HpVal = _delegate->PlayerSaveHp;
      _delegate->StopNMareMap();
      return;
    }
    p->HpVal = 0;
    _delegate->setHpBar(p->HpMaxVal > 0 ? p->HpVal / p->HpMaxVal : 0);
    // A hero thrown into a pit while followed: the camera comes back now, before a revive
    // replaces the hero that the deferred hand-back would test.
    StopPlayerCamera(true);
    _delegate->GameOver();
  });
  return true;
}

}  // namespace game
