/*
 * Sets the hero up and handles its state changes, hits and healing. The constructor turns the
 * parameter record into limits and gauges, onBuilt later takes the attack set-up from the actor
 * row and tags the body's shapes, and onEnter starts the two drivers, the 0.1 s tick and the frame
 * update. The state operations add gravity, sounds and screen cues to those of BasicRoles. Hits
 * are worked out in a delayed action, and IsAttackIng, set after each hit that the hero survives,
 * keeps further ones from doing damage.
 */
#include "fight/entities/player_roles.h"

#include <algorithm>

#include "engine/action/perform_with_delay.h"
#include "engine/scene/director.h"
#include "fight/entities/entity_host.h"
#include "fight/entities/run_rules.h"
#include "fight/rules/collision_masks.h"
#include "ui/animation_manager.h"
#include "ui/effects.h"
#include "ui/sound_manager.h"

namespace game {

namespace {

constexpr eng::Size kHeroBody{100, 100};
constexpr eng::Size kCatchRange{125, 125};
constexpr eng::Vec2 kRunDustPos{-115, -35};
constexpr int kEffectZ = 10;
constexpr int kTalentHitCut = 8;
constexpr double kLateUnHit = 1;

void sound(std::string_view key) {
  if (auto* s = SoundManager::current()) s->PlayEfSound(key);
}

}  // namespace

PlayerRoles::PlayerRoles(PlayerParams p) : inputInfo_(std::move(p)) {
  const PlayerParams& in = inputInfo_;
  RoleInd = in.RoleInd;
  PlayerRoleInd = in.RoleInd;
  IsOtherPlayer = in.IsOtherPlayer;
  HpVal = HpMaxVal = in.bloodNum.value_or(5);
  JumpNumMax = JumpAttackNumMax = in.JumpMaxNum.value_or(2);
  FightDelayTimes = in.fightDelayTimes.value_or(0.01);
  AtkBase = in.role_atk.value_or(10);

  MpMaxVal = in.powerNum.value_or(100);
  MpRsmVal = in.powerRsmNum.value_or(0.1);
  MpCoinRsmVal = in.powerCoinRsmNum.value_or(0.1);
  // Costs arrive as positive amounts and are stored negative, so that AddPower and AddBz can
  // simply add them: 0.1 becomes -0.1.
  MpNolAtkCostVal = -in.powerAtkCostNum.value_or(0.1);
  MpBzCostVal = -in.powerBzCostNum.value_or(0.1);
  MpBzAtkCostVal = -in.powerBzAtkCostNum.value_or(0.1);
  MpBzHitVal = -in.powerBzHitCostNum.value_or(0.1);
  MpPointmax = std::max(0, in.super_max_num.value_or(0));
  const auto saved = in.baozVal.value_or(std::pair<int, double>{0, 0});
  // The saved pair is cut to this run's limits: {3, 120} with at most 2 charges and a gauge of 100
  // becomes 2 charges and 100 power. With the default limit of 0 no charge is held, and
  // ChangeArmature then does nothing.
  MpPoint = std::clamp(saved.first, 0, MpPointmax);
  MpVal = std::clamp(saved.second, 0.0, MpMaxVal);
  AddPowerMul = in.AddPowerMul.value_or(1);

  ParkourTimes = in.ParkourTimes.value_or(3);
  MagnetTimes = in.MagnetTimes.value_or(3);
  ShieldTimes = in.ShieldTimes.value_or(4.5);
  MagnetPos = in.MagnetPos.value_or(eng::Vec2{10, 5});
}

ActorRow PlayerRoles::prepareRow(ActorRow row) {
  row.bodySize = kHeroBody;
  return row;
}

void PlayerRoles::onBuilt() {
  const ActorRow& row = actorRow();
  LoadConfig = row.amtConfigName;
  FightRange = row.fightRange;
  BulletNum = row.BulletNum.value_or(1);
  fightId = row.fightId.value_or(std::vector<int>{1});
  atkViewType = row.atkViewType.value_or(std::vector<int>{1});
  FightEfInfo = row.FightEfInfo;
  JFightEfInfo = row.JFightEfInfo;
  CFightEfInfo = row.CFightEfInfo;
  ParkourPos = row.ParkourPos.value_or(eng::Vec2{-80, -30});
  ShieldPos = row.ShieldPos.value_or(eng::Vec2{10, 5});

  if (!body) return;
  const auto ids = body->shapeIds();
  // The first shape is taken to be the hero's box, so this must run before the pick-up box is
  // added. The id is kept because the dash swaps the masks of this shape. A ghost runner gets its
  // own tag and masks and, below, no pick-up box.
  if (!ids.empty()) {
    bodyShape = ids.front();
    if (IsOtherPlayer) {
      body->setShapeTag(bodyShape, tagOf(CollisionType::kCollisionTypeOtherPlayerBody));
      body->setShapeMasks(bodyShape, profile(MaskKey::OtherPlayer));
    } else {
      body->setShapeTag(bodyShape, tagOf(row.bodyTag.value_or(CollisionType::kCollisionTypePlayerBody)));
      body->setShapeMasks(bodyShape, profile(MaskKey::Player));
    }
  }
  if (!IsOtherPlayer)
    CatchRange = body->addShape({
        .geometry = eng::BoxShape{.size = kCatchRange, .offset = {}},
        .tag = tagOf(CollisionType::kCollisionTypePlayerCatchRange),
        .masks = profile(MaskKey::PlayerCatch),
        .friction = 0,
        .restitution = 0,
    });
}

// Can run again when the node re-enters the scene. The dust and the tick are made once, but the
// frame update is scheduled each time because onExit takes it away.
void PlayerRoles::onEnter() {
  BasicRoles::onEnter();
  if (!runEf) {
    std::shared_ptr<eng::Node> dust;
    if (auto* effects = AnimationManager::current()) dust = effects->playAnimationForever("PlayerRun");
    if (!dust) dust = eng::Node::create<eng::Node>();
    dust->setPosition(kRunDustPos);
    addChild(dust, kEffectZ);
    runEf = dust;
  }
  // onLogic re-arms itself, so a second start would run two chains and double every regain and
  // drain.
  if (!ticking_) {
    ticking_ = true;
    onLogic();
  }
  scheduleUpdate([this](double) { onFrame(); });
}

void PlayerRoles::onExit() {
  unscheduleUpdate();
  BasicRoles::onExit();
}

// ---- state operations ----

void PlayerRoles::waite() { BasicRoles::waite(); }

void PlayerRoles::run() {
  // A dash switches gravity off, and a hero that runs or jumps without it would not come down
  // again.
  if (body && !body->isGravityEnabled()) body->setGravityEnabled(true);
  BasicRoles::run();
}

void PlayerRoles::jump() {
  if (body && !body->isGravityEnabled()) body->setGravityEnabled(true);
  BasicRoles::jump();
  if (_delegate) _delegate->PlayCartoonByType(3, this);
  sound("Jump");
}

void PlayerRoles::sjump() {
  if (body && !body->isGravityEnabled()) body->setGravityEnabled(true);
  BasicRoles::sjump();
  sound("SJump");
}

void PlayerRoles::down() { BasicRoles::down(); }

void PlayerRoles::splat() {
  BasicRoles::splat();
  if (_delegate) _delegate->PlayCartoonByType(2, this);
}

// The argument is ignored and the base class is always told true. Emptying the handles stops the
// countdowns in onLogic and leaves a pending blink without an effect to act on.
void PlayerRoles::dead(std::optional<bool>) {
  for (auto* effect : {&parkourEf, &magnetEf, &shieldEf}) {
    if (auto* e = effect->get()) e->removeFromParent();
    effect->reset();
  }
  BasicRoles::dead(true);
  // The time scale belongs to the director and not to the hero, so a slowed or sped-up scene would
  // otherwise stay that way after the death.
  if (auto* d = eng::Director::current()) d->setTimeScale(1);
}

// ---- hits and healing ----

void PlayerRoles::beHit(std::optional<double> damage) {
  // The flag is tested when the delayed action runs, not when the hit is reported. Of two hits
  // reported in the same frame, the first makes the hero invulnerable and the second then does no
  // damage.
  eng::performWithDelay(this, 0, [this, damage] {
    if (IsAttackIng) {
      eng::performWithDelay(this, kLateUnHit, [this] { IsAttackIng = false; });
      return;
    }
    // The shield takes the whole hit and is not used up by it; it lasts until StopShield. The hero
    // still becomes invulnerable for a while afterwards.
    if (ShieldNum > 0) {
      sound("NotHurt");
    } else {
      sound("PlayerHit");
      if (_delegate) _delegate->PlayCartoonByType(13, this);
      double amount = damage.value_or(1);
      if (_delegate && _delegate->fightLogic) {
        const auto& talents = _delegate->fightLogic->HeroSkillInfos;
        // The talent's value is a fraction of the damage: a hit of 1 with a value of 0.2 costs
        // 0.8.
        if (auto it = talents.find(kTalentHitCut); it != talents.end()) amount -= amount * it->second;
      }
      // In berserk form a hit shows and sounds the same but takes no hit points.
      if (RoleType == RoleForm::Normal) HpVal -= amount;
      TintFightPlayer(act(), eng::Color3B{255, 0, 0}, 0.1, 3);
      // A deadly hit skips the invulnerability. The dead state is not entered here, and HpVal may
      // be below 0.
      if (HpVal <= 0) {
        sound("HMDie");
        return;
      }
    }
    UnableHit();
  });
}

void PlayerRoles::UnableHit() {
  IsAttackIng = true;
  eng::performWithDelay(this, UnHitTimes, [this] { IsAttackIng = false; });
}

// Healing stops at the maximum: 4.5 plus the default of 1 gives 5 when HpMaxVal is 5.
void PlayerRoles::AddBlood(std::optional<double> n) { HpVal = std::min(HpVal + n.value_or(1), HpMaxVal); }

}  // namespace game
