#pragma once
// The hub run in the real application through the driver, on the shipped tables and placeholder
// pictures. Screens the hub opens are stood in for by screens that remember how they were opened.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "screens/hub/main_layer.h"
#include "shell/my_app.h"
#include "support/driver.h"

namespace game::test {

// A screen of another floor: its name, its argument and the page calls it got.
class StandIn : public Screen {
 public:
  StandIn(std::string name, ScreenArg arg, std::vector<std::string>& journal)
      : name(std::move(name)), arg(std::move(arg)), journal_(journal) {}
  void clickCoin() override { journal_.push_back(name + ":coin"); }
  void clickPower() override { journal_.push_back(name + ":power"); }
  void clickTools() override { journal_.push_back(name + ":tools"); }

  const std::string name;
  const ScreenArg arg;

 private:
  std::vector<std::string>& journal_;
};

class HubTest : public ::testing::Test {
 protected:
  // Starts the game and opens the hub at this tutorial step.
  void startAtHub(int64_t guidStep = -1);
  void startGame();
  void TearDown() override;

  MyApp& app() { return *app_; }
  ::test::Driver& d() { return *driver_; }
  MainLayer* hub() { return dynamic_cast<MainLayer*>(app().getRunningLayer().get()); }
  StandIn* standIn() { return dynamic_cast<StandIn*>(app().getRunningLayer().get()); }
  std::string running() {
    if (auto* s = standIn()) return s->name;
    return hub() ? "MainLayer" : "";
  }
  bool stepUntil(const std::function<bool()>& done, double seconds = 30);
  std::vector<eng::Node*> sceneChildrenAt(int z);

  std::vector<std::string> journal;
  MyApp* app_ = nullptr;
  std::unique_ptr<::test::Driver> driver_;

 private:
  eng::LogSink driverSink_;
};

}  // namespace game::test
