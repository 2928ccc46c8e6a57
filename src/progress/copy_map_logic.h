#pragma once
// The way through the 60 stages: stages reached and their best stars, the chapter page, the
// star-gift ladder; fight props bought for coins, and the prop and run-skill rows. Saved under
// "CopyMapData".

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "data/rows_economy.h"
#include "data/rows_heroes.h"

namespace game {

class Progress;

// The stage record, saved under "CopyMapData".
struct CopyMapRecord {
  static constexpr int64_t kStages = 60;
  static constexpr int64_t kChapters = 12;

  // One entry per stage reached, from stage 1: its best stars 0 to 3.
  std::vector<int64_t> CopyPointList{0};
  int64_t ShowIndex = 1;
  int64_t StarGiftInd = 1;
  bool BuyToolsGuid = false;
  std::vector<int64_t> OpenPointList{1};
  template <class IO>
  void fields(IO& io) {
    io("CopyPointList", CopyPointList);
    io("ShowIndex", ShowIndex);
    io("StarGiftInd", StarGiftInd);
    io("BuyToolsGuid", BuyToolsGuid);
    io("OpenPointList", OpenPointList);
  }
  void check();
};

// The stage model.
class CopyMapLogic {
 public:
  static constexpr std::string_view kSaveKey = "CopyMapData";

  explicit CopyMapLogic(Progress& progress);
  static CopyMapLogic& getInstance();
  void flushData();

  // Charges the prop's `prop_cost` (100 without one; nothing when free) in coins.
  bool buyProps(int64_t propId, bool free);
  const PropRow* getPropTypeByIdLv(int64_t propId, int64_t level = 1) const;
  // The run skill's row at a level; without a level, the player's stored level of it, or 1.
  const SkillRow* getSkillTypeByIdLv(std::optional<int64_t> skillNum,
                                     std::optional<int64_t> level = std::nullopt) const;

  // A won stage: the next stage opens, and the stage keeps its best stars. Saves.
  void recordStageWin(int64_t stage, int64_t stars);
  // The sum of the best stars.
  int64_t starTotal() const;
  // The next star gift, when there is one and the stars reach it: the ladder moves on and is saved
  // with the claim, then the rewards are credited and shown. False when nothing was claimed.
  bool claimStarGift();
  const StarGiftRow* nextStarGift() const;

  std::vector<int64_t>& getCopyPointList() { return data_.CopyPointList; }
  int64_t getShowIndex() const { return data_.ShowIndex; }
  void setShowIndex(int64_t page) { data_.ShowIndex = page; }
  int64_t getStarGiftInd() const { return data_.StarGiftInd; }
  const CopyMapRecord& data() const { return data_; }

 private:
  Progress& progress_;
  CopyMapRecord data_;
};

}  // namespace game
