#include "engine/platform/random.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace eng {
namespace {

// A mixed run of calls, as the game makes them.
std::vector<double> draws(Random& random) {
  std::vector<double> out;
  for (int i = 0; i < 50; ++i) {
    out.push_back(static_cast<double>(random.range(1, 100)));
    out.push_back(random.real());
    out.push_back(static_cast<double>(random.range(-5, 5)));
  }
  return out;
}

TEST(Random, TheSameSeedGivesTheSameNumbers) {
  Random a(20240229), b(20240229), c(20240228);
  auto first = draws(a);
  EXPECT_EQ(first, draws(b));
  EXPECT_NE(first, draws(c));
  a.reseed(20240229);
  EXPECT_EQ(first, draws(a));
  EXPECT_EQ(a.seed(), 20240229u);
}

TEST(Random, NumbersDoNotDependOnTheStandardLibrary) {
  // The generator's 10000th output for the seed 5489 is fixed by the C++ standard; the full
  // range hands it out as it is.
  Random raw(5489);
  int64_t x = 0;
  for (int i = 0; i < 10000; ++i)
    x = raw.range(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(static_cast<uint64_t>(x), 9981545732273789042ull);

  // Our own reduction to a range: recorded games replay only while these stay.
  Random dice(7);
  std::vector<int64_t> rolls;
  for (int i = 0; i < 8; ++i) rolls.push_back(dice.range(1, 6));
  EXPECT_EQ(rolls, (std::vector<int64_t>{4, 1, 1, 1, 2, 1, 4, 5}));
}

TEST(Random, RangesIncludeBothEndsAndNothingOutside) {
  struct Case {
    int64_t lo, hi, min, max;
  };
  const std::vector<Case> cases = {
      {1, 1, 1, 1}, {0, 1, 0, 1}, {-3, 3, -3, 3}, {5, 2, 2, 5}, {1, 6, 1, 6},
  };
  Random random(1);
  for (const auto& c : cases) {
    std::map<int64_t, int> seen;
    for (int i = 0; i < 6000; ++i) ++seen[random.range(c.lo, c.hi)];
    EXPECT_EQ(seen.begin()->first, c.min) << c.lo << ".." << c.hi;
    EXPECT_EQ(seen.rbegin()->first, c.max) << c.lo << ".." << c.hi;
    const double expected = 6000.0 / static_cast<double>(c.max - c.min + 1);
    for (auto [value, count] : seen) EXPECT_NEAR(count, expected, expected * 0.15) << value;
  }
  for (int i = 0; i < 1000; ++i) {
    double r = random.real();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    double s = random.real(-2.0, 3.0);
    ASSERT_GE(s, -2.0);
    ASSERT_LT(s, 3.0);
  }
}

TEST(Random, TheCosmeticGeneratorLeavesTheGamesAlone) {
  GameRandom game(3);
  CosmeticRandom looks(3);
  EXPECT_EQ(GameRandom::current(), &game);
  EXPECT_EQ(CosmeticRandom::current(), &looks);
  Random reference(3);
  for (int i = 0; i < 100; ++i) looks.real();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(game.range(0, 1000), reference.range(0, 1000));
}

}  // namespace
}  // namespace eng
