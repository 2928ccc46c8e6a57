/*
 * Turns the stage table into the plain data a run works from: its plan, the ids of the bosses it
 * may meet, the n-th endless boss and a random module. Each function that reads the table builds
 * its own guanka, so nothing is kept between calls except the state of the caller's random
 * generator.
 */
#include "run/stage_reading.h"

#include "stage/stage_plan.h"

namespace game {

namespace {

std::vector<ModuleGroup> toGroups(const std::vector<PoolGroup>& pool) {
  std::vector<ModuleGroup> groups;
  groups.reserve(pool.size());
  for (const PoolGroup& g : pool) groups.push_back({.weight = g.weight, .ids = g.ids});
  return groups;
}

}  // namespace

RunPlan readRunPlan(std::optional<int64_t> selectPoint, int64_t gameType, eng::Random& random) {
  guanka list;
  StagePlan plan = readStagePlan(list, selectPoint, gameType, random);
  RunPlan out;
  out.LoadMapData = plan.LoadMapData;
  if (plan.boss) {
    out.boss = PlannedBoss{.BossInd = plan.boss->boss.id,
                           .BossBloodNum = plan.boss->boss.hp,
                           .bossAtkLv = static_cast<double>(plan.boss->bossAtkLv)};
    out.bossMap = plan.boss->map.arena;
    out.bossMapLoop = plan.boss->map.loop;
  }
  // Only the presence of endless bosses is passed on; endlessBossOf reads each one from the table
  // by its number.
  out.hasEndlessBosses = plan.EndLessBossInfos.has_value();
  for (const ModuleGroup& g : plan.EndLessMapInfos) out.EndLessMapInfos.push_back({.weight = g.weight, .ids = g.ids});
  out.guid = plan.guid;
  return out;
}

std::vector<int64_t> bossesOfRun(std::optional<int64_t> selectPoint, int64_t gameType) {
  guanka list;
  auto it = list.data.find(selectPoint.value_or(1));
  if (it == list.data.end()) it = list.data.find(1);
  if (it == list.data.end()) return {};
  const StageEntry& entry = it->second;
  std::vector<int64_t> out;
  if (gameType == 1 && entry.boss) {
    if (auto boss = parseBoss(*entry.boss)) out.push_back(boss->id);
  } else if (gameType == 2 && entry.bossInfo) {
    const size_t count = entry.bossInfo->items.size();
    // Boss numbers start at 1 and run one past the list, so three items ask for 1 to 4 and the
    // answer beyond the last item is covered too. Repeated ids may appear in the result.
    for (size_t n = 1; n <= count + 1; ++n) out.push_back(endlessBossOf(selectPoint, static_cast<int>(n)).BossInd);
  }
  return out;
}

PlannedBoss endlessBossOf(std::optional<int64_t> selectPoint, int n) {
  guanka list;
  auto it = list.data.find(selectPoint.value_or(1));
  // A default PlannedBoss stands for no boss: an unknown point, a point without endless bosses, or
  // a record that does not parse.
  if (it == list.data.end() || !it->second.bossInfo) return {};
  const BossRecord& record = endlessBoss(*it->second.bossInfo, n);
  auto def = parseBoss(record.boss);
  if (!def) return {};
  return PlannedBoss{.BossInd = def->id, .BossBloodNum = def->hp, .bossAtkLv = static_cast<double>(record.bossAtkLv)};
}

int64_t drawPoolModule(const std::vector<PoolGroup>& pool, eng::Random& random) {
  return drawEndlessModule(toGroups(pool), random);
}

}  // namespace game
