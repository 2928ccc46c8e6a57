#pragma once
// A seeded monkey on the real game: random taps, swipes, two-finger touches, long presses, run
// keys and back presses, from the hub of a player past the teaching run, on a phone or on the
// desktop build with its editors. Every few hundred actions
// it checks that the back key, or the hub button where one shows, leads back to the hub. The
// driver fails the test on any logged error; the monkey fails it on a negative balance or a
// screen with no way back, naming the seed and the last actions.

#include <cstdint>
#include <set>
#include <string>

namespace game::journey {

struct MonkeyOptions {
  uint64_t seed = 1;
  int64_t frames = 20'000;
  // The desktop build, whose top bar's plus buttons open the editors; they edit scratch copies of
  // the built stage files, kept with the save.
  bool desktop = false;
};

struct MonkeyReport {
  int64_t frames = 0;
  int64_t actions = 0;
  int waysHome = 0;  // times the monkey was led back to the hub
  int restarts = 0;  // times it quit the game, which then started again on its save
  std::set<std::string> screens;
};

MonkeyReport runMonkey(const MonkeyOptions& options);

}  // namespace game::journey
