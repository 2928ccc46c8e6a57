// The hero's power economy, its berserk form and its 0.1 s tick.

#include <algorithm>
#include <string>

#include "engine/action/perform_with_delay.h"
#include "fight/entities/entity_host.h"
#include "fight/entities/player_roles.h"
#include "fight/entities/run_rules.h"
#include "fight/rules/collision_masks.h"
#include "stage/tuning.h"
#include "ui/animation_manager.h"

namespace game {

namespace {

// The regain and drain values are amounts per tick, not per second. At ten ticks a second the
// default regain of 0.1 adds about 1 power a second, so a gauge of 100 fills in about 100 seconds
// without other gains.
constexpr double kTick = 0.1;
constexpr int kBerserkRow = 100;
constexpr int kArmatureZ = 10;
constexpr int kBurstZ = 12;
constexpr double kBerserkSpeed = 1.3;
constexpr int kTalentLongBerserk = 1;
constexpr double kTalentLongBerserkTime = 5;
constexpr double kDefaultArmatureY = -10;
constexpr eng::Size kRopeCatchBox{100, 100};
constexpr eng::Vec2 kRopeCatchOffset{0, -80};

}  // namespace

// A gain is dropped in berserk form and scaled by AddPowerMul otherwise, while a cost is applied
// as it stands. A full gauge turns into one charge and starts again from 0, so the excess is lost:
// with a maximum of 100, 99.95 plus 0.1 gives one more charge and a gauge of 0, not 0.05. Once all
// charges are held the gauge stays at its maximum.
void PlayerRoles::AddPower(double v) {
  if (RoleType == RoleForm::Berserk && v > 0) return;
  if (v > 0) v *= AddPowerMul;
  MpVal += v;
  // A cost larger than what is left empties the gauge but does not break into a charge.
  if (MpVal <= 0) {
    MpVal = 0;
  } else if (MpVal >= MpMaxVal) {
    if (MpPoint < MpPointmax) {
      MpVal = 0;
      MpPoint += 1;
    } else {
      MpVal = MpMaxVal;
    }
  }
}

// The guard means the berserk gauge can only fall while that form lasts; ChangeArmature fills it
// by writing BzVal itself. The clamp needs MpMaxVal to be 0 or more.
void PlayerRoles::AddBz(double v) {
  if (RoleType == RoleForm::Berserk && v > 0) return;
  BzVal = std::clamp(BzVal + v, 0.0, MpMaxVal);
}

// The values passed on already carry their sign, so every kind is an addition. Regain and Coin
// count in normal form only, Drain and Hit in berserk form only, and Attack draws on the gauge of
// the current form. A kind that does not fit the form changes nothing.
bool PlayerRoles::CostPowerLogicFight(PowerCost kind, std::optional<int> count) {
  const bool normal = RoleType == RoleForm::Normal;
  switch (kind) {
    case PowerCost::Regain:
      if (normal) AddPower(MpRsmVal);
      break;
    case PowerCost::Coin:
      if (normal) AddPower(MpCoinRsmVal);
      break;
    case PowerCost::Drain:
      if (!normal) AddBz(MpBzCostVal);
      break;
    case PowerCost::Attack:
      if (normal) {
        AddPower(MpNolAtkCostVal);
      } else {
        AddBz(MpBzAtkCostVal);
      }
      break;
    case PowerCost::Hit:
      // One attack that hits several targets can be booked in one call: a value of -0.1 with a
      // count of 3 takes 0.3 off the gauge.
      if (!normal) AddBz(MpBzHitVal * count.value_or(1));
      break;
  }
  return false;
}

void PlayerRoles::onLogic() {
  // Re-armed first, so that a tick that removes the hero books nothing after it.
  eng::performWithDelay(this, kTick, [this] { onLogic(); });
  if (!_delegate) return;
  if (!hudShown_) {
    // A new hero (a revive after a death in berserk form too) starts in normal form.
    hudShown_ = true;
    if (RoleType == RoleForm::Normal) {
      if (auto* mp = _delegate->MpView.get()) mp->setVisible(true);
      if (auto* bz = _delegate->BzView.get()) bz->setVisible(false);
      syncSharedAttack();
    }
  }
  if (auto* dust = runEf.get()) {
    const std::string& state = getState();
    dust->setVisible(state == RoleState::run || state == RoleState::attack);
  }
  // The second pick-up box follows catchObj by polling, so it comes and goes up to one tick after
  // the rope does. The shape id doubles as the mark that the box exists and is cleared on removal,
  // or the next rope would get no box.
  if (body) {
    if (catchObj && !Catch2Range) {
      Catch2Range = body->addShape({
          .geometry = eng::BoxShape{.size = kRopeCatchBox, .offset = kRopeCatchOffset},
          .tag = tagOf(CollisionType::kCollisionTypePlayerCatch2Range),
          .masks = profile(MaskKey::PlayerCatch),
          .friction = 0,
          .restitution = 0,
      });
    } else if (!catchObj && Catch2Range) {
      body->removeShapesByTag(tagOf(CollisionType::kCollisionTypePlayerCatch2Range));
      Catch2Range = {};
    }
  }
  if (RoleType == RoleForm::Normal) {
    CostPowerLogicFight(PowerCost::Regain);
  } else if (!BzCostFlog) {
    CostPowerLogicFight(PowerCost::Drain);
    // With the defaults the drain alone takes the gauge from 100 to 1 in about 990 ticks, or 99
    // seconds; attacks and hits shorten that. While BzCostFlog is set this test is skipped too, so
    // a gauge emptied by attacks does not end the form on this tick.
    if (BzVal <= 1) ChangeBackArmature();
  }
  // These values only count down, and only while their effect node exists. The power-ups
  // themselves end by their own timers, not by a value reaching 0.
  auto countDown = [](const eng::Handle<eng::Node>& effect, double& left) {
    if (effect) left = std::max(0.0, left - kTick);
  };
  countDown(parkourEf, ParkourViewTimes);
  countDown(magnetEf, MagnetViewTimes);
  countDown(shieldEf, ShieldViewTimes);
}

// The fight logic holds its own copy of the attack value, which goes stale when the form changes.
// Call this after RoleType is set, since attackValue depends on it: a base of 10 is 10 in normal
// form and 20 in berserk form.
void PlayerRoles::syncSharedAttack() {
  if (_delegate && _delegate->fightLogic) _delegate->fightLogic->PlayerAtkVal = attackValue();
}

// The berserk row is looked up before anything changes, so a hero without one keeps both its form
// and its charge. Hero 3, for example, needs row 103.
void PlayerRoles::ChangeArmature() {
  if (RoleType != RoleForm::Normal || MpPoint <= 0) return;
  const ActorTable& rows = formRows ? *formRows : PlayerRoles_AmtInfo();
  const auto it = rows.find(kBerserkRow + PlayerRoleInd);
  if (it == rows.end()) return;
  RoleType = RoleForm::Berserk;
  MpPoint -= 1;
  // Written directly because AddBz refuses gains once RoleType is Berserk.
  BzVal = MpMaxVal;
  syncSharedAttack();
  if (_delegate) {
    if (auto* mp = _delegate->MpView.get()) mp->setVisible(false);
    if (auto* bz = _delegate->BzView.get()) bz->setVisible(true);
  }
  putOnForm(it->second, true);
  if (_delegate && _delegate->isOrdinaryMapSpeed())
    _delegate->setMapSpeed(GuanKaBaseSet::FightPlayerVelocity * kBerserkSpeed);
  if (_delegate && _delegate->fightLogic && _delegate->fightLogic->HeroSkillInfos.contains(kTalentLongBerserk)) {
    _delegate->toast("天赋技能:暴走时间加成");
    BzCostFlog = true;
    // On the screen's timer: it outlives this hero, so it holds the hero weakly.
    _delegate->performWithDelay(
        [self = handle<PlayerRoles>()] {
          if (auto* hero = self.get()) hero->BzCostFlog = false;
        },
        kTalentLongBerserkTime);
  }
}

// A hero whose own row is absent falls back to row 1. If that is absent too, the form, the gauges
// and the attack value still switch back, and only the look and the attack lists stay as they
// were.
void PlayerRoles::ChangeBackArmature() {
  if (RoleType != RoleForm::Berserk) return;
  const ActorTable& rows = formRows ? *formRows : PlayerRoles_AmtInfo();
  auto it = rows.find(RoleInd.value_or(1));
  if (it == rows.end()) it = rows.find(1);
  RoleType = RoleForm::Normal;
  syncSharedAttack();
  if (_delegate) {
    if (auto* mp = _delegate->MpView.get()) mp->setVisible(true);
    if (auto* bz = _delegate->BzView.get()) bz->setVisible(false);
  }
  if (it != rows.end()) putOnForm(it->second, false);
  if (_delegate && _delegate->isOrdinaryMapSpeed()) _delegate->setMapSpeed(GuanKaBaseSet::FightPlayerVelocity);
}

void PlayerRoles::putOnForm(const ActorRow& row, bool berserk) {
  LoadConfig = row.amtConfigName;
  initBasicInfo(row);
  // The three effect tables are replaced even when the row has none, whereas atkViewType below
  // keeps its old value in that case.
  FightEfInfo = row.FightEfInfo;
  JFightEfInfo = row.JFightEfInfo;
  CFightEfInfo = row.CFightEfInfo;
  if (row.atkViewType) atkViewType = *row.atkViewType;
  // A normal row without a fightId list resets heroes other than 1 to the single step 1, so that
  // the steps of the berserk row do not carry over. A berserk row without one keeps the current
  // list.
  if (row.fightId) {
    fightId = *row.fightId;
  } else if (!berserk && PlayerRoleInd != 1) {
    fightId = {1};
  }
  const std::string index = std::to_string(PlayerRoleInd);
  // Hero 1 keeps its armature in both forms and shows berserk by a looping aura, so only scale and
  // height change and its state need not be replayed.
  if (PlayerRoleInd == 1) {
    burst("PlayerAtkEf101_0", {0, 0});
    if (berserk) {
      if (auto* manager = AnimationManager::current()) {
        auto aura = manager->playAnimationForever("PlayerAtkEf101_8");
        addChild(aura, kBurstZ);
        RoleBzEf = aura;
      }
    } else if (auto* aura = RoleBzEf.get()) {
      aura->removeFromParent();
      RoleBzEf.reset();
    }
    if (auto* a = act()) {
      a->setScale(row.Scale.value_or(1));
      a->setPositionY(row.offset ? row.offset->y : kDefaultArmatureY);
    }
    return;
  }
  const bool fourIn = berserk && PlayerRoleInd == 4;
  burst("PlayerAtkEf10" + index + "_0", fourIn ? eng::Vec2{-30, -30} : eng::Vec2{0, 0});
  replaceArmature(row);
}

void PlayerRoles::burst(const std::string& name, eng::Vec2 pos) {
  auto* manager = AnimationManager::current();
  if (!manager) return;
  auto node = manager->playAnimationOnce(name);
  node->setPosition(pos);
  addChild(node, kBurstZ);
}

// A new armature plays no movement until a state is entered, so the current state is left and
// entered again after Act points to the new node. A hero on a rope goes back to the rope, others
// go to running, and where the stop event is refused replayState takes over.
void PlayerRoles::replaceArmature(const ActorRow& row) {
  if (auto* old = act()) old->removeFromParent();
  auto armature = eng::Armature::create(row.amtConfigName);
  listenTo(*armature);
  armature->setAnchorPoint({0.5, 0.5});
  armature->setPosition(0, row.offset ? row.offset->y : kDefaultArmatureY);
  armature->setScale(row.Scale.value_or(1));
  armature->setCascadeOpacityEnabled(true);
  Act = armature;
  addChild(armature, kArmatureZ);
  if (getState() == RoleState::catchRope) {
    doEvent(RoleEvent::stop);
    doEvent(RoleEvent::beCatch);
  } else if (doEvent(RoleEvent::stop)) {
    doEvent(RoleEvent::beRun);
  } else {
    replayState();
  }
}

void PlayerRoles::replayState() {
  // The states that `stop` cannot leave: the new armature plays their movement afresh.
  const std::string& state = getState();
  if (state == RoleState::waite) {
    // The qualified call plays the base class's part only and skips the hero's own override; the
    // state machine does not move.
    BasicRoles::waite();
  } else if (state == RoleState::fly) {
    BasicRoles::fly();
  } else if (state == RoleState::skill) {
    BasicRoles::skill();
  } else if (state == RoleState::ready) {
    BasicRoles::ready();
  } else if (state == RoleState::win) {
    BasicRoles::win();
  }
}

}  // namespace game
