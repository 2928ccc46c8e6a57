#include "engine/physics/physics_body.h"
#include "fight/entities/basic_bullets.h"
#include "fight/entities/boss_bullets.h"
#include "fight/entities/player_bullets.h"
#include "fight/entities/player_roles.h"
#include "fight/logic/fight_logic.h"

namespace game {

namespace {

constexpr double kStompReach = 70;  // the hero's x may lag the enemy's by this much
constexpr double kStompBounce = 150;
constexpr double kSweepFactor = 3;

// The projectile that owns a touching body: the node itself or, for a sub-box, its parent.
template <class T>
T* owner(eng::Node* node) {
  if (!node) return nullptr;
  if (T* t = as<T>(node)) return t;
  return as<T>(node->parent());
}

double xOf(eng::Node& node) {
  if (auto* b = node.component<eng::PhysicsBody>()) return b->position().x;
  return node.convertToWorldSpace({}).x;
}

}  // namespace

double FightLogic::heroDamage() const {
  const PlayerRoles* hero = playerInfo.get();
  return AttackMulNum * (hero ? hero->attackValue() : PlayerAtkVal);
}

void FightLogic::countHitKill(Hittable& target, bool withCourage, bool withTip) {
  countKill(target.EnemyId);
  if (withCourage) GetYQs += target.CourageVal.value_or(10);
  if (withTip && target.EnemyId) KillEnemyTips(*target.EnemyId);
}

bool FightLogic::OnPlatCallBack(eng::Node& bullet, eng::Node&, const ContactInfo&) {
  nextFrame([h = bullet.handle()] {
    auto* b = owner<BasicBullets>(h.get());
    if (!b || b->onPlat) return;
    b->onPlat = true;
    if (auto* fire = as<BossFireBullets>(b)) fire->onPlatCollision();
  });
  return true;
}

bool FightLogic::PlayerBehitRangeCallBack(eng::Node& heroNode, eng::Node& object, const ContactInfo&) {
  nextFrame([this, hero = heroNode.handle(), obj = object.handle()] {
    eng::Node* node = obj.get();
    auto* fo = as<FightObject>(node);
    if (!fo || fo->IsContact) return;
    fo->IsContact = true;
    if (auto* h = as<PlayerRoles>(hero.get())) h->beHit(fo->AtkInfos);
    if (auto* t = as<Hittable>(node)) {
      t->IsPerfect = false;
      t->ToHit({.damage = heroDamage()});
      if (t->Hp && *t->Hp <= 0) countHitKill(*t, true, true);
    }
  });
  return false;
}

bool FightLogic::AttackEnemyCallBack(eng::Node& hitbox, eng::Node& target) {
  // The hit set and effect are taken now: the hitbox may be gone when the second and third
  // targets of the same step take their hit.
  auto* marks = as<HitMarks>(&hitbox);
  std::shared_ptr<std::set<int>> hits = marks ? marks->FightEnemyInfos : std::make_shared<std::set<int>>();
  const std::optional<int> efType = marks ? marks->EfType : std::nullopt;
  const std::optional<double> atk = marks ? marks->AtkVal : std::nullopt;
  nextFrame([this, hits, efType, atk, box = hitbox.handle(), tgt = target.handle()] {
    if (auto* t = as<Hittable>(tgt.get())) {
      // A target without a creation number (a destructible trap) is hit once per meeting.
      const bool fresh = !t->EnemyCraeteInd || hits->insert(*t->EnemyCraeteInd).second;
      if (fresh && t->Hp && *t->Hp > 0) {
        t->ToHit({.damage = atk ? AttackMulNum * *atk : heroDamage(), .efType = efType});
        if (t->Hp && *t->Hp <= 0 && !t->IsSum) {
          countHitKill(*t, true, true);
          if (_delegate && _delegate->MapPlayType == MapPlay::Nightmare) EMengKillEnemyNums += 1;
        }
      }
    }
    // Only a projectile that touched with its own body explodes and goes; a sub-box of a volley
    // stays and goes on hitting each further target once, like the explosion's area.
    if (auto* bullet = as<PlayerBullet>(box.get())) {
      bullet->onBaozha();
      bullet->stopAllActions();
      bullet->removeFromParent();
    }
  });
  return true;
}

bool FightLogic::AttackStaticCallBack(eng::Node&, eng::Node& object) {
  nextFrame([obj = object.handle()] {
    if (auto* t = as<Hittable>(obj.get())) t->ToHit({});
  });
  return false;
}

bool FightLogic::AttackPlayerJumpEnemyCallBack(eng::Node& heroNode, eng::Node& enemy, const ContactInfo& c) {
  auto* hero = as<PlayerRoles>(&heroNode);
  if (!hero) return true;
  if (hero->IsCarmerFollow || hero->ShieldNum > 0 || hero->RoleType == RoleForm::Berserk ||
      hero->getState() == RoleState::catchRope || hero->getState() == RoleState::chattack)
    return false;
  eng::PhysicsBody* body = hero->physicsBody();
  const bool stomp = HeroSkillInfos.count(static_cast<int>(Talent::Stomp)) && body && c.point &&
                     body->position().y > c.point->y && body->position().x > xOf(enemy) - kStompReach;
  if (stomp) {
    if (auto* t = as<Hittable>(&enemy); t && t->Hp && *t->Hp > 0) {
      t->ToHit({.damage = heroDamage(), .noJump = true});
      if (t->Hp && *t->Hp <= 0 && !t->IsSum) countKill(t->EnemyId);
    }
    body->resetForces();
    body->setVelocity({0, kStompBounce});
    hero->doEvent(RoleEvent::beJump);
    return true;
  }
  nextFrame([h = hero->handle<PlayerRoles>()] {
    if (PlayerRoles* p = h.get()) {
      p->doEvent(RoleEvent::stop);
      p->doEvent(RoleEvent::beRun);
    }
  });
  return true;
}

bool FightLogic::AttackAllCallBack(eng::Node&, eng::Node& other) {
  nextFrame([this, obj = other.handle()] {
    const PlayerRoles* hero = playerInfo.get();
    if (auto* t = as<Hittable>(obj.get()))
      t->ToHit({.damage = kSweepFactor * (hero ? hero->attackValue() : PlayerAtkVal)});
  });
  return false;
}

}  // namespace game
