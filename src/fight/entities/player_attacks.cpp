// The hero's attacks: each attack state pays its cost, plays its step and, a moment later, spawns
// a hitbox on the camera layer and plays the step's hit effect on the hero.

#include <string>

#include "engine/action/perform_with_delay.h"
#include "fight/entities/entity_host.h"
#include "fight/entities/player_bullets.h"
#include "fight/entities/player_roles.h"
#include "fight/rules/collision_masks.h"
#include "ui/animation_manager.h"
#include "ui/sound_manager.h"

namespace game {

namespace {

constexpr int kHitboxZ = 10;
constexpr int kEffectZ = 10;
constexpr double kHitboxOffsetY = -30;
const AttackEffect kDefaultEffect{.name = "PlayerAtkEf1_1", .pos = {80, 50}, .times = 0.1};

// The entry of a 1-based list, or 1 when it has none there.
int entry(const std::vector<int>& list, int step) {
  if (step < 1 || step > static_cast<int>(list.size())) return 1;
  return list[static_cast<size_t>(step - 1)];
}

const AttackEffect& effectAt(const std::optional<AttackEffects>& table, int step) {
  if (!table || step < 1 || step > static_cast<int>(table->steps.size())) return kDefaultEffect;
  const AttackEffect& e = table->steps[static_cast<size_t>(step - 1)];
  return e.name.empty() ? kDefaultEffect : e;
}

}  // namespace

void PlayerRoles::attack() {
  CostPowerLogicFight(PowerCost::Attack);
  BasicRoles::attack();
  attackProcedure(FightMulType, FightEfInfo, {0, 0});
}

void PlayerRoles::jattack() {
  CostPowerLogicFight(PowerCost::Attack);
  BasicRoles::jattack();
  if (body) {
    body->resetForces();
    body->setVelocity({0, 0});
    body->setGravityEnabled(false);
  }
  attackProcedure(JFightMulType, JFightEfInfo, {0, 0});
}

void PlayerRoles::chattack() {
  CostPowerLogicFight(PowerCost::Attack);
  BasicRoles::chattack();
  const eng::Vec2 origin = CFightEfInfo && CFightEfInfo->vpos ? *CFightEfInfo->vpos : eng::Vec2{0, 0};
  attackProcedure(ChFightMulType, CFightEfInfo, origin);
}

void PlayerRoles::attackProcedure(int step, const std::optional<AttackEffects>& effects, eng::Vec2 origin) {
  const AttackEffect effect = effectAt(effects, step);
  eng::performWithDelay(this, FightDelayTimes, [this, step, origin, effect] {
    spawnHitbox(step, origin);
    eng::performWithDelay(this, effect.times, [this, name = effect.name, pos = effect.pos] {
      auto* manager = AnimationManager::current();
      if (!manager) return;
      auto node = manager->playAnimationOnce(name);
      node->setPosition(pos);
      addChild(node, kEffectZ);
    });
  });
}

void PlayerRoles::spawnHitbox(int step, eng::Vec2 origin) {
  BulletParams params;
  if (FightRange) {
    // Flight and look always follow the ground combo's step, also for air and rope attacks.
    params = BulletParams{
        .ActInd = entry(fightId, FightMulType),
        .BulletNum = BulletNum,
        .ViewInd = entry(atkViewType, FightMulType),
        .width = FightRange->x,
        .height = FightRange->y,
        .offsetY = kHitboxOffsetY,
        .masks = profile(MaskKey::PhyBullets),
    };
  }
  if (auto* sounds = SoundManager::current())
    sounds->PlayEfSound("PlayerAtk" + std::to_string(PlayerRoleInd) + "_" + std::to_string(step));

  eng::Node* layer = _delegate ? _delegate->mapMainRes.get() : nullptr;
  if (!layer) return;
  auto hitbox = eng::Node::create<PlayerBullet>(params);
  // The damage is taken now: a hit handled after the hero has gone or changed form still counts it.
  hitbox->AtkVal = attackValue();
  for (auto& sub : hitbox->BulltNode)
    if (BulletBox* box = sub.get()) box->AtkVal = hitbox->AtkVal;
  hitbox->setPosition(layer->convertToNodeSpace(convertToWorldSpace(origin)));
  layer->addChild(hitbox, kHitboxZ);
  hitbox->runPosition();
  hitbox->playView();
  hitbox->_delegate = _delegate;
}

void PlayerRoles::isMulFight() {
  const std::string& state = getState();
  if (state == RoleState::attack) {
    IsFightMulType = true;
  } else if (state == RoleState::jattack) {
    IsJFightMulType = true;
  } else if (state == RoleState::chattack) {
    IsChFightMulType = true;
  }
}

std::optional<bool> PlayerRoles::isCanFight() {
  const bool can = RoleType == RoleForm::Normal ? MpVal > -MpNolAtkCostVal : BzVal > -MpBzAtkCostVal;
  if (!can && _delegate) _delegate->PlayCartoonByType(14, this);
  return can;
}

double PlayerRoles::attackValue() const { return AtkBase * (RoleType == RoleForm::Berserk ? 2 : 1); }

}  // namespace game
