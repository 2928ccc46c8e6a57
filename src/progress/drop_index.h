#pragma once
// The drop table grouped by drop group, with each group's weight sum, for weighted picks.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "data/reward_item.h"

namespace eng {
class Random;
}

namespace game {

class DataManager;

// Weighted picks from the drop groups.
class DropIndex {
 public:
  // One entry of a group: the item with its whole price, and its weight.
  struct Entry {
    RewardItem item;
    int64_t weight = 0;
  };

  // `InitDropSortById`: the rows walked by position 1, 2, ... up to the first missing id.
  void build(const DataManager& data);
  // `getInfoById`: one pick, the first entry whose running weight sum reaches a uniform draw from
  // 1 to the group's sum. Nothing for a group that is absent, empty or weighs nothing.
  std::optional<RewardItem> pick(int64_t group, eng::Random& random) const;
  bool canPick(int64_t group) const;
  const std::vector<Entry>* entries(int64_t group) const;

 private:
  std::map<int64_t, std::vector<Entry>> groups_;  // `DropInfo`
  std::map<int64_t, int64_t> sums_;               // `DropGlNumInfo`
};

}  // namespace game
