#pragma once
// Reward strings ("99-1-100|2-5001-3"), currencies and prices, parsed once into typed items.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// What an item of a reward string is.
enum class RewardType : int64_t { Goods = 1, FightProp = 2, Prop = 3, Pet = 4, Hero = 5, Currency = 99 };

// The game's currencies. The tables and the saved records number them in three ways (price types
// 1/2/4, reward ids 1 to 5, money kinds 0/1/3); these functions are the only place that knows them.
enum class Currency { Coins, Diamonds, Stamina, PetFragments, FreePetDraws };

std::optional<Currency> currencyOfPriceType(int64_t priceType);  // 1 coins, 2 diamonds, 4 fragments
int64_t priceTypeOf(Currency currency);                          // the reverse; 0 for the others
std::optional<Currency> currencyOfRewardId(int64_t id);          // 1 coins ... 5 free pet draws
std::optional<Currency> currencyOfMoneyKind(int64_t kind);       // 0 coins, 1 diamonds, 3 fragments

// An amount of one currency.
struct Price {
  Currency currency = Currency::Coins;
  int64_t amount = 0;
  bool operator==(const Price&) const = default;
};

// One item: type, id and count, and for a drop pick the currency type and the whole price.
struct RewardItem {
  RewardType type = RewardType::Goods;
  int64_t id = 1;
  int64_t count = 1;
  int64_t priceType = 1;
  int64_t price = 0;
  bool operator==(const RewardItem&) const = default;

  // "type-id-count".
  std::string text() const;
  // "type-id-count-0-priceType-price", the form of a drop pick.
  std::string pickText() const;
};

// A whole number in decimal, without sign or with "-"; nothing for anything else (no exceptions).
std::optional<int64_t> parseWhole(std::string_view text);
// Splits at every `sep`, keeping empty parts; the empty text gives one empty part.
std::vector<std::string_view> splitKeepingEmpty(std::string_view text, char sep);

// One item; a missing field is 1 (type, id, count), 1 (currency type) or 0 (price). Nothing when
// a field that is present is not a whole number.
std::optional<RewardItem> parseRewardItem(std::string_view text);
// All items of a reward string; the empty text has none. Malformed items are skipped.
std::vector<RewardItem> parseRewards(std::string_view text);
// The same, or nothing when any item is malformed (the tables' checks use this).
std::optional<std::vector<RewardItem>> parseRewardsStrictly(std::string_view text);

// One entry of a drop-group text ("20-1|21-1"): draw `count` picks from `group`.
struct DropDraw {
  int64_t group = 0;
  int64_t count = 1;
  bool operator==(const DropDraw&) const = default;
};
std::optional<std::vector<DropDraw>> parseDropList(std::string_view text);

}  // namespace game
