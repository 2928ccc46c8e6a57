#include "engine/app/fixed_step.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

TEST(FixedStep, AStallCatchesUpAtMostFiveStepsAndDropsTheRest) {
  FixedStep s;
  EXPECT_EQ(s.advance(0.5), 5);
  EXPECT_EQ(s.advance(0), 0);  // nothing of the stall is left over
  EXPECT_EQ(s.advance(1.0 / 60), 1);
  EXPECT_EQ(s.advance(5.0 / 60 + 0.001), 5);  // five steps exactly is still a catch-up, not a stall
}

TEST(FixedStep, StepsFollowRealTimeOnAnyDisplay) {
  struct Case {
    double hz;
    double jitter;  // seconds added and taken on alternate frames
    int perSecond;
  };
  for (const Case c : {Case{60, 0, 60}, Case{60, 0.0004, 60}, Case{59.94, 0, 60}, Case{144, 0, 60}, Case{30, 0, 60},
                       Case{75, 0.001, 60}}) {
    SCOPED_TRACE(c.hz);
    FixedStep s;
    int total = 0, most = 0, least = 99;
    for (int i = 0; i < int(c.hz) * 10; ++i) {
      int n = s.advance(1 / c.hz + (i % 2 ? c.jitter : -c.jitter));
      total += n;
      most = std::max(most, n);
      if (i > 0) least = std::min(least, n);
    }
    EXPECT_NEAR(total / (int(c.hz) * 10 / c.hz), c.perSecond, 0.5);
    EXPECT_LE(most, int(std::ceil(60 / c.hz)));
    // A 60 Hz display takes exactly one step every frame, jitter or not.
    if (std::abs(c.hz - 60) < 0.1) {
      EXPECT_EQ(least, 1);
    }
  }
}

}  // namespace
}  // namespace eng
