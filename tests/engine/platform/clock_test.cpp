#include "engine/platform/clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace eng {
namespace {

using namespace std::chrono_literals;

TEST(FixedClock, TimePassingMovesBothClocksAndSettingTheDeviceTimeMovesOnlyTheWallClock) {
  FixedClock clock(1'709'251'200'000);
  EXPECT_EQ(Clock::current(), &clock);  // reachable by the game while it lives
  clock.advance(1500us);
  EXPECT_EQ(clock.wallMs(), 1'709'251'200'001);  // whole milliseconds, rounded down
  EXPECT_EQ(clock.steadyNs(), 1'500'000);
  clock.advance(1500us);
  EXPECT_EQ(clock.wallMs(), 1'709'251'200'003);

  // The player sets the device back an hour: the wall clock follows, frame timing does not.
  clock.setWallMs(clock.wallMs() - 3'600'000);
  EXPECT_EQ(clock.wallMs(), 1'709'247'600'003);
  EXPECT_EQ(clock.steadyNs(), 3'000'000);

  FixedClock beforeEpoch(-1);
  EXPECT_EQ(beforeEpoch.wallMs(), -1);
}

TEST(SystemClock, ReadsTheDeviceTimeInMillisecondsSince1970) {
  SystemClock clock;
  int64_t before = int64_t{std::time(nullptr)} * 1000;
  int64_t ms = clock.wallMs();
  EXPECT_GE(ms, before);
  EXPECT_LT(ms, before + 2000);
  EXPECT_GT(ms, int64_t{1} << 32);  // would not fit in 32 bits
  int64_t a = clock.steadyNs();
  EXPECT_LE(a, clock.steadyNs());
}

}  // namespace
}  // namespace eng
