/*
 * Turns a boss index into a boss whose attack is read from a table row. `createBossOfKind` picks
 * the row, and the inherited cycle then calls `doFight` at its fight steps, which branches into
 * aimed shots, summoned minions or the blast. What an attack spawns starts at the boss's
 * `fightPos`, converted into the coordinates of the layer that will hold it, and takes over the
 * boss's damage and `_delegate`. Delayed steps look up host and layers again when they run and
 * give up if one is gone.
 */
#include "fight/entities/boss_kinds.h"

#include <array>
#include <utility>

#include "data/data_manager.h"
#include "data/rows_stages.h"
#include "engine/action/delay_time.h"
#include "engine/action/instant.h"
#include "engine/action/move.h"
#include "engine/action/perform_with_delay.h"
#include "engine/action/sequence.h"
#include "fight/entities/actor_tables.h"
#include "fight/entities/boss_bullets.h"
#include "fight/entities/enemy_kinds.h"
#include "fight/entities/entity_host.h"
#include "fight/entities/player_roles.h"

namespace game {

namespace {

constexpr int kShotZ = 11;  // one above the hero
constexpr int kMinionZ = 10;
constexpr double kFirstDelay = 0.2;
constexpr double kShotHidden = 0.3;
constexpr double kShotFlight = 1.8;
constexpr double kBlastWindUp = 1;
constexpr double kBlastHidden = 2.3;
constexpr double kBlastBack = 2;
constexpr int kBlastPattern = 3;

// Rows must stand in the order of `BossKind`, because the lookup goes by position and not by the
// `kind` field. The table is static since each boss keeps a reference to its row.
const std::array<BossKindInfo, 12>& kindTable() {
  using K = BossKind;
  using A = BossAttack;
  static const std::array<BossKindInfo, 12> table{{
      {.kind = K::EnemyBoss_Shibie,
       .name = "EnemyBoss_Shibie",
       .attack = A::Summon,
       .lowCount = 1,
       .highCount = 2,
       .minion = 1,
       .markSummoned = true,
       .minionOnRunLayer = true},
      {.kind = K::EnemyBoss_Laozz,
       .name = "EnemyBoss_Laozz",
       .attack = A::Aimed,
       .lowCount = 2,
       .highCount = 3,
       .spacing = 0.01,
       .projectile = 2},
      {.kind = K::EnemyBoss_Xuezz, .name = "EnemyBoss_Xuezz", .attack = A::Aimed, .projectile = 1},
      {.kind = K::EnemyBoss_Jinp, .name = "EnemyBoss_Jinp", .attack = A::Aimed, .projectile = 4},
      {.kind = K::EnemyBoss_Wannn, .name = "EnemyBoss_Wannn", .attack = A::Aimed, .projectile = 1},
      {.kind = K::EnemyBoss_Jigs,
       .name = "EnemyBoss_Jigs",
       .attack = A::Summon,
       .minion = 6,
       .costPerMinion = 3,
       .noVulnerablePass = true},
      {.kind = K::EnemyBoss_Feis, .name = "EnemyBoss_Feis", .attack = A::Aimed, .projectile = 5},
      {.kind = K::EnemyBoss_Gmy,
       .name = "EnemyBoss_Gmy",
       .attack = A::Blast,
       .lowCount = 1,
       .highCount = 1,
       .projectile = 7,
       .noVulnerablePass = true},
      {.kind = K::EnemyBoss_Jtsx, .name = "EnemyBoss_Jtsx", .attack = A::Aimed, .projectile = 5},
      {.kind = K::EnemyBoss_Yuanhun, .name = "EnemyBoss_Yuanhun", .attack = A::Aimed, .projectile = 5},
      {.kind = K::EnemyBoss_Danghu, .name = "EnemyBoss_Danghu", .attack = A::Aimed, .projectile = 5},
      {.kind = K::EnemyBoss_Zhujy, .name = "EnemyBoss_Zhujy", .attack = A::Aimed, .projectile = 5},
  }};
  return table;
}

// A point of `from`'s coordinates in `to`'s.
eng::Vec2 carry(const eng::Node& from, eng::Vec2 point, const eng::Node& to) {
  return to.convertToNodeSpace(from.convertToWorldSpace(point));
}

// Removes a minion once it has scrolled 100 px past the left edge of the screen. A timer, not an
// action, so that neither a stop of the run layer's actions nor a hit on the minion cancels it.
void watchLeftEdge(EnemyRoles& minion) {
  minion.schedule(
      [&minion](double) {
        // The minion's origin plus its width, so that the whole figure has to be out: origin -180
        // and width 80 give -100, which removes it.
        const double x = minion.convertToWorldSpace({0, 0}).x + minion.ViewWidth.value_or(0);
        if (x <= -kMinionRemoveMargin) {
          minion.unscheduleAll();
          minion.stopAllActions();
          minion.removeFromParent();
        }
      },
      0);
}

}  // namespace

const BossKindInfo& bossKindInfo(int index) {
  if (index < 1 || index > 12) index = 1;
  return kindTable()[static_cast<size_t>(index) - 1];
}

std::shared_ptr<EnemyBossRoles> createBossOfKind(int index, BossParams params) {
  const BossKindInfo& info = bossKindInfo(index);
  // Pattern 3 makes one attack and then waits 4 s, enough for the blast's 1 + 2.3 s. Pattern 1
  // would begin another wind-up after `fightDelay`, 1.5 s by default.
  if (info.attack == BossAttack::Blast) params.doFightInd = kBlastPattern;
  // Copied before `params` is moved. The copy goes through `prepareRow` to the base, while the
  // boss reads `fightPos` and `moveType` from the row left in `params`.
  ActorRow row = params.row;
  return BasicRoles::create<EnemyBossKind>(std::move(row), std::move(params), info);
}

EnemyBossKind::EnemyBossKind(BossParams params, const BossKindInfo& info)
    : EnemyBossRoles(std::move(params)), info_(info) {}

void EnemyBossKind::HitLogic() {
  if (!info_.noVulnerablePass) {
    EnemyBossRoles::HitLogic();
    return;
  }
  // An empty pass that leads straight back to `FightLogic`. The base version, which makes the boss
  // hittable and then returns to `MoveLogic`, never runs for these kinds, so the opening move is
  // played just once.
  runPass(
      {}, [this] { FightLogic(); }, HitLogicAction);
}

void EnemyBossKind::doFight() {
  // `dead` clears this flag, so a fight step that comes after death does nothing.
  if (!canFight) return;
  if (info_.attack == BossAttack::Blast) {
    blast();
    return;
  }
  doEvent(RoleEvent::ptFight);
  const int n = draw(info_.lowCount, info_.highCount);
  for (int i = 1; i <= n; ++i) {
    // i starts at 1, so the default spacing of 0.1 gives 0.3, 0.4 and 0.5 s, while a spacing of
    // 0.01 gives 0.21, 0.22 and 0.23 s, almost a single volley.
    const double at = kFirstDelay + info_.spacing * i;
    if (info_.attack == BossAttack::Aimed)
      eng::performWithDelay(this, at, [this, i] { fireAimed(i); });
    else
      eng::performWithDelay(this, at, [this, i] { summon(i); });
  }
  // Paid at once, before the first minion appears: three minions at 3 each cost 9 health. It goes
  // through `ToHitForced` because `ToHit` ignores damage while the boss is untouchable.
  if (info_.costPerMinion > 0) ToHitForced(info_.costPerMinion * n);
}

void EnemyBossKind::fireAimed(int) {
  EntityHost* host = _delegate;
  if (!host) return;
  PlayerRoles* hero = host->playerInfo.get();
  eng::Node* camera = host->mapMainRes.get();
  if (!hero || !camera || !hero->parent()) return;
  const eng::Vec2 start = carry(*this, fightPos, *camera);
  // The hero's position is in its parent's coordinates, so the conversion starts from the parent.
  // The target is fixed here; a hero who moves during the hidden 0.3 s or the flight is not
  // followed.
  const eng::Vec2 heroAt = carry(*hero->parent(), hero->position(), *camera);
  const AimedShot aim = aimShot(start, heroAt);

  auto shot = BossFireBullets::create(info_.projectile);
  shot->setPosition(start);
  shot->AtkInfos = AtkInfos;
  shot->_delegate = _delegate;
  shot->setAngle(aim.angle);
  auto flight = eng::Sequence::create({eng::Hide::create(), eng::DelayTime::create(kShotHidden), eng::Show::create(),
                                       eng::MoveTo::create(kShotFlight, aim.end), eng::RemoveSelf::create()});
  // The tag lets `onPlatCollision` stop this flight alone.
  flight->setTag(BossFireBullets::MoveAction);
  shot->runAction(flight);
  camera->addChild(shot, kShotZ);
}

void EnemyBossKind::summon(int) {
  EntityHost* host = _delegate;
  eng::Node* runLayer = host ? host->mapRunRes.get() : nullptr;
  if (!runLayer) return;
  EnemyParams params;
  const auto& rows = EnemyRoles_AmtInfo();
  // An id without a table row or data row leaves the matching params at their defaults; the minion
  // is made all the same.
  if (auto it = rows.find(info_.minion); it != rows.end()) params.row = it->second;
  if (const EnemyRow* data = getData<EnemyRow>(info_.minion)) {
    params.hp = data->Monster_Hp;
    params.courage = data->Monster_courage;
    params.DropInfos = data->Monster_out.text;
  }
  params.AtkInfos = AtkInfos.value_or(10);

  auto minion = createEnemyOfKind(info_.minion, std::move(params));
  minion->setPosition(carry(*this, fightPos, *runLayer));
  minion->_delegate = _delegate;
  if (info_.markSummoned) minion->IsSum = true;
  runLayer->addChild(minion, kMinionZ);
  watchLeftEdge(*minion);

  // Holds a handle and not a pointer, because the minion may already be gone, for example past the
  // left edge, when the removal booked on the run layer comes due.
  auto removal = [m = minion->handle<EnemyRoles>()] {
    if (auto* alive = m.get()) {
      alive->stopAllActions();
      alive->removeFromParent();
    }
  };
  // The owner decides what can cancel the removal: booked on the run layer it survives a stop of
  // the minion's own actions, booked on the minion it survives a stop of the run layer's.
  if (info_.minionOnRunLayer)
    eng::performWithDelay(runLayer, kMinionLife, removal);
  else
    eng::performWithDelay(minion.get(), kMinionLife, removal);
}

void EnemyBossKind::blast() {
  doEvent(RoleEvent::beReady);
  // Both delays count from the start of the wind-up: `skillFight` is sent at 1 s and `beAtkBack`
  // at 2 s, while the shot made at 1 s is still hidden.
  eng::performWithDelay(this, kBlastWindUp, [this] {
    doEvent(RoleEvent::skillFight);
    EntityHost* host = _delegate;
    eng::Node* camera = host ? host->mapMainRes.get() : nullptr;
    if (!camera) return;
    auto shot = BossFireBullets::create(info_.projectile);
    shot->setPosition(carry(*this, fightPos, *camera));
    shot->AtkInfos = AtkInfos;
    shot->_delegate = _delegate;
    auto life = eng::Sequence::create(
        {eng::Hide::create(), eng::DelayTime::create(kBlastHidden), eng::Show::create(), eng::RemoveSelf::create()});
    life->setTag(BossFireBullets::MoveAction);
    shot->runAction(life);
    camera->addChild(shot, kShotZ);
  });
  eng::performWithDelay(this, kBlastBack, [this] { doEvent(RoleEvent::beAtkBack); });
}

}  // namespace game
