#include "journey/support/monkey.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace game::journey {
namespace {

// A short monkey for every build: a few seeds, a few minutes of play each.
TEST(Monkey, RandomTouchesKeepTheGameSoundAndTheHubInReach) {
  for (uint64_t seed : {1, 2, 3}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    MonkeyReport r = runMonkey({.seed = seed, .frames = 12'000});
    if (::testing::Test::HasFailure()) return;
    EXPECT_GE(r.frames, 12'000);
    EXPECT_GE(r.waysHome, 1);
    EXPECT_GE(r.screens.size(), 3u) << "the monkey should leave the hub now and then";
    std::printf("seed %llu: %lld frames, %lld actions, %d ways home, %d restarts, screens:",
                static_cast<unsigned long long>(seed), static_cast<long long>(r.frames),
                static_cast<long long>(r.actions), r.waysHome, r.restarts);
    for (const auto& s : r.screens) std::printf(" %s", s.c_str());
    std::printf("\n");
  }
}

// The desktop build: its top bar leads into the editors, which must give the hub back too.
TEST(Monkey, TheDesktopBuildsEditorsKeepTheGameSoundAndTheHubInReach) {
  MonkeyReport r = runMonkey({.seed = 4, .frames = 40'000, .desktop = true});
  if (::testing::Test::HasFailure()) return;
  EXPECT_GE(r.waysHome, 1);
  std::printf("desktop: %lld frames, %lld actions, %d ways home, %d restarts, screens:",
              static_cast<long long>(r.frames), static_cast<long long>(r.actions), r.waysHome, r.restarts);
  for (const auto& s : r.screens) std::printf(" %s", s.c_str());
  std::printf("\n");
}

}  // namespace
}  // namespace game::journey
