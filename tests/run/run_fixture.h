#pragma once
// Runs of the fight screen in the real application through the driver: the shipped tables and
// pictures, a module table of the test's own for the stage, and stand-ins for the screens a run
// leads to, which remember how they were opened.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "run/fight_layer.h"
#include "shell/my_app.h"
#include "stage/map_records.h"
#include "support/driver.h"

namespace game::run_test {

// A screen of another floor: its name and its argument.
class StandIn : public Screen {
 public:
  StandIn(std::string name, ScreenArg arg) : name(std::move(name)), arg(std::move(arg)) {}
  const std::string name;
  const ScreenArg arg;
};

// Ground records of a module.
GroundRecord flat();
GroundRecord hole();
ElementRecord coin(double x, double y);

class RunTest : public ::testing::Test {
 protected:
  // Starts the game with `modules` as the editor's module table and opens the run.
  void startRun(const ModuleTable& modules, FightArgs args);
  void TearDown() override;

  MyApp& app() { return *app_; }
  ::test::Driver& d() { return *driver_; }
  FightLayer* fight() { return dynamic_cast<FightLayer*>(app().getRunningLayer().get()); }
  StandIn* standIn() { return dynamic_cast<StandIn*>(app().getRunningLayer().get()); }
  std::string standInName() { return standIn() ? standIn()->name : ""; }
  bool stepUntil(const std::function<bool()>& done, double seconds = 10);

  // Steps until the task card takes touches, taps it, and steps until play has begun.
  void startPlay();
  // The hero's x on the screen, and the screen x of a map x.
  double heroScreenX();
  double screenXOfMap(double mapX);

  std::filesystem::path folder_;
  // Runs on the fresh game just before the run opens, as a player's earlier play would have
  // left it (levels bought, say).
  std::function<void(MyApp&)> beforeRun_;
  // The window the game runs in, in pixels.
  eng::Size window_{1280, 720};
  MyApp* app_ = nullptr;
  std::unique_ptr<::test::Driver> driver_;

 private:
  eng::LogSink driverSink_;
};

}  // namespace game::run_test
