#include "progress/player_record.h"

#include <algorithm>

namespace game {
namespace {

void atLeast(int64_t& field, int64_t lowest, int64_t fallback) {
  if (field < lowest) field = fallback;
}

}  // namespace

void PlayerRecord::check() {
  const PlayerRecord defaults;
  atLeast(lv, 1, defaults.lv);
  atLeast(coins, 0, defaults.coins);
  atLeast(diamonds, 0, defaults.diamonds);
  atLeast(power, 0, defaults.power);
  atLeast(powerReTimes, 0, defaults.powerReTimes);
  atLeast(rank, 1, defaults.rank);
  atLeast(coinsRank, 1, defaults.coinsRank);
  atLeast(maxFightScore, 0, 0);
  atLeast(endlessMaxPoints, 0, 0);
  atLeast(freePetNum, 0, 0);
  atLeast(onLineTimes, 0, 0);
  atLeast(onLineGifts, 0, 0);
  if (newGuidStep < -1 || newGuidStep > 9) newGuidStep = defaults.newGuidStep;
  if (!fightGuidStep.isTable()) fightGuidStep = defaults.fightGuidStep;
  skillInfo.resize(3, 0);
  baozVal.resize(2, 0);
  openGamSys.resize(5, 0);
  FightToolInfos.resize(kFightToolSlots, 0);
  for (auto& n : FightToolInfos) atLeast(n, 0, 0);
  for (auto& [goods, entry] : bagInfo) atLeast(entry.num, 0, 0);
  for (auto& day : QianDaoInfos) {
    if (day < 0 || day > 2) day = 0;
  }
}

}  // namespace game
