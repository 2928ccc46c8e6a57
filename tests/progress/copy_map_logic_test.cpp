/*
 * Plays stage wins, star gifts, prop purchases and table lookups against the progress logic, on a
 * fresh save that starts with 1000 coins. The steps within a test build on each other, so each
 * expected balance or star count follows from the lines above it. restart() stands between a
 * change and the check that it was saved.
 */
#include "progress_fixture.h"

namespace game::test {
namespace {

using CopyMapTest = ProgressTest;

// The last entry is the stage that is open but not yet won, so the first win turns {0} into {2,
// 0}. A later one-star win leaves the 2 in place, and a win of stage 5 is dropped because only two
// stages are listed.
TEST_F(CopyMapTest, StarsNeverFallAndWinsOpenTheNextStage) {
  EXPECT_EQ(copyMap().getCopyPointList(), std::vector<int64_t>{0});
  copyMap().recordStageWin(1, 2);
  EXPECT_EQ(copyMap().getCopyPointList(), (std::vector<int64_t>{2, 0}));
  copyMap().recordStageWin(1, 1);
  EXPECT_EQ(copyMap().getCopyPointList(), (std::vector<int64_t>{2, 0}));
  copyMap().recordStageWin(1, 3);
  EXPECT_EQ(copyMap().starTotal(), 3);
  copyMap().recordStageWin(5, 3);
  EXPECT_EQ(copyMap().getCopyPointList().size(), 2u) << "a stage not reached";
  restart();
  EXPECT_EQ(copyMap().getCopyPointList(), (std::vector<int64_t>{3, 0}));
}

TEST_F(CopyMapTest, AClaimedStarGiftIsSavedWithTheClaim) {
  EXPECT_FALSE(copyMap().claimStarGift()) << "no stars yet";
  copyMap().recordStageWin(1, 3);
  ASSERT_TRUE(copyMap().claimStarGift());
  // The first gift pays 300 on top of the starting 1000.
  EXPECT_EQ(player().getCoins(), 1300);
  EXPECT_EQ(feedback_.dialogs.size(), 1u);
  EXPECT_EQ(copyMap().getStarGiftInd(), 2);
  restart();
  EXPECT_EQ(copyMap().getStarGiftInd(), 2);
  EXPECT_FALSE(copyMap().claimStarGift()) << "6 stars needed for the next";
  EXPECT_EQ(player().getCoins(), 1300);
}

TEST_F(CopyMapTest, PropsAreBoughtForCoins) {
  EXPECT_TRUE(copyMap().buyProps(1, false));
  EXPECT_EQ(player().getCoins(), 700);
  EXPECT_TRUE(copyMap().buyProps(2, false)) << "without prop_cost: 100";
  EXPECT_EQ(player().getCoins(), 600);
  feedback_.clear();
  EXPECT_TRUE(copyMap().buyProps(1, true));
  EXPECT_TRUE(feedback_.toasted("获得金币：0"));
  // Empties the purse exactly, 600 less 600, so that the next purchase is refused for want of
  // coins.
  player().addCoins(-600);
  EXPECT_FALSE(copyMap().buyProps(1, false));
  EXPECT_TRUE(feedback_.toasted("金币不足！"));
}

TEST_F(CopyMapTest, PropAndSkillRows) {
  EXPECT_EQ(copyMap().getPropTypeByIdLv(1)->prop_name, "金币加成");
  // A level without a row gives null; the lookup does not fall back to level 1.
  EXPECT_EQ(copyMap().getPropTypeByIdLv(1, 2), nullptr);
  EXPECT_EQ(copyMap().getSkillTypeByIdLv(1, 1)->skill_value, 2);
  EXPECT_EQ(copyMap().getSkillTypeByIdLv(2)->skill_id, 102) << "no stored level: level 1";
  EXPECT_EQ(copyMap().getSkillTypeByIdLv(1, 4), nullptr);
  EXPECT_EQ(copyMap().getSkillTypeByIdLv(std::nullopt, 1), nullptr) << "talents have no skill number";
}

}  // namespace
}  // namespace game::test
