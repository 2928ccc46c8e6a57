#pragma once
// The game's shell run in-process through the driver, on a small resource folder of placeholder
// pictures, tables and sounds written once for the whole test program. Screens of later floors
// are stood in for by probe screens that keep a journal of what happened to them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/my_app.h"
#include "shell/screen.h"
#include "support/driver.h"

namespace game::test {

// The folder holding res/ for these tests.
const std::filesystem::path& shellResources();

// What happened to the probe screens, in order: "MainLayer:made", "MainLayer:enter", ...
struct Journal {
  std::vector<std::string> lines;
  void add(std::string line) { lines.push_back(std::move(line)); }
  bool has(const std::string& line) const;
  void clear() { lines.clear(); }
};

// A screen of a later floor: it records its life and the calls it gets.
class ProbeScreen : public Screen {
 public:
  // A painted probe covers its frame with a flat colour, so that a drawn frame shows it.
  ProbeScreen(std::string name, Journal& journal, ScreenArg arg, int loadingFrames = 0, bool painted = false);
  ~ProbeScreen() override;
  void onEnter() override;
  void onExit() override;
  bool isLoading() const override { return loading_; }
  void ClickBack() override { journal_.add(name_ + ":back"); }
  void ClickFight() override { journal_.add(name_ + ":fight"); }
  void ClickJump() override { journal_.add(name_ + ":jump"); }
  void MoveKeyBod(int d) override { journal_.add(name_ + ":move" + std::to_string(d)); }
  void clickCoin() override { journal_.add(name_ + ":coin"); }
  void clickPower() override { journal_.add(name_ + ":power"); }

  const ScreenArg arg;

 private:
  std::string name_;
  Journal& journal_;
  bool loading_ = false;
  eng::TimerHandle timer_;
};

struct ShellOptions {
  eng::PlatformName platform = eng::PlatformName::Android;
  std::string settingsJson = "{}";
  // Screens of later floors to stand in for; FightLayer-style ones wait `loadingFrames`.
  std::vector<std::string> probes = {"MainLayer", "CopyMapLayer", "RechargeLayer", "FightLayer", "GameResultLayer"};
  int fightLoadingFrames = 0;
  bool paintedProbes = false;
  bool welcomePanel = true;
  bool topBar = true;
  // Writes the save file before the game starts.
  std::optional<std::string> saveBytes;
  // Logged errors containing one of these are no failure.
  std::vector<std::string> expectErrors;
};

class ShellTest : public ::testing::Test {
 protected:
  void start(ShellOptions options = {});
  void TearDown() override;

  MyApp& app() { return *app_; }
  ::test::Driver& d() { return *driver_; }
  std::filesystem::path savePath() const { return driver_->saveDir() / "data.dat"; }
  // Runs the title screen until it takes taps (the cover, the login, the bar and the logo).
  void runTitleToTap();
  // Frames until `done`, at most `seconds` of game time.
  bool stepUntil(const std::function<bool()>& done, double seconds = 30);
  // The dialogs over the running scene with a z-order.
  std::vector<eng::Node*> sceneChildrenAt(int z);

  Journal journal;
  std::vector<std::string> logLines;  // every message logged
  std::vector<int> fightGroups;
  int welcomeConfirms = 0;
  MyApp* app_ = nullptr;
  std::unique_ptr<::test::Driver> driver_;

 private:
  eng::LogSink driverSink_;
};

}  // namespace game::test
