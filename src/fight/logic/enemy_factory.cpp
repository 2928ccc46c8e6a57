/*
 * Builds enemies and bosses from an actor row and, where there is one, a data row. Each build
 * starts from defaults, lets the data row override them, scales the result by the context's level
 * factors, has the kind's builder make the object, and then sets its id and host. Bosses also
 * return the values their panel shows.
 */
#include "data/data_manager.h"
#include "data/rows_stages.h"
#include "fight/entities/actor_tables.h"
#include "fight/entities/boss_kinds.h"
#include "fight/entities/boss_roles.h"
#include "fight/entities/enemy_kinds.h"
#include "fight/entities/enemy_roles.h"
#include "fight/logic/entity_factory.h"

namespace game {

namespace {

constexpr int kBossIdBase = 100000;
// Class defaults, applied before the level factors so that a missing row still scales.
constexpr double kEnemyHp = 30;
constexpr double kEnemyAtk = 10;
constexpr double kBossAtk = 10;

// The actor row of an id, row 1 for an id the table lacks.
const ActorRow& rowOr1(const ActorTable& table, int id) {
  auto it = table.find(id);
  return it != table.end() ? it->second : table.at(1);
}

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

std::optional<double> EntityFactory::talent(Talent id) const {
  if (!ctx_.HeroSkillInfos) return std::nullopt;
  auto it = ctx_.HeroSkillInfos->find(static_cast<int>(id));
  return it == ctx_.HeroSkillInfos->end() ? std::nullopt : std::optional<double>(it->second);
}

std::shared_ptr<EnemyRoles> EntityFactory::createEnemy(std::optional<int> idArg, std::optional<int64_t> para,
                                                       bool noPatrol) const {
  const int id = idArg.value_or(1);
  // An id the actor table lacks borrows row 1 here, yet the data row, the kind and EnemyId still
  // use the id asked for.
  EnemyParams p{.row = rowOr1(EnemyRoles_AmtInfo(), id), .hp = kEnemyHp, .AtkInfos = kEnemyAtk};
  if (const EnemyRow* r = getData<EnemyRow>(id)) {
    if (r->Monster_Hp) p.hp = *r->Monster_Hp;
    p.courage = r->Monster_courage;
    if (!r->Monster_out.text.empty()) p.DropInfos = r->Monster_out.text;
    if (r->Monster_hit) p.AtkInfos = *r->Monster_hit;
  }
  p.para = para;
  p.AtkInfos = *p.AtkInfos * ctx_.EnemyAddAtkVals.value_or(1);
  // The cut is a share of the scaled attack: 10 with a factor of 1.5 and a cut of 0.2 gives 15 - 3
  // = 12.
  if (auto cut = talent(Talent::EnemyDamageCut)) p.AtkInfos = *p.AtkInfos - *p.AtkInfos * *cut;
  p.hp = *p.hp * ctx_.EnemyAddHpVals.value_or(1);
  p.EnemyId = id;
  auto enemy = createEnemyOfKind(id, std::move(p), noPatrol);
  if (!enemy) return nullptr;
  enemy->EnemyId = id;
  enemy->_delegate = ctx_._delegate;
  return enemy;
}

int bossRowOf(int64_t bossInd) {
  int id = static_cast<int>(bossInd);
  // 100003 becomes 3, while 100000 itself is not above the base, stays as it is and falls back to
  // 1 unless the table has it.
  if (id > kBossIdBase) id -= kBossIdBase;
  if (!EnemyBossRoles_AmtInfo().count(id)) id = 1;
  return id;
}

BossMade EntityFactory::createEnemyBoss(const BossRecord& record) const {
  const int id = bossRowOf(record.BossInd.value_or(1));
  BossParams p{.row = EnemyBossRoles_AmtInfo().at(id), .BossBloodNum = record.BossBloodNum, .AtkInfos = kBossAtk};
  p.BossAtkLv = ctx_.BossAtkLv;
  if (const EnemyRow* r = getData<EnemyRow>(id + kBossIdBase)) {
    p.hp = r->Monster_Hp;
    p.courage = r->Monster_courage;
    p.Lv = r->Monster_LV;
    p.name = r->Monster_name;
    if (r->Monster_hit) p.AtkInfos = *r->Monster_hit;
  }
  p.AtkInfos = *p.AtkInfos * ctx_.EnemyAddAtkVals.value_or(1);
  // Without a value from the data row, boss health stays absent, unlike an enemy's default of 30.
  if (p.hp) p.hp = *p.hp * ctx_.EnemyAddHpVals.value_or(1);
  p.EnemyId = id + kBossIdBase;
  // Reads name, level and health before p is moved into the builder below; these panel values are
  // returned even when no boss is made.
  BossMade made{.portrait = "Icon/roles/Rloes_boss_" + twoDigits(id) + ".png",
                .name = p.name.value_or(""),
                .Lv = p.Lv,
                .hp = p.hp};
  made.boss = createBossOfKind(id, std::move(p));
  if (made.boss) {
    made.boss->EnemyId = id + kBossIdBase;
    made.boss->_delegate = ctx_._delegate;
  }
  return made;
}

}  // namespace game
