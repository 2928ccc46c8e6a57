/*
 * Picks the table by the item's type and copies the price out of the matching row. Without a
 * matching row the result is a default ItemPrice, so callers must test hasRecord to tell a missing
 * price from a price of 0.
 */
#include "data/item_price.h"

#include "data/data_manager.h"

namespace game {
namespace {

template <class Row>
ItemPrice fromPriceFields(const Row* row) {
  if (!row) return {};
  return {.hasRecord = true, .priceType = row->money_Type, .unitPrice = row->Prop_Price};
}

}  // namespace

ItemPrice priceOfItem(const DataManager& data, const RewardItem& item) {
  switch (item.type) {
    case RewardType::FightProp:
      return fromPriceFields(data.getData<FunPropRow>(item.id));
    case RewardType::Prop:
      return fromPriceFields(data.getData<PropRow>(item.id));
    case RewardType::Pet:
      return fromPriceFields(data.getData<PetRow>(item.id));
    case RewardType::Hero: {
      const auto& roles = data.table<RoleRow>();
      // Keys are row ids, not role_num, so the rows are searched by position; at() cannot return
      // null within runLength, and rows after a gap in the keys are not seen.
      for (int64_t p = 1; p <= static_cast<int64_t>(roles.runLength()); ++p) {
        const RoleRow* row = roles.at(p);
        if (row->role_num != item.id) continue;
        // A matching row without cost fields still counts as a record: type 1, price 0.
        return {
            .hasRecord = true, .priceType = row->role_cost_type.value_or(1), .unitPrice = row->role_cost.value_or(0)};
      }
      return {};
    }
    case RewardType::Currency:
      if (const MoneyRow* row = data.getData<MoneyRow>(item.id)) {
        return {.hasRecord = true, .priceType = row->money_Type, .unitPrice = row->money_Price};
      }
      return {};
    default:
      return {};
  }
}

}  // namespace game
