/*
 * Turns a kind number into an enemy and gives the kinds that need it their own trigger, attack and
 * death. Plain kinds are EnemyRoles driven by a table row; the others override hooks of that base,
 * which still handles the damage. Their catchPlayer versions work in steps: leave if the sensor is
 * gone, remove it a frame later, and act one frame after that. The steps are booked on the enemy's
 * own actions, so stopAllActions cancels whatever is still waiting.
 */
#include "fight/entities/enemy_kinds.h"

#include <array>
#include <utility>

#include "engine/action/instant.h"
#include "engine/action/jump.h"
#include "engine/action/move.h"
#include "engine/action/perform_with_delay.h"
#include "engine/action/repeat.h"
#include "engine/action/sequence.h"
#include "engine/armature/armature.h"
#include "stage/fight_data.h"

namespace game {

namespace {

constexpr double kPaceStep = 75;
constexpr double kPaceTime = 0.5;
constexpr double kHopTime = 1.5;
constexpr eng::Vec2 kCoffinPos{-20, -100};
constexpr int kCoffinZ = 10;
constexpr const char* kCoffinArmature = "gguancaii";
constexpr const char* kCoffinOpening = "gj2";

struct KindRow {
  EnemyKind kind;
  EnemyKindTraits traits;
};

// Kinds 5, 7, 12 and 13 have classes of their own; their rows give the numbers those classes use.
const std::array<KindRow, 13>& kindTable() {
  using K = EnemyKind;
  using S = EnemyShot;
  // Rows are found by position, id minus 1, and not by their `kind` field: kind 5 reads index 4,
  // the fifth row. A row out of order would give its numbers to another kind.
  static const std::array<KindRow, 13> table{{
      {K::Enemy_ShiBie1, {.shot = S::Swipe}},
      {K::Enemy_ShiBie2, {.hovers = true, .shot = S::Swipe}},
      {K::Enemy_Bat, {.hovers = true, .shot = S::Blast, .shotDelay = 0.4, .sendsAttack = true, .destroysItself = true}},
      {K::Enemy_Ligu,
       {.hovers = true,
        .sensorHalfWidth = 1024,
        .shot = S::Shot2,
        .shotDelay = 0.4,
        .repeat = 1.2,
        .sendsAttack = true}},
      {K::Enemy_Kouzh, {.sensorHalfWidth = 256, .shot = S::Shot1, .shotDelay = 0.5, .sendsAttack = true}},
      {K::Enemy_Laott, {.shot = S::Swipe}},
      {K::Enemy_Zelw, {.shot = S::DamageBox, .shotDelay = 0, .sendsAttack = true}},
      {K::Enemy_Quy, {.shot = S::Shot1, .shotDelay = 0.5, .repeat = 1.2, .sendsAttack = true, .rush = true}},
      {K::Enemy_Dazz, {.shot = S::Swipe}},
      {K::Enemy_Rouzz, {.shot = S::Swipe}},
      {K::Enemy_Haihz, {.shot = S::Swipe}},
      {K::Enemy_Zongz, {.shot = S::Shot1, .shotDelay = 0.5, .repeat = 1.2, .sendsAttack = true}},
      {K::Enemy_Guancai, {}},
  }};
  return table;
}

EnemyKindTraits traitsOf(EnemyKind kind) {
  EnemyKindTraits traits = kindTable()[static_cast<size_t>(kind) - 1].traits;
  traits.kind = kind;
  return traits;
}

double animationFactor() {
  auto* data = FightData::current();
  return data ? data->FightCartoonTimeMul : 1;
}

}  // namespace

std::shared_ptr<EnemyRoles> createEnemyOfKind(int id, EnemyParams params, bool noPace) {
  // The range test comes before any table lookup because traitsOf does not check its index; id 0
  // would read far outside the thirteen rows.
  if (id < 1 || id > 13) return EnemyRoles::create(std::move(params));
  const auto kind = static_cast<EnemyKind>(id);
  switch (kind) {
    case EnemyKind::Enemy_Kouzh:
      return makeEnemy<Enemy_Kouzh>(std::move(params), noPace);
    case EnemyKind::Enemy_Zelw:
      return makeEnemy<Enemy_Zelw>(std::move(params));
    case EnemyKind::Enemy_Zongz:
      return makeEnemy<Enemy_Zongz>(std::move(params));
    case EnemyKind::Enemy_Guancai:
      return makeEnemy<Enemy_Guancai>(std::move(params));
    default:
      return makeEnemy<EnemyRoles>(std::move(params), traitsOf(kind));
  }
}

// ---- kind 5 ----

Enemy_Kouzh::Enemy_Kouzh(EnemyParams params, bool noPace)
    : EnemyRoles(std::move(params), traitsOf(EnemyKind::Enemy_Kouzh)), noPace_(noPace) {}

void Enemy_Kouzh::onEnemyBuilt() {
  // Waiting a frame lets the caller place the enemy first; doMove takes the position it finds as
  // the centre of the pacing.
  if (!noPace_) nextFrame([this] { doMove(); });
}

void Enemy_Kouzh::doMove() {
  const eng::Vec2 at = position();
  // The targets are absolute, so the pacing does not drift: from x 500 it runs between 425 and
  // 575. The first leg covers 75 px, later ones 150 px in the same 0.5 s.
  runAction(eng::RepeatForever::create(eng::Sequence::create({
      eng::MoveTo::create(kPaceTime, {at.x - kPaceStep, at.y}),
      eng::CallFunc::create([this] { setScaleX(-1); }),
      eng::MoveTo::create(kPaceTime, {at.x + kPaceStep, at.y}),
      eng::CallFunc::create([this] { setScaleX(1); }),
  })));
}

void Enemy_Kouzh::catchPlayer(PlayerRoles&) {
  // Stopping every action would also cancel a death already under way.
  if (!catchRange || Hp.value_or(0) <= 0) return;
  // Must come before nextFrame, whose booking it would otherwise cancel.
  stopAllActions();
  // The pacing may stop while the node is mirrored; a shot is a child of the node and would then
  // fly right instead of left.
  setScaleX(1);
  nextFrame([this] {
    showWarning(true);
    removeSensor();
    nextFrame([this] { doAttack(); });
  });
}

// ---- kind 7 ----

Enemy_Zelw::Enemy_Zelw(EnemyParams params) : EnemyRoles(std::move(params), traitsOf(EnemyKind::Enemy_Zelw)) {}

void Enemy_Zelw::catchPlayer(PlayerRoles&) {
  if (!catchRange) return;
  nextFrame([this] {
    showWarning(true);
    removeSensor();
    // ToHit lowers Hp a frame before the death is handled, so an enemy already at 0 here was
    // beaten before its trigger took effect and does not become perfect.
    if (Hp.value_or(0) > 0) IsPerfect = true;
    nextFrame([this] {
      doJump();
      doAttack();
    });
  });
}

void Enemy_Zelw::doAttack() {
  launch(EnemyShot::DamageBox);
  doEvent(RoleEvent::ptFight);
}

void Enemy_Zelw::doJump() {
  runAction(eng::JumpBy::create(kHopTime, {0, 220}, 600, 1));
  // Each hop books the next, without a count; the chain ends when the enemy's actions are stopped,
  // as hitLanded does on a hit.
  eng::performWithDelay(this, kHopTime, [this] { doJump(); });
}

// ---- kind 12 ----

Enemy_Zongz::Enemy_Zongz(EnemyParams params) : EnemyRoles(std::move(params), traitsOf(EnemyKind::Enemy_Zongz)) {}

void Enemy_Zongz::onEnemyBuilt() {
  auto coffin = eng::Armature::create(kCoffinArmature);
  coffin->setPosition(kCoffinPos);
  // The coffin is the same figure that stands on its own as kind 13, pinned at its place by the
  // point that puts its floor under the creature's feet: the creature stands in it, on the ground.
  const eng::Size box = coffin->contentSize();
  if (const eng::Armature* creature = armature(); creature && box.width > 0 && box.height > 0) {
    const eng::Rect figure = creature->boundingBox();
    const eng::Vec2 feet{figure.midX(), figure.minY()};
    // For a 200 x 300 coffin and feet at (0, -130) this gives the anchor (0.4, 0.1): the middle of
    // the coffin's floor then lies at x -20 + 0.1 * 200 = 0 and y -100 - 0.1 * 300 = -130.
    coffin->setAnchorPoint({0.5 - (feet.x - kCoffinPos.x) / box.width, -(feet.y - kCoffinPos.y) / box.height});
  }
  GuancaiAct = coffin;
  addChild(coffin, kCoffinZ);
}

void Enemy_Zongz::catchPlayer(PlayerRoles&) {
  if (!catchRange) return;
  nextFrame([this] {
    showWarning(true);
    removeSensor();
    if (Hp.value_or(0) > 0) IsPerfect = true;
    nextFrame([this] {
      if (auto* coffin = GuancaiAct.get()) {
        coffin->setSpeedScale(1 * animationFactor());
        coffin->stop();
        coffin->play(kCoffinOpening);
      }
      doAttack();
    });
  });
}

void Enemy_Zongz::ToHit(const HitArgs& args) {
  if (auto* coffin = GuancaiAct.get()) {
    coffin->stop();
    coffin->play(kCoffinOpening);
  }
  EnemyRoles::ToHit(args);
}

EnemyRoles::HitStyle Enemy_Zongz::hitStyle() const {
  return {.sound = false, .removesIcon = false, .drops = false, .heals = false};
}

// ---- kind 13 ----

namespace {
EnemyParams oneHitPoint(EnemyParams params) {
  // Replaces any given value before the base constructor reads it, so HpMax is 1 as well.
  params.hp = 1;
  return params;
}
}  // namespace

Enemy_Guancai::Enemy_Guancai(EnemyParams params)
    : EnemyRoles(oneHitPoint(std::move(params)), traitsOf(EnemyKind::Enemy_Guancai)) {}

void Enemy_Guancai::onEnemyBuilt() {
  // The whole node mirrored, so that the mirrored armature shows as drawn.
  setScaleX(-1);
}

void Enemy_Guancai::catchPlayer(PlayerRoles&) {
  if (!catchRange) return;
  nextFrame([this] {
    removeSensor();
    nextFrame([this] { doEvent(RoleEvent::beHit); });
  });
}

void Enemy_Guancai::ToHit(const HitArgs& args) {
  EnemyRoles::ToHit({.damage = args.damage, .efType = 1, .noJump = args.noJump});
}

EnemyRoles::HitStyle Enemy_Guancai::hitStyle() const {
  return {.sound = false, .removesIcon = false, .drops = false, .heals = false, .effect = 1};
}

// The coffin plays its attack movement only: the common enemy's attack would also start its rush.
void Enemy_Guancai::attack() { BasicRoles::attack(); }  // NOLINT(bugprone-parent-virtual-call)

void Enemy_Guancai::dead(std::optional<bool> noFade) {
  EnemyRoles::dead(noFade);
  // hitStyle keeps dieOfHit from dropping, so the items fall here, also when something other than
  // a hit ends the coffin.
  dropHere();
}

void Enemy_Guancai::onFrame(double dt) { EnemyRoles::onFrame(dt); }

}  // namespace game
