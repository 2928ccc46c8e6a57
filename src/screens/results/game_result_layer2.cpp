#include "screens/results/game_result_layer2.h"

#include "data/counts.h"
#include "progress/player_info_logic.h"
#include "progress/rank_logic.h"
#include "progress/task_logic.h"
#include "shell/my_app.h"
#include "ui/cm_image_font.h"
#include "ui/effects.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

constexpr int64_t kEndlessSettlement = 20001;
constexpr int64_t kEndlessGuideStep = 8;

}  // namespace

GameResultLayer2::GameResultLayer2(const ScreenArg& arg) {
  setContentSize({1280, 720});
  if (const auto* run = std::get_if<RunResult>(&arg)) record_ = *run;

  auto view = eng::Node::create<GameResult2ChildLayer>();
  view->initUI();
  addChild(view, 1);
  layout = view;
  // What the run held goes on, each kind only while its switch is on: the player's music switch
  // is left as it is.
  app().sound().Resume();

  settlement_ = settleEndless(record_, getData<SettlementRow>(kEndlessSettlement));
  PlayerInfoLogic& player = PlayerInfoLogic::getInstance();
  player.addMoney(0, settlement_.GetCoins);

  view->PointMulNum->setText("0%");
  const double points = settlement_.AllPoints;
  // What the save and the board keep: whole points, within the bound of a saved count.
  const auto wholePoints = static_cast<int64_t>(std::min(points, double(kMaxCount)));
  view->AllPoints->addNum(0, points, 0.01, countStep(wholePoints, 50));
  view->GetCoints->addNum(0, static_cast<double>(settlement_.GetCoins), 0.01, countStep(settlement_.GetCoins, 30));

  std::vector<const ScoreRow*> bounds;
  for (int64_t id = 2; id <= 6; ++id) bounds.push_back(getData<ScoreRow>(id));
  Grade_ = endlessGrade(points, bounds);
  view->GradeSp->setSprite(gradePicture(Grade_));
  playGZEffect(view->GradeSp.get(), 0.5);
  app().sound().PlayEfSound("PPoint");

  newBest_ = static_cast<double>(player.getEndlessMaxPoints()) < points;
  if (newBest_) {
    view->MaxLogo->setVisible(true);
    playGZEffect(view->MaxLogo.get(), 0.5);
    view->MaxNum->setText(formatCount(points));
    // The new place is found while the old best is still stored.
    RankLogic::getInstance().flushAchieveRank(wholePoints);
    player.setEndlessMaxPoints(wholePoints);
    player.flushData();
  } else {
    view->MaxNum->setText(std::to_string(player.getEndlessMaxPoints()));
    view->MaxLogo->setVisible(false);
  }

  TaskLogic& tasks = TaskLogic::getInstance();
  for (const TaskEvent& e : endlessEvents(record_, settlement_, newBest_))
    tasks.addTaskRecord(e.kind, e.sub, e.value, e.amount);
  tasks.callCompleteTask();
}

void GameResultLayer2::onEnter() {
  Screen::onEnter();
  if (entered_) return;
  entered_ = true;
  // Bound here: a node has no handle of its own while it is being made.
  auto self = handle<GameResultLayer2>();
  addButtonTouch(layout->BackBtn.lock(), {.listener = [self](int) {
                   if (auto* s = self.get()) s->ClickBackBtn();
                 }});
  addButtonTouch(layout->ShareBtn.lock(), {.listener = [self](int) {
                   if (auto* s = self.get()) s->ClickShareBtn();
                 }});
  GuidLogic();
}

void GameResultLayer2::GuidLogic() {
  PlayerInfoLogic& player = PlayerInfoLogic::getInstance();
  if (player.getNewGuidStep() != kEndlessGuideStep) return;
  player.setNewGuidStep(kEndlessGuideStep + 1);
  player.flushData();
}

void GameResultLayer2::ClickBackBtn() {
  if (leaving_) return;
  leaving_ = true;
  app().gotoLayer("OpenBoxLayer", static_cast<int64_t>(Grade_));
}

void GameResultLayer2::ClickShareBtn() { app().addTextDialog(std::string("功能暂未开放！")); }

}  // namespace game
