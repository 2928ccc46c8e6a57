/*
 * Checks the compact reward texts, where a bar separates items and a hyphen separates the numbers
 * of one item, along with the currency numberings and the drop lists. Parsing comes in two forms:
 * parseRewards keeps what it can, while parseRewardsStrictly gives nothing if one item is
 * malformed.
 */
#include "data/reward_item.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(RewardItem, ParsesItemsWithDefaultsForMissingFields) {
  struct Case {
    const char* text;
    std::vector<RewardItem> items;
  };
  // A missing id or count becomes 1, so 5 alone is hero 1, once. In the six-number form the fourth
  // number has no place in the item, and the fifth and sixth fill its last two members, which are
  // otherwise 1 and 0.
  const std::vector<Case> cases = {
      {"", {}},
      {"99-1-100", {{RewardType::Currency, 1, 100, 1, 0}}},
      {"99-1-100|2-5001-3", {{RewardType::Currency, 1, 100, 1, 0}, {RewardType::FightProp, 5001, 3, 1, 0}}},
      {"4-2", {{RewardType::Pet, 2, 1, 1, 0}}},
      {"5", {{RewardType::Hero, 1, 1, 1, 0}}},
      {"4-2-1-0-2-300", {{RewardType::Pet, 2, 1, 2, 300}}},
      {"1-4001-1-0", {{RewardType::Goods, 4001, 1, 1, 0}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseRewards(c.text), c.items) << c.text;
    EXPECT_EQ(parseRewardsStrictly(c.text), c.items) << c.text;
  }
}

TEST(RewardItem, MalformedItemsAreSkippedOrRefusedWithoutThrowing) {
  // Covers a letter, an empty number, empty items, a number too large for 64 bits and a leading
  // space.
  for (const char* text : {"99-x-1", "99--1", "|", "99-1-100|", "99-1-99999999999999999999", "a|b", " 99-1-1"}) {
    EXPECT_FALSE(parseRewardsStrictly(text)) << text;
  }
  EXPECT_EQ(parseRewards("99-x-1|99-2-5"), (std::vector<RewardItem>{{RewardType::Currency, 2, 5, 1, 0}}));
}

TEST(RewardItem, WritesThePickForm) {
  RewardItem pick{RewardType::Pet, 2, 1, 2, 300};
  // The short text drops the last two members, so only pickText can be parsed back to an equal
  // item.
  EXPECT_EQ(pick.text(), "4-2-1");
  EXPECT_EQ(pick.pickText(), "4-2-1-0-2-300");
  EXPECT_EQ(parseRewardItem(pick.pickText()), pick);
}

TEST(RewardItem, OneCurrencyForEveryNumbering) {
  // The same number means different things in each numbering: 1 is coins as a price type but
  // diamonds as a money kind, and 3 is no price type but stamina as a reward id.
  EXPECT_EQ(currencyOfPriceType(1), Currency::Coins);
  EXPECT_EQ(currencyOfPriceType(2), Currency::Diamonds);
  EXPECT_EQ(currencyOfPriceType(4), Currency::PetFragments);
  EXPECT_FALSE(currencyOfPriceType(3));
  EXPECT_EQ(currencyOfMoneyKind(0), Currency::Coins);
  EXPECT_EQ(currencyOfMoneyKind(1), Currency::Diamonds);
  EXPECT_EQ(currencyOfMoneyKind(3), Currency::PetFragments);
  EXPECT_FALSE(currencyOfMoneyKind(2));
  EXPECT_EQ(currencyOfRewardId(3), Currency::Stamina);
  EXPECT_EQ(currencyOfRewardId(5), Currency::FreePetDraws);
  EXPECT_FALSE(currencyOfRewardId(6));
  for (Currency c : {Currency::Coins, Currency::Diamonds, Currency::PetFragments}) {
    EXPECT_EQ(currencyOfPriceType(priceTypeOf(c)), c);
  }
}

TEST(RewardItem, DropListsAndSplitting) {
  // Drop lists share the separators of rewards, but an entry has at most two numbers, and the
  // second defaults to 1.
  EXPECT_EQ(parseDropList("20-1|21-1|22-1"), (std::vector<DropDraw>{{20, 1}, {21, 1}, {22, 1}}));
  EXPECT_EQ(parseDropList("7"), (std::vector<DropDraw>{{7, 1}}));
  EXPECT_EQ(parseDropList(""), std::vector<DropDraw>{});
  EXPECT_FALSE(parseDropList("7-1-2"));
  EXPECT_FALSE(parseDropList("x-1"));
  EXPECT_EQ(splitKeepingEmpty("2--a-", '-'), (std::vector<std::string_view>{"2", "", "a", ""}));
}

}  // namespace
}  // namespace game
