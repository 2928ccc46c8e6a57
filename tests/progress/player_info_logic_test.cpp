/*
 * Checks the player's record: starting values, currencies, the bag and the weighted drop picks.
 * Money goes through calls that return false when the balance would fall below zero, and the tests
 * follow what else a change sets off, such as toasts, sounds, task counts and the save. The drop
 * tests read groups from the fixture's tables, where one group may hold several weighted entries.
 */
#include "progress/player_info_logic.h"

#include "progress_fixture.h"

namespace game::test {
namespace {

using namespace std::chrono_literals;
using PlayerTest = ProgressTest;

TEST_F(PlayerTest, ANewPlayerStartsWithTheDefaults) {
  const PlayerRecord& r = player().data();
  EXPECT_EQ(r.name, "邪神");
  EXPECT_EQ(r.coins, 1000);
  EXPECT_EQ(r.diamonds, 100);
  EXPECT_EQ(r.power, 10);
  EXPECT_EQ(r.rank, 5000);
  EXPECT_EQ(r.coinsRank, 5000);
  EXPECT_EQ(r.FightToolInfos, (std::vector<int64_t>{0, 0, 0, 0, 0}));
  EXPECT_TRUE(r.isFirstWujin);
}

TEST_F(PlayerTest, CoinsGainAndSpendWithToastsEventsAndPlace) {
  // A change of 0 succeeds and runs the whole path of a gain, with toast, sound and a new place in
  // the coin ranking, which stood at 5000 before.
  EXPECT_TRUE(player().addCoins(0));
  EXPECT_TRUE(feedback_.toasted("获得金币：0"));
  EXPECT_EQ(feedback_.sounds, std::vector<std::string>{"BuyCoin"});
  EXPECT_EQ(player().getCoinsRank(), 4) << "1000 coins are below every rival but the last";
  EXPECT_EQ(feedback_.coinFlushes, 1);

  EXPECT_TRUE(player().addCoins(-1000));
  EXPECT_EQ(player().getCoins(), 0);
  EXPECT_TRUE(feedback_.toasted("消耗金币：1000"));
  auto spent = tasks().getCommonTaskInfoByData(*game().data().getData<TaskRow>(102));
  ASSERT_TRUE(spent);
  EXPECT_EQ(spent->Num, 1000) << "coins spent count for 3-10";

  // Kept to show that a refused spend writes nothing to the save.
  const std::string before = saved(PlayerInfoLogic::kSaveKey);
  feedback_.clear();
  EXPECT_FALSE(player().addCoins(-1));
  EXPECT_EQ(feedback_.toasts.size(), 1u);
  EXPECT_EQ(feedback_.toasts[0].text, "金币不足！");
  EXPECT_EQ(feedback_.toasts[0].z, kRefusalToastZ);
  EXPECT_EQ(player().getCoins(), 0);
  EXPECT_EQ(saved(PlayerInfoLogic::kSaveKey), before);
}

TEST_F(PlayerTest, DiamondsAndTheOtherCurrencies) {
  EXPECT_FALSE(player().addDiamonds(-101));
  EXPECT_TRUE(feedback_.toasted("钻石不足，土豪请充值！"));
  EXPECT_TRUE(player().addDiamonds(-100));
  EXPECT_TRUE(feedback_.toasted("消耗钻石：100"));
  // Diamonds spent do not count for the spending task, which coins do move.
  EXPECT_EQ(tasks().getCommonTaskInfoByData(*game().data().getData<TaskRow>(102))->Num, 0) << "no task event";
  EXPECT_TRUE(player().addDiamonds(7));
  EXPECT_TRUE(feedback_.toasted("获得钻石：7"));
  EXPECT_EQ(feedback_.sounds.back(), "BuyDiamond");

  EXPECT_TRUE(player().addMoney(3, 30));
  EXPECT_EQ(pets().getPetsMaterials(), 30);
  // Kinds 2 and 9 are refused, and the diamonds stay at 7 after both.
  EXPECT_FALSE(player().addMoney(2, 30));
  EXPECT_FALSE(player().addMoney(9, 30));
  EXPECT_EQ(player().getDiamonds(), 7);
}

TEST_F(PlayerTest, GoodsGoIntoTheBag) {
  EXPECT_TRUE(player().addGoods(4001, 1));
  EXPECT_TRUE(player().addGoods(4001, 1));
  // A second copy of the same goods raises the count of one bag entry, while the new-goods mark
  // stays 1.
  EXPECT_EQ(player().data().bagInfo.at(4001).num, 2);
  EXPECT_EQ(player().data().haveNewGoods, 1);
  restart();
  EXPECT_EQ(player().data().bagInfo.at(4001).num, 2);
}

TEST_F(PlayerTest, DropPicksFollowTheWeights) {
  PlayerInfoLogic& p = player();
  // Group 19 weighs 1 and 3: a quarter of the picks are the first entry.
  int first = 0;
  for (int i = 0; i < 4000; ++i) first += p.getInfoById(19)->type == RewardType::Pet;
  // 4000 picks at one in four give 1000 on average with a spread of about 27, so a margin of 100
  // leaves room for chance but not for wrong weights.
  EXPECT_NEAR(first, 1000, 100);
  // One entry always; the price is the unit price times the count; goods have no price record.
  EXPECT_EQ(p.getInfoById(20)->pickText(), "2-3002-3-0-1-150");
  // The last field is the price: 0 here, while 3 of item 3002 at 50 each give the 150 above.
  EXPECT_EQ(p.getInfoById(21)->pickText(), "1-4001-1-0-1-0");
  EXPECT_FALSE(p.getInfoById(99)) << "no such group";
  EXPECT_FALSE(p.getInfoById(23)) << "a group that weighs nothing gives nothing";
  // Each part is a group and a number of picks. The unknown group 99 adds nothing and does not
  // stop the rest, so the result is 1 + 1 + 0 + 2 = 4.
  auto picks = p.getDropInfosByIds("20-1|21-1|99-2|22-2");
  ASSERT_EQ(picks.size(), 4u);
  EXPECT_EQ(picks[0].id, 3002);
  EXPECT_EQ(picks[1].id, 4001);
  EXPECT_EQ(picks[2].type, RewardType::Pet);
  EXPECT_EQ(picks[3].type, RewardType::Pet);
  EXPECT_TRUE(p.getDropInfosByIds("").empty());
  // A group that is not a number gives an empty list, as an empty text does.
  EXPECT_TRUE(p.getDropInfosByIds("x-1").empty());
}

}  // namespace
}  // namespace game::test
