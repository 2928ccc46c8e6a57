/*
 * Drives a boss through an endless cycle of three passes: move into place, fight, then charge at
 * the hero while it can be hit. Each pass is a tagged action sequence whose last step starts the
 * next one, so stopping the boss's actions halts the cycle until someone starts a pass again.
 * `canAttack` decides whether a hit counts, and the collision masks are switched along with it.
 * Hits can cut the charge short and send the boss back to the move pass. Death stops the cycle and
 * passes the outcome to the host through the game layer.
 */
#include "fight/entities/boss_roles.h"

#include <charconv>
#include <utility>

#include "data/data_manager.h"
#include "data/rows_stages.h"
#include "engine/action/delay_time.h"
#include "engine/action/instant.h"
#include "engine/action/move.h"
#include "engine/action/perform_with_delay.h"
#include "engine/action/sequence.h"
#include "engine/platform/random.h"
#include "engine/scene/director.h"
#include "fight/entities/entity_host.h"
#include "fight/entities/player_roles.h"
#include "fight/entities/run_rules.h"
#include "fight/rules/collision_masks.h"
#include "ui/animation_manager.h"
#include "ui/effects.h"
#include "ui/sound_manager.h"

namespace game {

namespace {

constexpr double kDefaultHp = 1000;
constexpr double kDefaultAtk = 10;
constexpr double kDefaultCourage = 20;
constexpr eng::Vec2 kDefaultFightPos{0, 250};
constexpr int kDefaultAiId = 10001;
constexpr int kDefaultBeHitMax = 3;
// Where the move patterns end and the boss stands while it fights; the charge starts from here.
constexpr eng::Vec2 kFightPlace{1200, 400};
constexpr eng::Vec2 kChargeEnd{-500, 300};
constexpr eng::Vec2 kRetreatEnd{1500, 400};
// Share of the armature's own scale used while moving and fighting. The charge of hit pattern 1
// uses the full scale, so the boss grows as it comes on.
constexpr double kNear = 0.85;
constexpr double kRangeRadius = 50;
constexpr int kEffectZ = 11;  // above the armature
constexpr eng::Vec2 kHitEffectPos{-40, 0};
constexpr eng::Vec2 kDropPoint{0, 50};
constexpr const char* kBossDrop = "4-6";

int gCreated = 1000000;  // the first boss takes 1000001

void playSound(const char* key) {
  if (auto* sound = SoundManager::current()) sound->PlayEfSound(key);
}

using eng::CallFunc;
using eng::DelayTime;
using eng::MoveTo;

}  // namespace

// Reads "low-high": "2-4" gives 2 to 4. Missing text, a missing or leading dash, "4-2", stray
// spaces and numbers too large for an int all give the default range. "0-0" is accepted and means
// a fight pass without attacks.
AttackRange parseTimeAi(const std::optional<std::string>& text) {
  const AttackRange fallback;
  if (!text) return fallback;
  const std::string& t = *text;
  const auto dash = t.find('-');
  if (dash == std::string::npos || dash == 0) return fallback;
  auto whole = [](std::string_view part, int& out) {
    if (part.empty()) return false;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
    // `from_chars` stops quietly at the first character it can't read, so "4x" would pass as 4
    // without the check on `end`.
    return ec == std::errc{} && end == part.data() + part.size();
  };
  int low = 0, high = 0;
  if (!whole(std::string_view(t).substr(0, dash), low) || !whole(std::string_view(t).substr(dash + 1), high))
    return fallback;
  if (low > high || low < 0) return fallback;
  return {.low = low, .high = high};
}

int EnemyBossRoles::lastCreationNumber() { return gCreated; }

// Replaces the body size and drops the body position, whatever the row says. This runs before the
// constructor and changes only the row given to the base, not the one inside the params.
ActorRow EnemyBossRoles::prepareRow(ActorRow row) {
  row.bodySize = kBodySize;
  row.bodyPos.reset();
  return row;
}

// Runs before the armature and body exist, so only plain values are set here; what needs them
// waits for `onBuilt`.
EnemyBossRoles::EnemyBossRoles(BossParams params) : params_(std::move(params)) {
  EnemyCraeteInd = ++gCreated;
  Hp = params_.BossBloodNum.value_or(kDefaultHp);
  HpMax = *Hp;
  AtkInfos = params_.AtkInfos.value_or(kDefaultAtk);
  CourageVal = params_.courage.value_or(kDefaultCourage);
  fightPos = params_.row.fightPos.value_or(kDefaultFightPos);
  doFightInd = params_.doFightInd.value_or(1);
  getHitInd = params_.getHitInd.value_or(1);
  fightDelay = params_.fightDelay.value_or(1.5);
  AiId = params_.AiId.value_or(kDefaultAiId);
  EnemyId = params_.EnemyId.value_or(101000);
  BossAtkLv = params_.BossAtkLv.value_or(0);
  const EnemyAiRow* ai = getData<EnemyAiRow>(AiId);
  // The cast cuts fractions off: 2.7 allows 2 hits. An AI id without a row falls back to 3.
  BeHitMaxNum = ai && ai->atttime_ai ? static_cast<int>(*ai->atttime_ai) : kDefaultBeHitMax;
  TimeAi = parseTimeAi(ai ? ai->Time_ai : std::nullopt);
}

void EnemyBossRoles::onBuilt() {
  moveType = params_.row.moveType.value_or(1);
  // Has to be read before the first pass, since `setPose` overwrites the armature's scale and the
  // poses are multiples of this value.
  if (auto* a = Act.get()) DefaultScale = a->scaleX();
  if (body) {
    // Placed only by its own moves: never pushed, never falling.
    body->setType(eng::BodyType::Kinematic);
    body->setGravityEnabled(false);
    body->resetForces();
    body->setVelocity({0, 0});
    // The first shape is taken to be the boss's body here and in `addPhysics` and `removePhysics`,
    // so it must stay first.
    if (auto ids = body->shapeIds(); !ids.empty()) {
      body->setShapeTag(ids.front(), tagOf(CollisionType::kCollisionTypeEnemyBossBody));
      body->setShapeMasks(ids.front(), profile(MaskKey::Roles));
    }
  }
}

int EnemyBossRoles::draw(int low, int high) {
  if (auto* random = eng::GameRandom::current()) return static_cast<int>(random->range(low, high));
  // Used without a game random. It is seeded with 1 and shared by all bosses, so the draws repeat
  // from one start of the program to the next.
  static eng::Random fallback(1);
  return static_cast<int>(fallback.range(low, high));
}

eng::Node* EnemyBossRoles::bossLayer() {
  // Fetched again on each call, so a replaced layer is picked up; without a host the last known
  // one is used, and null means there is none.
  if (_delegate) BossRes = _delegate->BossRes;
  return BossRes.get();
}

// The sign of `sx` sets the facing: negative towards the left, where the boss attacks and charges,
// positive when it enters from the left or retreats to the right.
void EnemyBossRoles::setPose(double sx, double sy) {
  if (auto* a = Act.get()) {
    a->setScaleX(sx);
    a->setScaleY(sy);
  }
}

void EnemyBossRoles::setLayerOrder(int z) {
  if (auto* layer = bossLayer()) layer->setLocalZOrder(z);
}

// Appends the follow-up as the last step. With no steps, as an unknown pattern number gives, the
// pass goes straight on to the next one.
void EnemyBossRoles::runPass(Steps steps, std::function<void()> then, int tag) {
  steps.push_back(CallFunc::create(std::move(then)));
  auto pass = eng::Sequence::create(std::move(steps));
  pass->setTag(tag);
  runAction(pass);
}

// ---- the three passes ----

void EnemyBossRoles::MoveLogic() {
  runPass(
      getMoveData(moveType), [this] { FightLogic(); }, MoveLogicAction);
}

void EnemyBossRoles::FightLogic() {
  // The steps are built anew for each pass, so the number of attacks is drawn again every time.
  runPass(
      getFightData(doFightInd), [this] { HitLogic(); }, FightLogicAction);
}

void EnemyBossRoles::HitLogic() {
  // The hit limit counts per charge, not over the boss's life.
  BeHitNum = 0;
  runPass(
      getHitData(getHitInd), [this] { MoveLogic(); }, HitLogicAction);
}

// Handles patterns 1 to 5 and 7. Any other number gives no steps, not even the opening, so the
// fight begins where the boss stands.
EnemyBossRoles::Steps EnemyBossRoles::getMoveData(int pattern) {
  const double D = DefaultScale;
  const EntityHost::LayerOrder order = _delegate ? _delegate->m_LayerOrder : EntityHost::LayerOrder{};
  // Every move pattern opens with this step: untouchable, posed, running, at its start point.
  auto opening = [this](eng::Vec2 start, double sx, double sy, int z) {
    // Wrapped in a step so that it happens when the pass runs and not while the list is being
    // built.
    return CallFunc::create([this, start, sx, sy, z] {
      canAttack = false;
      removePhysics();
      setLayerOrder(z);
      setPose(sx, sy);
      doEvent(RoleEvent::beRun);
      setPosition(start);
    });
  };
  Steps steps;
  switch (pattern) {
    case 1:
      steps = {opening(kFightPlace, -kNear * D, kNear * D, order.BossFight), DelayTime::create(1)};
      break;
    case 2:
    case 3:
    case 5: {
      // These three differ only in where they come from: y 1200, y -600 or x 1600. The 2 s glide
      // ends at the same place.
      const eng::Vec2 start = pattern == 2   ? eng::Vec2{1200, 1200}
                              : pattern == 3 ? eng::Vec2{1200, -600}
                                             : eng::Vec2{1600, 400};
      steps = {opening(start, -kNear * D, kNear * D, order.BossFight), MoveTo::create(2, kFightPlace),
               DelayTime::create(1)};
      break;
    }
    case 4:
      // Enters from the left facing right, and turns round only once it has arrived.
      steps = {opening({-300, 400}, kNear * D, kNear * D, order.BossFight), MoveTo::create(2, kFightPlace),
               CallFunc::create([this, D] { setPose(-kNear * D, kNear * D); }), DelayTime::create(1)};
      break;
    case 7:
      // First a small, half-transparent pass across the screen at the `BossView` order, 2000 px in
      // 4 s, then the real entry from the right.
      steps = {
          opening({-200, 450}, 0.3 * D, 0.3 * D, order.BossView),
          CallFunc::create([this] {
            if (auto* a = Act.get()) a->setOpacity(180);
          }),
          MoveTo::create(4, {1800, 450}),
          CallFunc::create([this, D, order] {
            setPosition(1800, 400);
            setLayerOrder(order.BossFight);
            setPose(-kNear * D, kNear * D);
            // Opacity has to be put back here, because no other pattern sets it.
            if (auto* a = Act.get()) a->setOpacity(255);
          }),
          MoveTo::create(2, kFightPlace),
          DelayTime::create(1),
      };
      break;
    default:
      break;
  }
  return steps;
}

EnemyBossRoles::Steps EnemyBossRoles::getFightData(int pattern) {
  Steps steps;
  auto start = CallFunc::create([this] { startFight(); });
  auto stop = CallFunc::create([this] { stopFight(); });
  // Makes a new action for each attack, since the same step occurs several times in one sequence.
  auto fight = [this] { return CallFunc::create([this] { doFight(); }); };
  switch (pattern) {
    case 1: {
      // With n = 2 and a delay of 1.5 s the pass lasts 3 s. The wait also follows the last attack,
      // so its shots are out before the charge begins.
      const int n = draw(TimeAi.low, TimeAi.high);
      steps.push_back(start);
      for (int i = 0; i < n; ++i) {
        steps.push_back(fight());
        steps.push_back(DelayTime::create(fightDelay));
      }
      steps.push_back(stop);
      break;
    }
    case 2: {
      // The attacks follow each other without a wait; `doFight` returns at once and times its
      // shots itself.
      const int n = draw(TimeAi.low, TimeAi.high);
      steps.push_back(start);
      for (int i = 0; i < n; ++i) steps.push_back(fight());
      steps.push_back(stop);
      break;
    }
    case 3:
      steps = {start, fight(), DelayTime::create(4), stop};
      break;
    default:
      break;
  }
  return steps;
}

EnemyBossRoles::Steps EnemyBossRoles::getHitData(int pattern) {
  const double D = DefaultScale;
  const int z = _delegate ? _delegate->m_LayerOrder.BossAttack : EntityHost::LayerOrder{}.BossAttack;
  bossLayer();
  Steps steps;
  switch (pattern) {
    // Covers 1700 px to the left in 5 s, about 340 px/s.
    case 1:
      steps = {CallFunc::create([this, D, z] {
                 canAttack = true;
                 addPhysics();
                 setLayerOrder(z);
                 setPose(-D, D);
               }),
               MoveTo::create(5, kChargeEnd), DelayTime::create(1)};
      break;
    case 2:
      // The faster charge, about 740 px/s at 0.7 of the scale, with an extra circle of radius 50
      // on the body that carries the pitfall tag.
      steps = {CallFunc::create([this, D, z] {
                 if (body)
                   PitfallRange = body->addShape({
                       .geometry = eng::CircleShape{.radius = kRangeRadius},
                       .tag = tagOf(CollisionType::kCollisionTypePitfallBody),
                       .masks = profile(MaskKey::PitFalls),
                   });
                 canAttack = true;
                 addPhysics();
                 setLayerOrder(z);
                 setPose(-0.7 * D, 0.7 * D);
               }),
               MoveTo::create(2.3, kChargeEnd), DelayTime::create(1), CallFunc::create([this] {
                 if (body && PitfallRange && body->shape(*PitfallRange)) {
                   body->removeShapesByTag(tagOf(CollisionType::kCollisionTypePitfallBody));
                   PitfallRange.reset();
                 }
               })};
      break;
    default:
      break;
  }
  return steps;
}

// ---- physics profiles ----

void EnemyBossRoles::addPhysics() {
  // Only the masks change; the shape stays on the body. The flag spares a second switch when the
  // boss is already in the `Roles` profile.
  if (IsInPhySics || !body) return;
  IsInPhySics = true;
  if (auto ids = body->shapeIds(); !ids.empty()) body->setShapeMasks(ids.front(), profile(MaskKey::Roles));
}

void EnemyBossRoles::removePhysics() {
  if (!body) return;
  IsInPhySics = false;
  if (auto ids = body->shapeIds(); !ids.empty()) body->setShapeMasks(ids.front(), profile(MaskKey::Common));
}

// ---- hits ----

void EnemyBossRoles::ToHitForced(double damage) {
  playSound("EnemyBossHit");
  // Takes health even while the boss is untouchable, and skips the red flash, the hit effect and
  // the hit count, so it never interrupts a pass.
  Hp = Hp.value_or(0) - damage;
  if (*Hp <= 0) {
    doEvent(RoleEvent::stop);
    doEvent(RoleEvent::beKilled);
  }
}

void EnemyBossRoles::ToHit(const HitArgs& args) {
  playSound("EnemyBossHit");
  // The sound has already played, so a hit on an untouchable boss is heard but costs nothing.
  if (!canAttack) return;
  Hp = Hp.value_or(0) - args.damage.value_or(1);
  TintFightPlayer(Act.get(), {255, 0, 0});
  if (*Hp <= 0) {
    doEvent(RoleEvent::stop);
    doEvent(RoleEvent::beKilled);
    // Leaves before `BeHitLogic`, which could otherwise start a new pass on a boss that has just
    // died.
    return;
  }
  if (auto* effects = AnimationManager::current()) {
    auto ef = effects->playAnimationOnce("EnemyHitEf", true);
    ef->setName("EnemyHitEf");
    ef->setPosition(kHitEffectPos);
    ef->setScale(3);
    addChild(ef, kEffectZ);
  }
  BeHitLogic();
}

void EnemyBossRoles::BeHitLogic() {
  ++BeHitNum;
  // With a limit of 3 the third hit closes the charge to further damage. The charge itself may run
  // on; the next hit pass opens it again.
  if (BeHitNum >= BeHitMaxNum && canAttack) {
    canAttack = false;
    removePhysics();
  }
  // Four hits in five only nudge the boss 50 px to the right while its pass continues. The fifth
  // breaks off the charge, and that can happen on the very first hit.
  if (draw(1, 5) <= 4) {
    runAction(eng::MoveBy::create(0.1, {50, 0}));
    return;
  }
  // This drops the charge together with its follow-up, so the retreat has to lead back to
  // `MoveLogic` itself or the boss would stand still for good.
  stopAllActions();
  const double D = DefaultScale;
  runPass(
      {CallFunc::create([this, D] {
         canAttack = false;
         removePhysics();
         setPose(kNear * D, kNear * D);
       }),
       MoveTo::create(1.5, kRetreatEnd)},
      [this] { MoveLogic(); }, MoveLogicAction);
}

void EnemyBossRoles::attack() {
  BasicRoles::attack();
  playSound("BossAtk1");
}

// ---- death ----

void EnemyBossRoles::dead(std::optional<bool> noFade) {
  // Ends the pass cycle. It comes before the delayed part is booked, so that it can't cancel it.
  stopAllActions();
  canFight = false;
  canAttack = false;
  eng::performWithDelay(this, 0, [this, noFade] {
    BasicRoles::dead(noFade);
    if (auto* effects = AnimationManager::current()) {
      auto ef = effects->playAnimationOnce("dieBzEf", true);
      ef->setName("dieBzEf");
      ef->setScale(3);
      addChild(ef, kEffectZ);
    }
    EntityHost* host = _delegate;
    // Without a host the boss only plays its death and the explosion: no drop, no slow motion, no
    // hand-over.
    if (!host) return;
    if (host->fightLogic) host->fightLogic->DropItems(convertToWorldSpace(kDropPoint), std::string(kBossDrop));
    // The slow motion and the hand-over live on the game layer: the boss's node goes when its
    // death movement ends, which may come before them.
    host->onGameLayer(
        [host] {
          if (auto* director = eng::Director::current()) director->setTimeScale(kDeathTimeScale);
          host->StopAllMap();
          // Runs about half a second after the death in all (0.1 + 0.4). The lambdas hold the host
          // and not the boss, so the host must outlive them.
          host->onGameLayer([host] { handOver(host); }, 0.4);
        },
        0.1);
  });
}

void EnemyBossRoles::RestoreTimeScale() {
  // The scale belongs to the director and so to the whole game; it stays slowed until this is
  // called.
  if (auto* director = eng::Director::current()) director->setTimeScale(1);
}

// Works from the host alone, as the boss may be gone by now. The time scale is restored first, so
// that it happens in both branches.
void EnemyBossRoles::handOver(EntityHost* host) {
  RestoreTimeScale();
  host->IsBossDie = true;
  PlayerRoles* hero = host->playerInfo.get();
  // The hero can die or the run can end during the slow motion. Then the kill is not reported and
  // the host merely lets go of the boss.
  if (hero && hero->HpVal > 0 && !host->gameIsOver) {
    host->reSetMapSpeed();
    host->KillBoss();
  } else {
    host->BossRoles.reset();
    host->ForgetBoss();
  }
}

}  // namespace game
