/*
 * Moves the game's seconds and the wall clock by hand and checks the online chests and the monthly
 * sign-in calendar. The clock starts on 5 March 2024, and the offsets in days are counted from
 * there. Chest progress belongs to one full date and the calendar to one year and month, so a jump
 * of the clock must clear the one or the other. Calendar entries count from zero: index 4 is the
 * fifth of the month.
 */
#include "progress_fixture.h"

namespace game::test {
namespace {

using namespace std::chrono_literals;
using OnlineTest = ProgressTest;

constexpr int64_t kDayMs = 86'400'000;

TEST_F(OnlineTest, TheFirstStartResetsTheDayAndSaves) {
  const PlayerRecord& r = player().data();
  EXPECT_EQ(r.onLineDay.text, "2024-03-05");
  EXPECT_EQ(r.onLineGiftInfos.size(), 2u);
  EXPECT_EQ(r.QianDaoInfos.size(), 31u);
  EXPECT_NE(saved(PlayerInfoLogic::kSaveKey).find("onLineDay=\"2024-03-05\""), std::string::npos);
}

TEST_F(OnlineTest, ChestsOpenByTheSecondsOfTheDay) {
  PlayerInfoLogic& p = player();
  // The first chest needs 300 seconds, so 299 ticks stop one short and the single tick further
  // down makes it ready.
  for (int i = 0; i < 299; ++i) p.onLineGiftLogic(1);
  EXPECT_FALSE(p.getLineGiftInfo());
  p.getLineGift();
  EXPECT_EQ(p.getOnLineGifts(), 0) << "not ready: nothing happens";
  p.onLineGiftLogic(1);
  EXPECT_EQ(p.getActiveDoneNum()[0], 1);
  p.getLineGift();
  EXPECT_EQ(p.getOnLineGifts(), 1);
  EXPECT_EQ(p.getCoins(), 1100);
  // The count runs on through a claim: 300 more seconds reach the second chest's mark of 600,
  // which is a total for the day and not a wait since the first chest.
  for (int i = 0; i < 300; ++i) p.onLineGiftLogic(1);
  EXPECT_EQ(p.getLineGiftAllInfos()->LogIn_days, 600);
  p.getLineGift();
  EXPECT_EQ(p.getDiamonds(), 105);
  EXPECT_FALSE(p.getLineGiftAllInfos());
  const int64_t counted = p.getOnLineTimes();
  p.onLineGiftLogic(1);
  EXPECT_EQ(p.getOnLineTimes(), counted) << "no counting after the last chest";
}

TEST_F(OnlineTest, OnlyTheHubSavesTheCountEveryFiveSeconds) {
  // Seconds spent in the loading scene are counted but not written. The five that follow in the
  // hub bring the count to 10, and that total is what reaches the save.
  game().setShowSceneInd(ShowSceneInd::Load);
  for (int i = 0; i < 5; ++i) player().onLineGiftLogic(1);
  EXPECT_EQ(saved(PlayerInfoLogic::kSaveKey).find("onLineTimes=5"), std::string::npos);
  game().setShowSceneInd(ShowSceneInd::Main);
  for (int i = 0; i < 5; ++i) player().onLineGiftLogic(1);
  EXPECT_NE(saved(PlayerInfoLogic::kSaveKey).find("onLineTimes=10"), std::string::npos);
}

TEST_F(OnlineTest, TheSameDayNumberOfALaterMonthIsANewDay) {
  // Leaves both the count and the claimed chests above zero, so that the zeros read in April prove
  // a reset.
  for (int i = 0; i < 300; ++i) player().onLineGiftLogic(1);
  player().getLineGift();
  restart();
  setWallMs(kStartMs + 31 * kDayMs);  // 5 April
  EXPECT_EQ(player().getOnLineGifts(), 0);
  EXPECT_EQ(player().getOnLineTimes(), 0);
}

TEST_F(OnlineTest, TheSameMonthOfALaterYearIsANewCalendar) {
  player().getQianDaoInfos()[4] = 2;
  // Puts the signed day into the save; without this the 0 read a year later would prove nothing.
  player().flushData();
  restart();
  setWallMs(kStartMs + 365 * kDayMs);  // 5 March 2025
  EXPECT_EQ(player().getQianDaoInfos()[4], 0);
  EXPECT_EQ(player().data().QianMonth.text, "2025-03");
}

TEST_F(OnlineTest, ALeapFebruaryHasTwentyNineDays) {
  setWallMs(kStartMs - 20 * kDayMs);  // 14 February 2024
  EXPECT_EQ(player().getQianDaoInfos().size(), 29u);
}

TEST_F(OnlineTest, AMonthChangeWhileRunningRollsTheCalendarBeforeTodayIsRead) {
  auto& days = player().getQianDaoInfos();
  days[4] = 2;                        // 5 March signed and taken
  setWallMs(kStartMs + 27 * kDayMs);  // 1 April, the game still running
  // No tick or restart comes between the clock change and this read, so the month must have been
  // rolled by the time the state is returned.
  EXPECT_EQ(player().getActiveDoneNum()[1], 1) << "1 April can be signed";
  EXPECT_EQ(player().getQianDaoInfos().size(), 30u);
  EXPECT_EQ(player().getQianDaoInfos()[0], 0);
}

// The second number tells whether today's sign-in still has something to do: entries 0 and 1 both
// give 1, and 2, signed and taken, gives 0.
TEST_F(OnlineTest, TodaysSignInState) {
  auto& days = player().getQianDaoInfos();
  EXPECT_EQ(player().getActiveDoneNum(), (std::vector<int64_t>{0, 1}));
  days[4] = 1;
  EXPECT_EQ(player().getActiveDoneNum()[1], 1);
  days[4] = 2;
  EXPECT_EQ(player().getActiveDoneNum()[1], 0);
}

}  // namespace
}  // namespace game::test
