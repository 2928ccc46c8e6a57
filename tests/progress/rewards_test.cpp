/*
 * Checks the two ways of handing out a reward: getProps(), which credits one item and tells of
 * some kinds by toast, and showRewards(), which credits a whole list and shows it in one dialog.
 * Both tests then read the totals back from the player, pet and team models.
 */
#include "progress_fixture.h"

namespace game::test {
namespace {

using RewardsTest = ProgressTest;

TEST_F(RewardsTest, GetPropsCreditsEveryKindItKnowsAndSaysSoOnlyWhenItDid) {
  struct Case {
    const char* item;
    bool credited;
    const char* toast;  // "" for none of getProps' own
  };
  // The cases share one game and run in order: the second 5-1003-1 fails only because the first
  // gave the hero.
  const std::vector<Case> cases = {
      {"99-1-100", true, ""},
      {"99-2-5", true, ""},
      {"99-3-2", true, ""},
      {"99-4-7", true, ""},
      {"99-5-2", true, ""},
      {"2-3004-2", true, "恭喜获得无敌护盾"},
      {"2-3001-2", true, "恭喜获得随机道具"},
      {"2-5001-3", true, "恭喜获得"},
      {"2-3007-1", false, ""},
      {"4-3-1-0-2-300", true, "恭喜获得宠物仙踪蝇"},
      {"4-9-1", false, ""},
      {"5-1003-1", true, "恭喜获得角色咪咪咖"},
      {"5-1003-1", false, ""},  // owned already
      {"5-1001-1", false, ""},
      {"1-4001-1", false, ""},
      {"3-1-1", false, ""},
  };
  for (const auto& c : cases) {
    feedback_.clear();
    EXPECT_EQ(game().getProps(*parseRewardItem(c.item)), c.credited) << c.item;
    bool congratulated = false;
    for (const auto& t : feedback_.toasts) congratulated |= t.text.rfind("恭喜获得", 0) == 0;
    EXPECT_EQ(congratulated, *c.toast != '\0') << c.item;
    if (*c.toast) {
      EXPECT_TRUE(feedback_.toasted(c.toast)) << c.item;
    }
  }
  const PlayerRecord& r = player().data();
  EXPECT_EQ(r.coins, 1100);
  EXPECT_EQ(r.diamonds, 105);
  EXPECT_EQ(r.power, 12);
  EXPECT_EQ(r.freePetNum, 2);
  // 3001 puts its 2 into a slot picked by chance, perhaps this one too, so the slot is checked for
  // at least 2 and the sum for exactly 2 + 2.
  EXPECT_GE(r.FightToolInfos[2], 2) << "3004 fills slot 3";
  int64_t slots = 0;
  for (int64_t n : r.FightToolInfos) slots += n;
  EXPECT_EQ(slots, 4);
  // 7 from 99-4-7 and 3 from 2-5001-3.
  EXPECT_EQ(pets().getPetsMaterials(), 10);
  EXPECT_EQ(pets().getPetsInfo()[2].Num, 1);
  EXPECT_TRUE(team().IsBuyHero(3));
}

TEST_F(RewardsTest, TheRewardDialogCreditsTheSameAndShowsEverything) {
  auto items = parseRewards("99-1-100|2-5001-3|2-3002-1|4-4-1|5-1002-1|1-4001-1");
  game().showRewards(items);
  ASSERT_EQ(feedback_.dialogs.size(), 1u);
  EXPECT_EQ(feedback_.dialogs[0], items);
  EXPECT_EQ(player().getCoins(), 1100);
  EXPECT_EQ(pets().getPetsMaterials(), 3);
  EXPECT_EQ(player().getFightToolInfos()[0], 1);
  EXPECT_EQ(pets().getPetsInfo()[3].Num, 1);
  EXPECT_TRUE(team().IsBuyHero(2));
  EXPECT_FALSE(feedback_.toasted("恭喜获得宠物图图")) << "the dialog shows it instead";
  // Nothing is flushed by hand, so the credits must already have been written to gameData_.
  restart();
  EXPECT_TRUE(team().IsBuyHero(2));
  EXPECT_EQ(player().getFightToolInfos()[0], 1);
}

}  // namespace
}  // namespace game::test
