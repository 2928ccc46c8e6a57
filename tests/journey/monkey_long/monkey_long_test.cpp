#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "journey/support/monkey.h"

namespace game::journey {
namespace {

// The long monkey: MONKEY_FRAMES frames (200 000 by default, about three minutes) from MONKEY_SEED
// (default 1); MONKEY_DESKTOP=1 plays the desktop build with its editors.
TEST(MonkeyLong, ManyFramesOfRandomTouches) {
  const char* frames = std::getenv("MONKEY_FRAMES");
  const char* seed = std::getenv("MONKEY_SEED");
  const char* desktop = std::getenv("MONKEY_DESKTOP");
  MonkeyOptions o{.seed = seed ? std::stoull(seed) : 1,
                  .frames = frames ? std::stoll(frames) : 200'000,
                  .desktop = desktop && std::string(desktop) == "1"};
  MonkeyReport r = runMonkey(o);
  std::printf("seed %llu: %lld frames, %lld actions, %d ways home, %d restarts, screens:",
              static_cast<unsigned long long>(o.seed), static_cast<long long>(r.frames),
              static_cast<long long>(r.actions), r.waysHome, r.restarts);
  for (const auto& s : r.screens) std::printf(" %s", s.c_str());
  std::printf("\n");
  EXPECT_GE(r.frames, o.frames);
}

}  // namespace
}  // namespace game::journey
