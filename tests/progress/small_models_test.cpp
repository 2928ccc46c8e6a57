/*
 * Checks the small progress models through the fixture's running game: places in the rankings,
 * saved settings, the daily reward record and the refusal of names. Restarting the game between a
 * write and a read shows that the value came from the save and not from memory.
 */
#include "engine/base/utf8.h"
#include "progress/banned_words.h"
#include "progress/day_reward_logic.h"
#include "progress_fixture.h"

namespace game::test {
namespace {

using RankTest = ProgressTest;
using SettingsTest = ProgressTest;

TEST_F(RankTest, APlaceIsTheFirstRivalReached) {
  struct Case {
    int64_t value;
    int64_t place;
  };
  for (auto c : std::vector<Case>{{20000, 1}, {10000, 1}, {9999, 2}, {5000, 2}, {1000, 3}, {999, 3}, {0, 3}}) {
    EXPECT_EQ(rank().endlessPlace(c.value), c.place) << c.value;
  }
  EXPECT_EQ(rank().coinsPlace(5000), 3);
  EXPECT_EQ(rank().coinsPlace(2001), 4);
}

// The stored place starts at 5000, so reaching place 3 announces 5000 - 3 = 4997.
TEST_F(RankTest, ANewEndlessBestRaisesThePlaceWithAToast) {
  rank().flushAchieveRank(1);
  EXPECT_EQ(player().getRank(), 3);
  EXPECT_TRUE(feedback_.toasted("恭喜您打破记录,排行上升4997名"));
  // With 6000 already stored as the best, flushing 6000 is no new record: the place stays 3,
  // although 6000 alone would rank second.
  player().setEndlessMaxPoints(6000);
  feedback_.clear();
  rank().flushAchieveRank(6000);
  EXPECT_EQ(player().getRank(), 3);
  EXPECT_TRUE(feedback_.toasts.empty());
  EXPECT_EQ(rank().flushCoinsRank(1000), 5000 - 4) << "the old place minus the new one, for 2000 coins";
  EXPECT_EQ(player().getCoinsRank(), 4);
}

TEST_F(SettingsTest, ASwitchTurnedOffStaysOffAfterARestart) {
  EXPECT_TRUE(settings().getIsMusic());
  EXPECT_TRUE(settings().getIsSound());
  EXPECT_EQ(settings().getControlType(), 1);
  settings().setIsMusic(false);
  settings().setControlType(2);
  // The setters are followed by one flushData before the restart; sound, left untouched, must come
  // back on.
  settings().flushData();
  restart();
  EXPECT_FALSE(settings().getIsMusic());
  EXPECT_TRUE(settings().getIsSound());
  EXPECT_EQ(settings().getControlType(), 2);
}

TEST_F(SettingsTest, TheDailyRewardRecordIsKept) {
  game().dayReward().setRewardDay("03/05/24");
  game().dayReward().flushData();
  restart();
  EXPECT_EQ(game().dayReward().getRewardDay(), "03/05/24");
  EXPECT_EQ(game().dayReward().getRewardNum(), 0);
}

// Compares addresses, so a second copy with equal values would fail.
TEST_F(SettingsTest, EachModelFindsTheRunningGame) {
  EXPECT_EQ(&PlayerInfoLogic::getInstance(), &player());
  EXPECT_EQ(&TaskLogic::getInstance(), &tasks());
  EXPECT_EQ(&GameSetLogic::getInstance(), &settings());
  EXPECT_EQ(&PetLogic::getInstance(), &pets());
}

TEST(BannedWords, OnlyTheWholeTextIsRefused) {
  EXPECT_TRUE(isBannedName("傻逼"));
  EXPECT_TRUE(isBannedName("fuck"));
  EXPECT_FALSE(isBannedName("fUck"));
  EXPECT_FALSE(isBannedName(" 傻逼"));
  EXPECT_FALSE(isBannedName("大傻逼王"));
  EXPECT_FALSE(isBannedName(""));
  EXPECT_FALSE(isBannedName("邪神"));
  // Counts code points, not bytes: a single Chinese character already takes three bytes in UTF-8.
  for (const auto& word : MaskKeyeData()) {
    EXPECT_GT(eng::decodeUtf8(word).size(), 1u) << word << " would refuse a name at its first keystroke";
  }
}

}  // namespace
}  // namespace game::test
