/*
 * Keeps the stage record in memory and writes it back when a stage is won or a star gift is
 * claimed. The stars that recordStageWin raises are what starTotal sums, and claimStarGift holds
 * that sum against the row StarGiftInd points at. The prop and skill lookups search the tables and
 * change nothing.
 */
#include "progress/copy_map_logic.h"

#include "data/data_manager.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "progress/saved_record.h"

namespace game {

void CopyMapRecord::check() {
  // The entry after the last stage is written too when stage 60 is won.
  if (CopyPointList.size() > static_cast<size_t>(kStages + 1)) CopyPointList.resize(kStages + 1);
  // recordStageWin ignores stages beyond the list, so an empty list would never let stage 1 count.
  if (CopyPointList.empty()) CopyPointList = {0};
  for (auto& stars : CopyPointList) {
    if (stars < 0 || stars > 3) stars = 0;
  }
  if (ShowIndex < 1 || ShowIndex > kChapters) ShowIndex = 1;
  if (StarGiftInd < 1) StarGiftInd = 1;
}

CopyMapLogic::CopyMapLogic(Progress& progress)
    : progress_(progress), data_(readRecord<CopyMapRecord>(progress.gameData(), kSaveKey)) {}

CopyMapLogic& CopyMapLogic::getInstance() { return Progress::instance().copyMap(); }

void CopyMapLogic::flushData() { writeRecord(progress_.gameData(), kSaveKey, data_); }

bool CopyMapLogic::buyProps(int64_t propId, bool free) {
  const PropRow* row = progress_.data().getData<PropRow>(propId);
  const int64_t price = free ? 0 : (row ? row->prop_cost.value_or(100) : 100);
  // The price goes in as a negative change; a free prop still makes the call, with 0.
  return progress_.player().addMoney(0, -price);
}

const PropRow* CopyMapLogic::getPropTypeByIdLv(int64_t propId, int64_t level) const {
  for (const auto& [key, row] : progress_.data().table<PropRow>()) {
    if (row.id == propId && row.prop_level == level) return &row;
  }
  return nullptr;
}

const SkillRow* CopyMapLogic::getSkillTypeByIdLv(std::optional<int64_t> skillNum, std::optional<int64_t> level) const {
  const int64_t num = skillNum.value_or(0);
  int64_t lv = 1;
  if (level) {
    lv = *level;
  } else {
    const auto& stored = progress_.player().data().skillInfo;
    // Skill numbers start at 1 and slots at 0. A stored 0, or a number outside the list, leaves
    // the level at 1.
    if (num >= 1 && num <= static_cast<int64_t>(stored.size()) && stored[static_cast<size_t>(num - 1)] != 0) {
      lv = stored[static_cast<size_t>(num - 1)];
    }
  }
  for (const auto& [key, row] : progress_.data().table<SkillRow>()) {
    if (row.skill_num == num && row.skill_level == lv) return &row;
  }
  return nullptr;
}

void CopyMapLogic::recordStageWin(int64_t stage, int64_t stars) {
  auto& list = data_.CopyPointList;
  // Only a stage already reached counts: with the entries {3, 0}, stage 2 is taken and stage 3
  // ignored.
  if (stage < 1 || stage > static_cast<int64_t>(list.size())) return;
  const auto played = static_cast<size_t>(stage - 1);
  // Winning the furthest stage opens the next with 0 stars; replaying an earlier one adds nothing.
  if (list.size() == played + 1 && stage <= CopyMapRecord::kStages) list.push_back(0);
  if (stars > list[played]) list[played] = std::min<int64_t>(stars, 3);
  flushData();
}

int64_t CopyMapLogic::starTotal() const {
  int64_t total = 0;
  for (int64_t stars : data_.CopyPointList) total += stars;
  return total;
}

const StarGiftRow* CopyMapLogic::nextStarGift() const {
  return progress_.data().getData<StarGiftRow>(data_.StarGiftInd);
}

bool CopyMapLogic::claimStarGift() {
  const StarGiftRow* gift = nextStarGift();
  // Stars are compared, not spent, so they go on counting towards later gifts.
  if (!gift || starTotal() < gift->star_nums) return false;
  // The gift was looked up before this step, so it is still the row being claimed.
  data_.StarGiftInd += 1;
  flushData();
  progress_.showRewards(gift->star_Rewards.items);
  return true;
}

}  // namespace game
