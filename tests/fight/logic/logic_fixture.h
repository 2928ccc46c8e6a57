#pragma once
// A run's rules model over a small host: a scene holding a host node with a game layer, camera
// and run layers, a few static tables written by the test, the player's progress, and one seeded
// generator. The host records what the model asks of it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../data/table_fixture.h"
#include "data/data_manager.h"
#include "data/game_clock.h"
#include "data/game_data.h"
#include "engine/platform/calendar.h"
#include "engine/platform/clock.h"
#include "engine/platform/random.h"
#include "engine/scene/director.h"
#include "fight/entities/entity_host.h"
#include "fight/logic/fight_logic.h"
#include "progress/feedback.h"
#include "progress/progress.h"

namespace game::test {

class QuietFeedback : public Feedback {
 public:
  void toast(const std::string&, int) override {}
  void playSound(std::string_view) override {}
  void coinsChanged() override {}
  void openShop(ShopPage) override {}
  void showRewardDialog(const std::vector<RewardItem>&) override {}
  void mainTaskComplete(const MainTaskCompletion&) override {}
};

// The screen stand-in: layers as the fight screen has them, and a record of the calls.
class TestHost : public eng::Node, public EntityHost {
 public:
  eng::Node& hostNode() override { return *this; }
  bool IsCanUseTools() const override { return canUseTools; }
  void toast(const std::string& text, double = 1.5) override { toasts.push_back(text); }
  void imageToast(std::shared_ptr<eng::Node> node) override { images.push_back(std::move(node)); }
  void PlayCartoonByType(int code, eng::Node* = nullptr, std::optional<eng::Vec2> = std::nullopt) override {
    cartoons.push_back({code, 0});
  }
  void PlayCartoonByType(int code, int number) override { cartoons.push_back({code, number}); }
  void showCoinCombo(int count) override { comboLabel = count; }
  void hideCoinCombo() override { comboLabel.reset(); }
  void GameOver(std::optional<bool> won) override { gameOvers.push_back(won); }
  void GamePause() override { ++pauses; }
  void StartPreMap() override { ++preMaps; }
  void hideChestSlots() override { ++chestSlotsHidden; }
  // The follow camera takes over from the default one and gives it back, as the screen's markers do.
  void StartCarmer(CameraMarker&) override { Carmer_Default.Carmer_Follow = false; }
  void StopCarmer(CameraMarker&) override { Carmer_Default.Carmer_Follow = true; }
  void CarmerScale(int kind) override { zooms.push_back(kind); }
  void setMapSpeed(double speed) override { speeds.push_back(speed); }
  void reSetMapSpeed() override { ++speedResets; }
  void stopMapSpeed(eng::Node*) override { ++speedStops; }

  bool canUseTools = false;
  std::vector<std::string> toasts;
  std::vector<std::shared_ptr<eng::Node>> images;
  std::vector<std::pair<int, int>> cartoons;
  std::optional<int> comboLabel;
  std::vector<std::optional<bool>> gameOvers;
  int pauses = 0;
  int preMaps = 0;
  int chestSlotsHidden = 0;
  std::vector<int> zooms;
  std::vector<double> speeds;
  int speedResets = 0;
  int speedStops = 0;
};

class LogicTest : public ::testing::Test {
 protected:
  LogicTest();
  ~LogicTest() override;

  // The model of a run, made on first use with the tables written so far.
  FightLogic& logic();
  Progress& progress();
  void steps(int n = 1);
  void seconds(double s) { steps(static_cast<int>(s * 60 + 0.5)); }
  void writeTable(const std::string& file, const std::string& json) { folder_.write(file, json); }
  bool toasted(const std::string& text) const;

  TableFolder folder_;
  eng::Director director_;
  std::shared_ptr<eng::Scene> scene_ = eng::Node::create<eng::Scene>();
  std::shared_ptr<TestHost> host_ = eng::Node::create<TestHost>();
  eng::Random random_{11};
  eng::PlatformName platform_ = eng::PlatformName::Android;

 private:
  eng::FixedClock wall_{1'709'604'000'000};
  eng::FixedCalendar calendar_{480};
  GameClock clock_{wall_, calendar_};
  GameData gameData_;
  QuietFeedback feedback_;
  std::unique_ptr<DataManager> data_;
  std::unique_ptr<Progress> progress_;
  std::unique_ptr<FightLogic> logic_;
};

}  // namespace game::test
