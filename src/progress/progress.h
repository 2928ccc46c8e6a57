#pragma once
// The player's progress: owns every progress model for one game and the services they share.
// The models reach each other through it, and getInstance() of each model finds the running one.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/reward_item.h"
#include "engine/base/current.h"
#include "progress/global_data.h"

namespace eng {
class Random;
}

namespace game {

class DataManager;
class Feedback;
class GameClock;
class GameData;
class PlayerInfoLogic;
class TeamLogic;
class PetLogic;
class CopyMapLogic;
class TaskLogic;
class RankLogic;
class GameSetLogic;
class DayRewardLogic;

// The owner of the progress models of one game.
class Progress : public eng::Current<Progress> {
 public:
  Progress(GameData& gameData, const DataManager& data, const GameClock& clock, eng::Random& random,
           Feedback& feedback);
  ~Progress();

  // The running game's progress; there must be one.
  static Progress& instance();

  // Each model is made on first use from its saved record.
  PlayerInfoLogic& player();
  TeamLogic& team();
  PetLogic& pets();
  CopyMapLogic& copyMap();
  TaskLogic& tasks();
  RankLogic& rank();
  GameSetLogic& settings();
  DayRewardLogic& dayReward();

  // The start-up preparations: the drop index, the online-gift day and the sign-in month.
  void startUp();

  GameData& gameData() { return gameData_; }
  const DataManager& data() const { return data_; }
  const GameClock& clock() const { return clock_; }
  eng::Random& random() { return random_; }
  Feedback& feedback() { return feedback_; }

  ShowSceneInd showSceneInd() const { return showSceneInd_; }
  void setShowSceneInd(ShowSceneInd ind) { showSceneInd_ = ind; }

  // Currencies by one enum: a gain or (negative) a spend, with the owning model's toasts.
  bool addCurrency(Currency currency, int64_t amount);
  bool pay(const Price& price) { return addCurrency(price.currency, -price.amount); }

  // `getProps`: credits one item of any kind and, for fight props, pets and heroes, tells the
  // player with "恭喜获得…"; currencies bring their own toasts. False when nothing was credited.
  bool getProps(const RewardItem& item);
  // `showRewards`: credits every item as getProps does, then shows them in the reward dialog.
  void showRewards(const std::vector<RewardItem>& items);

 private:
  struct Credit {
    bool credited = false;
    std::optional<std::string> gained;  // the name for "恭喜获得"
  };
  Credit creditItem(const RewardItem& item);

  GameData& gameData_;
  const DataManager& data_;
  const GameClock& clock_;
  eng::Random& random_;
  Feedback& feedback_;
  ShowSceneInd showSceneInd_ = ShowSceneInd::Load;

  std::unique_ptr<PlayerInfoLogic> player_;
  std::unique_ptr<TeamLogic> team_;
  std::unique_ptr<PetLogic> pets_;
  std::unique_ptr<CopyMapLogic> copyMap_;
  std::unique_ptr<TaskLogic> tasks_;
  std::unique_ptr<RankLogic> rank_;
  std::unique_ptr<GameSetLogic> settings_;
  std::unique_ptr<DayRewardLogic> dayReward_;
};

}  // namespace game
