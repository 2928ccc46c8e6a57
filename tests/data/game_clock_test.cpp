/*
 * Drives GameClock with a wall clock and a calendar set by hand, so that times and dates are
 * exact. The game time is a stored value: initGlobalTime sets it and updateGlobalTime brings it up
 * to date, and the readers see no change in between.
 */
#include "data/game_clock.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/platform/calendar.h"
#include "engine/platform/clock.h"

namespace game {
namespace {

using namespace std::chrono_literals;

TEST(GameClock, MovesOnlyAtTheHeartbeatAndFollowsTheWallClock) {
  eng::FixedClock wall(1'709'251'200'000);  // 2024-03-01 00:00 UTC
  eng::FixedCalendar utc(0);
  GameClock clock(wall, utc);
  EXPECT_EQ(clock.nowMs(), 0);
  clock.initGlobalTime();
  EXPECT_EQ(clock.nowMs(), 1'709'251'200'000);
  wall.advance(1500ms);
  EXPECT_EQ(clock.nowMs(), 1'709'251'200'000) << "no heartbeat yet";
  clock.updateGlobalTime();
  EXPECT_EQ(clock.nowMs(), 1'709'251'201'500);
  // Whole seconds are cut, not rounded: 201.5 at the end becomes 201.
  EXPECT_EQ(clock.nowSeconds(), 1'709'251'201);
  // Set back an hour, the clock goes back an hour at the next beat.
  wall.setWallMs(wall.wallMs() - 3'600'000);
  clock.updateGlobalTime();
  EXPECT_EQ(clock.nowMs(), 1'709'251'201'500 - 3'600'000);
  EXPECT_EQ(getGlobalNowTime(), clock.nowMs());
}

TEST(GameClock, StartsFromAGivenBase) {
  eng::FixedClock wall(5'000);
  eng::FixedCalendar utc(0);
  GameClock clock(wall, utc);
  clock.initGlobalTime(1'000'000);
  // Only the elapsed time counts with a base: 1,000,000 + 2,000 ms, whatever the wall clock itself
  // reads.
  wall.advance(2s);
  clock.updateGlobalTime();
  EXPECT_EQ(clock.nowMs(), 1'002'000);
}

TEST(GameClock, DayKeysAndDateTextsUseLocalTime) {
  eng::FixedClock wall(1'709'567'999'999);  // 2024-03-04 15:59:59.999 UTC
  // The offset is in minutes: 480 is 8 hours, which puts the start at 23:59:59.999 on 4 March
  // local time.
  eng::FixedCalendar beijing(480);
  GameClock clock(wall, beijing);
  clock.initGlobalTime();
  EXPECT_EQ(clock.dayKey(), "03/04/24");
  wall.advance(1ms);
  clock.updateGlobalTime();
  EXPECT_EQ(clock.dayKey(), "03/05/24") << "midnight in Beijing, not in UTC";
  FormatTime t = clock.formatTime();
  EXPECT_EQ(t.yearText(), "2024");
  EXPECT_EQ(t.monthText(), "03");
  EXPECT_EQ(t.dayText(), "05");
  EXPECT_EQ(t.daysInMonth, 31);
  // Going back to a leap year's February shows that the month length follows the year as well.
  wall.setWallMs(1'709'000'000'000);  // February 2024
  clock.updateGlobalTime();
  EXPECT_EQ(clock.formatTime().daysInMonth, 29);
}

}  // namespace
}  // namespace game
