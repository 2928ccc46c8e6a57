/*
 * Covers owning, selecting and levelling heroes against the rows of the hero table and the
 * player's money. Heroes are named by numbers from 1, while getRolesInfo is indexed from 0, so
 * hero 1 is entry 0. A level-up takes its price from the row of the level being reached, and a
 * refused one leaves the level as it was.
 */
#include "progress_fixture.h"

namespace game::test {
namespace {

using TeamTest = ProgressTest;

TEST_F(TeamTest, ANewSaveOwnsHeroOneAndCapsHeroesByTheirRows) {
  const auto& heroes = team().getRolesInfo();
  ASSERT_EQ(heroes.size(), 5u);
  EXPECT_FALSE(heroes[0].IsLocak);
  for (int i = 1; i < 5; ++i) EXPECT_TRUE(heroes[i].IsLocak) << i;
  EXPECT_EQ(team().getSelectRolesInd(), 1);
  EXPECT_EQ(heroes[0].MaxLv, 3);
  EXPECT_EQ(heroes[1].MaxLv, 3);
  EXPECT_EQ(heroes[2].MaxLv, 1);
  EXPECT_EQ(heroes[4].MaxLv, 30) << "hero 5 keeps the cap of its record";
}

TEST_F(TeamTest, BuyingSelectingAndTheUnlockPrice) {
  EXPECT_FALSE(team().BuyHero(1)) << "owned already";
  EXPECT_FALSE(team().BuyHero(6));
  EXPECT_EQ(team().getHeroCost(2), (Price{Currency::Coins, 5000}));
  EXPECT_EQ(team().getHeroCost(3), (Price{Currency::Diamonds, 300}));
  EXPECT_TRUE(team().upTeam(4)) << "a locked hero can be selected";
  EXPECT_EQ(team().getSelectRolesInd(), 4);
  EXPECT_FALSE(team().upTeam(0));
  EXPECT_TRUE(team().BuyHero(3));
  // Hero 4 is selected at this point, so the enabled hero and the selected one are separate
  // values, and both outlive a restart.
  EXPECT_EQ(team().GetEnableHeroInd(), 3);
  EXPECT_TRUE(team().IsBuyHero(3));
  restart();
  EXPECT_TRUE(team().IsBuyHero(3));
  EXPECT_EQ(team().getSelectRolesInd(), 4);
}

TEST_F(TeamTest, ALevelUpChargesExactlyWhatItsPriceSays) {
  // Level 1 to 2: the level-2 row's 800 coins, not the level-1 row's unlock price.
  EXPECT_EQ(team().getUpLvCost(1), (Price{Currency::Coins, 800}));
  EXPECT_EQ(team().getHeroNaxtInfo(1)->role_level, 2);
  // 1000 + 200 - 800 leaves the 400 expected below.
  player().addCoins(200);
  feedback_.clear();
  ASSERT_TRUE(team().upLv(1));
  EXPECT_EQ(player().getCoins(), 400);
  EXPECT_EQ(team().getRolesInfo()[0].Lv, 2);
  // Level 2 to 3 is priced in diamonds by its row, and paid in diamonds.
  EXPECT_EQ(team().getUpLvCost(1), (Price{Currency::Diamonds, 20}));
  ASSERT_TRUE(team().upLv(1));
  EXPECT_EQ(player().getDiamonds(), 80);
  EXPECT_EQ(player().getCoins(), 400);
  EXPECT_TRUE(team().isMaxLv(1));
  // At the top the price is still a filled-in value and the next row is the current one, so
  // neither tells that the hero is at full level; isMaxLv does.
  EXPECT_EQ(team().getUpLvCost(1), (Price{Currency::Coins, 100})) << "no row above the top";
  EXPECT_EQ(team().getHeroNaxtInfo(1)->role_level, 3);
  feedback_.clear();
  EXPECT_FALSE(team().upLv(1));
  EXPECT_TRUE(feedback_.toasted("角色已满级！"));
}

TEST_F(TeamTest, AFreeLevelAndARefusedOne) {
  team().BuyHero(2);
  ASSERT_TRUE(team().upLv(2)) << "the level-2 row costs 0";
  // Still 1000 although hero 2 is priced at 5000: BuyHero only unlocks and takes no payment
  // itself.
  EXPECT_EQ(player().getCoins(), 1000);
  EXPECT_TRUE(feedback_.toasts.empty());
  player().addCoins(-500);
  EXPECT_FALSE(team().upLv(2)) << "900 coins needed, 500 held";
  EXPECT_EQ(team().getRolesInfo()[1].Lv, 2);
}

TEST_F(TeamTest, AllTheWayForTheNextRowsDiamonds) {
  // Goes from level 1 straight to 3 for one sum, 100 - 60 = 40 diamonds, instead of paying row by
  // row.
  ASSERT_TRUE(team().upLv(1, true));
  EXPECT_EQ(player().getDiamonds(), 40) << "role_allcost of level 2";
  EXPECT_EQ(team().getRolesInfo()[0].Lv, 3);
  player().addDiamonds(-40);
  team().BuyHero(5);
  EXPECT_FALSE(team().upLv(5, true)) << "no diamonds";
  EXPECT_EQ(team().getRolesInfo()[4].Lv, 1);
}

TEST_F(TeamTest, RowsAreFoundByHeroAndLevel) {
  // Without an argument the selected hero is meant, hero 1 in a new save.
  EXPECT_EQ(team().getHeroInfo()->role_name, "阿飞");
  EXPECT_EQ(team().getUpHeroInfo(2)->role_name, "小Q");
  EXPECT_EQ(team().getMaxLvInfo(2)->role_level, 3);
  EXPECT_FALSE(team().isMaxLv(5)) << "hero 5 has a level-2 row";
  EXPECT_EQ(team().getHeroInfo(6), nullptr);
  // A hero without rows gives a null row but counts as fully levelled, so a true result does not
  // prove that the hero exists.
  EXPECT_TRUE(team().isMaxLv(6));
}

}  // namespace
}  // namespace game::test
