#pragma once
// The runner's whole start-up in one call: read the options, find the resources, open the window,
// start the game and run the loop. Every failure is one line on stderr and a non-zero exit:
// 2 for a bad command line or settings file, 1 for anything else.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/app/game.h"

namespace eng {

struct RunnerInfo {
  std::string_view name = "runner";
  std::string_view version;
  // The game's own check of the settings file's JSON object: what is wrong with it, or nothing.
  std::function<std::optional<std::string>(std::string_view json)> checkSettings;
};

int runMain(int argc, char** argv, const RunnerInfo& info, const GameFactory& makeGame);

}  // namespace eng
