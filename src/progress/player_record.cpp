/*
 * Brings the fields of a player record back into the ranges that the models rely on, replacing or
 * clamping bad values one by one so that a single bad field does not cost the whole record.
 */
#include "progress/player_record.h"

#include <algorithm>

#include "data/counts.h"

namespace game {
namespace {

void atLeast(int64_t& field, int64_t lowest, int64_t fallback) {
  if (field < lowest) field = fallback;
}

}  // namespace

void PlayerRecord::check() {
  const PlayerRecord defaults;
  atLeast(lv, 1, defaults.lv);
  boundCount(coins, defaults.coins);
  boundCount(diamonds, defaults.diamonds);
  boundCount(power, defaults.power, kMaxStamina);
  atLeast(powerReTimes, 0, defaults.powerReTimes);
  atLeast(rank, 1, defaults.rank);
  atLeast(coinsRank, 1, defaults.coinsRank);
  // atLeast guards only the lower end: a rank of 0 has become 5000 by now, while one above
  // kMaxCount is cut here.
  rank = std::min(rank, kMaxCount);
  coinsRank = std::min(coinsRank, kMaxCount);
  boundCount(score);
  boundCount(maxFightScore);
  boundCount(endlessMaxPoints);
  boundCount(freePetNum);
  boundCount(onLineTimes);
  atLeast(onLineGifts, 0, 0);
  boundCount(NewGuidSkipNum);
  if (newGuidStep < -1 || newGuidStep > 9) newGuidStep = defaults.newGuidStep;
  if (!fightGuidStep.isTable()) fightGuidStep = defaults.fightGuidStep;
  skillInfo.resize(3, 0);
  baozVal.resize(2, 0);
  openGamSys.resize(5, 0);
  // The slots are indexed by number elsewhere, so the length is fixed before the counts are
  // bounded.
  FightToolInfos.resize(kFightToolSlots, 0);
  for (auto& n : FightToolInfos) boundCount(n);
  for (auto& [goods, entry] : bagInfo) boundCount(entry.num);
  for (auto& day : QianDaoInfos) {
    if (day < 0 || day > 2) day = 0;
  }
}

}  // namespace game
