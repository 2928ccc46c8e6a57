/*
 * Sorts the drop table into groups and draws from them by weight. build has to run before a pick
 * finds anything, and it fills both maps in step, so a group with a sum also has its entries.
 */
#include "progress/drop_index.h"

#include "data/data_manager.h"
#include "data/item_price.h"
#include "engine/platform/random.h"

namespace game {

void DropIndex::build(const DataManager& data) {
  groups_.clear();
  sums_.clear();
  const auto& drops = data.table<DropRow>();
  for (int64_t p = 1; p <= static_cast<int64_t>(drops.runLength()); ++p) {
    const DropRow& row = *drops.at(p);
    RewardItem item{.type = static_cast<RewardType>(row.drop_type), .id = row.drop_propId, .count = row.drop_num};
    ItemPrice price = priceOfItem(data, item);
    if (price.hasRecord) {
      item.priceType = price.priceType;
      // The price covers the whole drop: 3 pieces at 5 each give 15.
      item.price = price.unitPrice * row.drop_num;
    }
    // A negative weight would take a share from the entries before it.
    const int64_t weight = row.drop_mul > 0 ? row.drop_mul : 0;
    groups_[row.drop_id].push_back({.item = item, .weight = weight});
    sums_[row.drop_id] += weight;
  }
}

bool DropIndex::canPick(int64_t group) const {
  auto it = sums_.find(group);
  return it != sums_.end() && it->second >= 1;
}

const std::vector<DropIndex::Entry>* DropIndex::entries(int64_t group) const {
  auto it = groups_.find(group);
  return it == groups_.end() ? nullptr : &it->second;
}

std::optional<RewardItem> DropIndex::pick(int64_t group, eng::Random& random) const {
  if (!canPick(group)) return std::nullopt;
  // Weights 2, 0 and 3 sum to 5: a draw of 1 or 2 takes the first entry, 3 to 5 the third. An
  // entry of weight 0 never raises the running sum, so it is never picked.
  const int64_t r = random.range(1, sums_.at(group));
  int64_t running = 0;
  for (const Entry& e : groups_.at(group)) {
    running += e.weight;
    if (r <= running) return e.item;
  }
  return std::nullopt;
}

}  // namespace game
