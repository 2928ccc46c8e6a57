#pragma once
// The stage result screen: settles a finished stage run into the stage score and coins, rolls the
// treasure bags carried out, writes the outcome into the progress models (next stage, best stars
// and score, coins, bag goods and fight items, the first-win reward of every fifth stage, task
// events, the tutorial step), then shows the win view or the loss view.

#include <memory>

#include "engine/render/texture.h"
#include "screens/results/game_result_child_layer.h"
#include "screens/results/settlement.h"
#include "shell/run_result.h"
#include "shell/screen.h"
#include "shell/screen_args.h"

namespace game {

class GameResultLayer : public Screen {
 public:
  // Runs the settlement and its writes; the record comes as the argument (none: a loss of stage 1
  // that scored nothing).
  explicit GameResultLayer(const ScreenArg& arg = {});
  void onEnter() override;
  // The back key does nothing here.
  void ClickBack() override {}

  // Button handlers.
  void ClickSure();
  void cliclReFight();
  void clickNext();
  void ClickStrong();
  void ClickContinue();

  const RunResult& record() const { return record_; }
  const StageSettlement& settlement() const { return settlement_; }
  // Stars of the win view, once it is built; 0 before and on a loss.
  int64_t stars() const { return stars_; }

  eng::Handle<GameResultChildLayer> winView;
  eng::Handle<GameResult3ChildLayer> lossView;

 private:
  bool won() const { return record_.isWin; }
  void settle();
  void randReward();
  void getCopyReward();
  void creditWin();
  void showResult();
  void showFResult();
  void writeStars();
  void enterGoalRows(std::array<ResultGoalRow, 3>& rows, eng::Node& frame, bool lossView);
  void showButtons();
  void GuidLogic();
  void gotoNextCopy();
  // One screen change per screen: a second tap while leaving does nothing.
  bool leave();

  RunResult record_;
  // The stage map, where the result leads, finds its chapter page read.
  std::shared_ptr<eng::PictureSet> stageMapPage_;
  StageSettlement settlement_;
  int64_t stars_ = 0;
  bool entered_ = false;
  bool leaving_ = false;
};

}  // namespace game
