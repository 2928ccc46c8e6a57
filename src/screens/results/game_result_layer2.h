#pragma once
// The endless result screen: settles the run into a score and coins, credits the coins, grades the
// score from C to SSS, keeps the best endless score with the player's place on the achievement
// board, records the run's task events, and leads to the card-flip chest with the grade. All of it
// happens while the screen is made; entering only moves the tutorial on.

#include "screens/results/game_result2_child_layer.h"
#include "screens/results/settlement.h"
#include "shell/run_result.h"
#include "shell/screen.h"
#include "shell/screen_args.h"

namespace game {

class GameResultLayer2 : public Screen {
 public:
  explicit GameResultLayer2(const ScreenArg& arg = {});
  void onEnter() override;
  // The back key does nothing here.
  void ClickBack() override {}

  void ClickBackBtn();
  void ClickShareBtn();

  const EndlessSettlement& settlement() const { return settlement_; }
  Grade grade() const { return Grade_; }
  bool newBest() const { return newBest_; }

  eng::Handle<GameResult2ChildLayer> layout;

 private:
  void GuidLogic();

  RunResult record_;
  EndlessSettlement settlement_;
  Grade Grade_ = Grade::C;
  bool newBest_ = false;
  bool entered_ = false;
  bool leaving_ = false;
};

}  // namespace game
