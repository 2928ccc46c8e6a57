#pragma once
// The price of a reward item, from the table that prices its type.

#include <cstdint>

#include "data/reward_item.h"

namespace game {

class DataManager;

// The currency and unit price of an item, with whether a table row gave them.
struct ItemPrice {
  bool hasRecord = false;  // a table row prices the item
  int64_t priceType = 1;   // 1 coins, 2 diamonds, 4 pet fragments
  int64_t unitPrice = 0;
};

// Fight props from `funprops`, props from `prop`, pets from `pet`, heroes from the first `role`
// row (by position) of that `role_num`, currencies from `money`; goods and other types have none.
ItemPrice priceOfItem(const DataManager& data, const RewardItem& item);

}  // namespace game
