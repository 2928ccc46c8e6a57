#pragma once
// What the playtests share: the shipped module file, a list of numbers picked through the
// environment ("1-10,12"), and a run brought to the moment its play begins.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fight/logic/fight_logic.h"
#include "run/fight_layer.h"
#include "run/run.h"
#include "run/run_fixture.h"
#include "stage/stage_files.h"
#include "ui/sound_manager.h"

namespace game::run_test {

inline ModuleTable shippedModules() {
  const std::string path = std::string(RUNNER_SOURCE_DIR) + "/assets/stages/GuanKaUserDefineModel.txt";
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  ModuleTable table;
  const std::optional<std::string> fault = parseModuleTable(text.str(), path, table);
  EXPECT_FALSE(fault) << *fault;
  return table;
}

// Numbers and ranges apart by commas: "1-10,12" gives 1 to 10 and 12.
inline std::vector<int64_t> numberList(const std::string& text) {
  std::vector<int64_t> out;
  std::stringstream list(text);
  std::string part;
  while (std::getline(list, part, ',')) {
    const auto dash = part.find('-');
    const int64_t a = std::stoll(part.substr(0, dash));
    const int64_t b = dash == std::string::npos ? a : std::stoll(part.substr(dash + 1));
    for (int64_t s = a; s <= b; ++s) out.push_back(s);
  }
  return out;
}

// A run whose story and task card are tapped away until play begins; the pet's dash after a death
// is spent, and the sound is off, as a player may set it, so that a forked copy of the process
// never waits on the sound thread.
class PlaytestRun : public RunTest {
 protected:
  void startPlay(const ModuleTable& modules, const FightArgs& args) {
    startRun(modules, args);
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(stepUntil([this] { return fight() && fight()->runState(); }, 5));
    for (int i = 0; i < 120 && !fight()->runState()->GameStar; ++i) {
      d().stepSeconds(0.5);
      if (!fight()->runState()->GameStar) d().tap({640, 360});
    }
    ASSERT_TRUE(fight()->runState()->GameStar);
    fight()->logic()->PetSkillInfos.done = true;
    if (SoundManager* sound = SoundManager::current()) sound->stopSound(), sound->stopMusic();
  }
};

}  // namespace game::run_test
