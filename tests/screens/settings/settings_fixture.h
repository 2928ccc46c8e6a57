#pragma once
// The settings, help and nickname screens run in the real application through the driver, on the
// shipped tables and armatures with placeholder pictures. The screens they lead to are stood in
// for by screens that remember how they were opened. A game can be restarted on its own save.

#include <filesystem>
#include <vector>

#include "screens/support/screen_fixture.h"

namespace game::settings_test {

using screens_test::StandIn;

class ScreensTest : public screens_test::ScreenTest {
 protected:
  ScreensTest();
  ~ScreensTest() override;
  // Starts a game on the save folder of this test (a second call plays on the first one's save)
  // with the tutorial done, and opens the hub stand-in.
  void startGame();
  // The running screen's name: a stand-in's, or "" for any other.
  std::string running() { return standInName(); }

  std::vector<int> fightGroups;
  std::filesystem::path saveDir;
};

}  // namespace game::settings_test
