#pragma once
// The settings, help and nickname screens run in the real application through the driver, on the
// shipped tables and armatures with placeholder pictures. The screens they lead to are stood in
// for by screens that remember how they were opened. A game can be restarted on its own save.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/my_app.h"
#include "support/driver.h"

namespace game::settings_test {

// A screen of another floor: its name and its argument.
class StandIn : public Screen {
 public:
  StandIn(std::string name, ScreenArg arg) : name(std::move(name)), arg(std::move(arg)) {}
  const std::string name;
  const ScreenArg arg;
};

class ScreensTest : public ::testing::Test {
 protected:
  ScreensTest();
  ~ScreensTest() override;
  // Starts a game on the save folder of this test (a second call plays on the first one's save)
  // with the tutorial done, and opens the hub stand-in.
  void startGame();
  // Ends the game as the player would, after the heartbeat has written the save.
  void endGame();
  void TearDown() override;

  MyApp& app() { return *app_; }
  ::test::Driver& d() { return *driver_; }
  // The running screen's name: a stand-in's, or "" for any other.
  std::string running();
  template <class T>
  T* screen() {
    return dynamic_cast<T*>(app().getRunningLayer().get());
  }
  // Taps the centre of a node.
  void tapOn(const eng::Node* node);

  std::vector<int> fightGroups;
  std::filesystem::path saveDir;
  MyApp* app_ = nullptr;
  std::unique_ptr<::test::Driver> driver_;

 private:
  eng::LogSink driverSink_;
};

}  // namespace game::settings_test
