#pragma once
// The runner's whole start-up in one call: read the options, find the resources, open the window,
// start the game and run the loop. Every failure is one line on stderr and a non-zero exit:
// 2 for a bad command line or settings file, 1 for anything else.

#include <string_view>

#include "engine/app/game.h"

namespace eng {

struct RunnerInfo {
  std::string_view name = "runner";
  std::string_view version;
};

int runMain(int argc, char** argv, const RunnerInfo& info, const GameFactory& makeGame);

}  // namespace eng
