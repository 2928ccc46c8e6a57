#pragma once
// A whole set of progress models over a few rows of each table, a clock and a seeded chance that
// the test moves, a feedback that records what the player was told, and restarts through the
// real save file.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "data/data_manager.h"
#include "data/game_clock.h"
#include "data/game_data.h"
#include "data/save_file.h"
#include "data/table_fixture.h"
#include "engine/platform/calendar.h"
#include "engine/platform/clock.h"
#include "engine/platform/random.h"
#include "progress/copy_map_logic.h"
#include "progress/feedback.h"
#include "progress/game_set_logic.h"
#include "progress/pet_logic.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "progress/rank_logic.h"
#include "progress/task_logic.h"
#include "progress/team_logic.h"

namespace game::test {

class RecordingFeedback : public Feedback {
 public:
  struct Toast {
    std::string text;
    int z;
  };
  void toast(const std::string& text, int z) override { toasts.push_back({text, z}); }
  void playSound(std::string_view name) override { sounds.emplace_back(name); }
  void coinsChanged() override { ++coinFlushes; }
  void openShop(ShopPage page) override { shops.push_back(page); }
  void showRewardDialog(const std::vector<RewardItem>& items) override { dialogs.push_back(items); }
  void mainTaskComplete(const MainTaskCompletion& c) override { completions.push_back(c); }

  bool toasted(const std::string& text) const {
    for (const auto& t : toasts) {
      if (t.text == text) return true;
    }
    return false;
  }
  void clear() { *this = RecordingFeedback(); }

  std::vector<Toast> toasts;
  std::vector<std::string> sounds;
  int coinFlushes = 0;
  std::vector<ShopPage> shops;
  std::vector<std::vector<RewardItem>> dialogs;
  std::vector<MainTaskCompletion> completions;
};

// 2024-03-05 10:00 in Beijing.
inline constexpr int64_t kStartMs = 1'709'604'000'000;

class ProgressTest : public ::testing::Test {
 protected:
  ProgressTest();
  ~ProgressTest() override;

  // The game, made on first use.
  Progress& game();
  PlayerInfoLogic& player() { return game().player(); }
  TeamLogic& team() { return game().team(); }
  PetLogic& pets() { return game().pets(); }
  CopyMapLogic& copyMap() { return game().copyMap(); }
  TaskLogic& tasks() { return game().tasks(); }
  RankLogic& rank() { return game().rank(); }
  GameSetLogic& settings() { return game().settings(); }

  // Writes the save file, ends the game, and starts a new one from the file.
  void restart();
  // Time passes; the heartbeat moves the game clock on.
  void advance(std::chrono::seconds s);
  // Sets the wall clock, as the device's date changing does, and beats once.
  void setWallMs(int64_t ms);
  // A row of a table replaced before the game starts.
  void writeTable(const std::string& fileName, const std::string& json) { folder_.write(fileName, json); }
  std::string saved(std::string_view key) const { return gameData_.readData(key).value_or(""); }

  TableFolder folder_;
  eng::FixedClock wall_{kStartMs};
  eng::FixedCalendar calendar_{480};
  GameClock clock_{wall_, calendar_};
  eng::Random random_{7};
  GameData gameData_;
  RecordingFeedback feedback_;

 private:
  std::unique_ptr<DataManager> data_;
  std::unique_ptr<Progress> progress_;
};

}  // namespace game::test
