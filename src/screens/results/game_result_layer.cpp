/*
 * Settles a stage run in the constructor, then pays it out and shows it after entry. settle()
 * computes settlement_, which the later steps read instead of working from the record again.
 * onEnter rolls the bags for a win or a loss; a win then goes through the first-win check, the
 * crediting and the win view, in that order. The star entry has to stay untouched until the view
 * is built, because a zero there is what marks a first win. Button handlers that change the screen
 * pass through leave().
 */
#include "screens/results/game_result_layer.h"

#include <algorithm>

#include "data/counts.h"
#include "engine/action/actions.h"
#include "engine/platform/random.h"
#include "progress/copy_map_logic.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "progress/task_events.h"
#include "progress/task_logic.h"
#include "progress/team_logic.h"
#include "screens/results/result_widgets.h"
#include "screens/shared/stage_map_page.h"
#include "shell/my_app.h"
#include "ui/effects.h"
#include "ui/guid_view.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

// Seconds after the win view is built. The third star's effect is timed at 1.3 + 0.5 * 3 = 2.8, so
// the buttons follow it.
constexpr double kButtonsAt = 3;
constexpr int64_t kHeroBonusLevel = 10;
constexpr int64_t kFirstWinEvery = 5;
constexpr int64_t kFirstWinActivity = 2;
constexpr int64_t kFightItemSlots = 5;
constexpr int64_t kRandomSlot = 6;
constexpr eng::Vec2 kCentre{640, 360};

// True only when the first hero is the selected one and has reached level 10; the empty check must
// come before front().
bool heroBonus() {
  const TeamLogic& team = TeamLogic::getInstance();
  const auto& heroes = team.getRolesInfo();
  return team.getSelectRolesInd() == 1 && !heroes.empty() && heroes.front().Lv >= kHeroBonusLevel;
}

// Stage n's star entry, or nothing when the stage was never reached.
int64_t* starEntry(int64_t n) {
  // The result points into the model's own list, so it must not be kept across a resize of that
  // list.
  auto& list = CopyMapLogic::getInstance().getCopyPointList();
  if (n < 1 || n > static_cast<int64_t>(list.size())) return nullptr;
  return &list[static_cast<size_t>(n - 1)];
}

void later(eng::Node* node, double delay, std::function<void()> fn) {
  eng::performWithDelay(node, delay, std::move(fn));
}

// Delayed callers pass the result of a handle's get(), so a parent that is gone by then arrives as
// null and the effect is skipped.
void playOn(eng::Node* parent, const char* name, bool removeWhenDone, eng::Vec2 at, int z) {
  if (!parent) return;
  auto node = app().animations().playAnimationOnce(name, removeWhenDone);
  node->setPosition(at);
  parent->addChild(node, z);
}

}  // namespace

GameResultLayer::GameResultLayer(const ScreenArg& arg) {
  setContentSize({1280, 720});
  if (const auto* run = std::get_if<RunResult>(&arg)) record_ = *run;
  stageMapPage_ = readStageMapPageAhead();
  settle();
}

// Runs for losses too: a lost run can still raise the stored best score.
void GameResultLayer::settle() {
  const int64_t n = record_.selectPoint != 0 ? record_.selectPoint : 1;
  CopyMapLogic& copyMap = CopyMapLogic::getInstance();
  auto& list = copyMap.getCopyPointList();
  // Taken before the list grows. Winning stage 7 with 5 entries resizes the list to 8; a test made
  // after that would call stage 7 reached and leave its entry at 0 instead of 1.
  const bool reached = static_cast<int64_t>(list.size()) >= n;
  if (won() && static_cast<int64_t>(list.size()) < n + 1) {
    // The next stage opens; after the last stage this adds entry 61, which no map shows.
    list.resize(static_cast<size_t>(n + 1), 0);
    copyMap.flushData();
  }
  if (!reached) {
    list.resize(std::max(list.size(), static_cast<size_t>(n)), 0);
    list[static_cast<size_t>(n - 1)] = 1;
  }

  // Settlement rows for stages are keyed from 10001, so stage 3 reads row 10003.
  settlement_ = settleStage(record_, getData<SettlementRow>(n + 10000), getData<CopyPointRow>(n), heroBonus());
  PlayerInfoLogic& player = PlayerInfoLogic::getInstance();
  // The stored best keeps whole points.
  const double best = std::min(settlement_.AllPoints + static_cast<double>(settlement_.AddPoint), double(kMaxCount));
  // The cap is applied before the cast, and the cast drops the fraction: 1200.7 is stored as 1200.
  // A later 1200.7 passes this test again and writes the same 1200.
  if (static_cast<double>(player.getMaxFightScore()) < best) player.setMaxFightScore(static_cast<int64_t>(best));
  player.flushData();
}

void GameResultLayer::onEnter() {
  Screen::onEnter();
  // Entering the screen again must not roll the bags or pay the rewards a second time.
  if (entered_) return;
  entered_ = true;
  randReward();
  if (won()) {
    // Has to come before showResult, whose writeStars raises the entry that this check reads.
    getCopyReward();
    later(this, 0, [this] {
      creditWin();
      later(this, 0, [this] { showResult(); });
    });
  } else {
    later(this, 0, [this] { showFResult(); });
  }
}

void GameResultLayer::randReward() {
  const CopyPointRow* row = getData<CopyPointRow>(settlement_.stage);
  const auto table = parseTreasureTable(row ? row->levels_Rewards2 : std::string());
  eng::Random& random = Progress::instance().random();
  std::vector<TreasureEntry> items;
  // All bags are rolled before any is granted, so the random slot picks below come after the bag
  // rolls on the shared generator. The order of calls decides which result each bag gets.
  for (int64_t i = 0; i < settlement_.bags; ++i) items.push_back(treasureForRoll(table, random.range(1, 100)));

  PlayerInfoLogic& player = PlayerInfoLogic::getInstance();
  for (const auto& item : items) {
    // Type "1" is added as goods by its id and type "3" as a fight item; an entry of another type
    // gives nothing.
    if (item.type == "1") {
      player.addGoods(item.id, 1);
    } else if (item.type == "3") {
      auto tools = player.getFightToolInfos();
      if (const PropRow* prop = getData<PropRow>(item.id)) {
        int64_t slot = prop->prop_num;
        // The shop's random item: one of the five slots.
        if (slot == kRandomSlot) slot = random.range(1, kFightItemSlots);
        if (slot >= 1 && slot <= kFightItemSlots) {
          // Brings the list to exactly five counts, new ones at 0, so that the index slot - 1
          // exists even when the stored list was shorter.
          tools.resize(static_cast<size_t>(kFightItemSlots), 0);
          tools[static_cast<size_t>(slot - 1)] = gainCount(tools[static_cast<size_t>(slot - 1)], 1);
        }
      }
      player.setFightToolInfos(std::move(tools));
      player.flushData();
    }
  }
}

void GameResultLayer::getCopyReward() {
  const int64_t n = settlement_.stage;
  if (n % kFirstWinEvery != 0) return;
  const int64_t* entry = starEntry(n);
  // On the first win of stage 10 the entry is 0 and the reward is given. Once writeStars has
  // stored, say, 2 stars, a replay stops here.
  if (!entry || *entry != 0) return;
  if (const ActivityRow* row = getData<ActivityRow>(kFirstWinActivity)) app().showRewards(row->LogIn_Rewards.text);
}

void GameResultLayer::creditWin() {
  PlayerInfoLogic::getInstance().addMoney(0, settlement_.GetCoins);
  TaskLogic& tasks = TaskLogic::getInstance();
  for (const TaskEvent& e : stageWinEvents(record_, settlement_)) tasks.addTaskRecord(e.kind, e.sub, e.value, e.amount);
  // Called once after the loop, when all events of this win have been recorded.
  tasks.callCompleteTask();
}

void GameResultLayer::writeStars() {
  stars_ = stageStars(settlement_);
  sendStageStars(TaskLogic::getInstance(), stars_);
  // Only a better result is stored: with 3 stars saved, a run worth 2 leaves the entry alone,
  // while stars_ stays 2 for the view.
  if (int64_t* entry = starEntry(settlement_.stage); entry && *entry < stars_) {
    *entry = stars_;
    CopyMapLogic::getInstance().flushData();
  }
}

void GameResultLayer::showResult() {
  auto view = eng::Node::create<GameResultChildLayer>();
  view->initUI();
  addChild(view, 1);
  winView = view;
  SoundManager& sound = app().sound();

  playOn(view->chest.get(), "OpenBoxEf", false, {0, 0}, 1);
  if (auto* retry = view->TipsBtn.get()) {
    auto glow = app().animations().playAnimationForever("MBtnEf", 1);
    retry->addChild(glow, 10);
    glow->setPosition(retry->contentSize().width / 2, retry->contentSize().height / 2);
  }
  sound.PlayEfSound("OpenBox");
  sound.PlayEfSound("PPoint");
  // The same sum that settle() compares with the stored best, here with its fraction and without
  // the cap.
  const double shown = settlement_.AllPoints + static_cast<double>(settlement_.AddPoint);
  view->GetPointLabel->addNum(0, shown, 0.01, countStep(static_cast<int64_t>(shown), 200));
  view->GetCoinLabel->addNum(0, static_cast<double>(settlement_.GetCoins), 0.01, countStep(settlement_.GetCoins, 200));
  // Hidden until showButtons, which also attaches their listeners, so the screen cannot be left
  // through them while the stars play.
  for (auto* b : {view->SureBtn.get(), view->TipsBtn.get(), view->NextBtn.get()}) b->setVisible(false);
  // Must precede the star loop below, which reads stars_ to choose lit or dark pictures.
  writeStars();

  for (size_t i = 0; i < view->rows.size(); ++i) {
    const bool has = i < record_.TaskInfo.size();
    view->rows[i].TaskInfo->setText(has ? record_.TaskInfo[i] : "");
  }
  enterGoalRows(view->rows, *view->bgView.get(), false);

  auto chest = view->chest;
  later(this, 0.85, [chest] {
    for (const char* light : {"OpenBoxLight1Ef", "OpenBoxLight2Ef", "OpenBoxLight3Ef", "OpenBoxLight4Ef"})
      playOn(chest.get(), light, true, {0, 0}, 2);
  });
  later(this, 0.9, [chest] { playOn(chest.get(), "OpenBoxCoinEf", false, {0, 20}, 3); });
  // Stars are timed at 1.8, 2.3 and 2.8 seconds. With stars_ at 2, the third still gets its effect
  // and sound but keeps the dark picture and skips the falling sparks, which start 0.23 seconds
  // after a lit star.
  for (int i = 1; i <= 3; ++i) {
    MyImage* star = view->StarPic[i - 1].get();
    const bool lit = i <= stars_;
    star->setSprite(lit ? GameResultChildLayer::kStarLit : GameResultChildLayer::kStarDark);
    playGZEffect(star, 1.3 + 0.5 * i);
    sound.PlayEfSound("PStar", 1.3 + 0.5 * i);
    if (!lit) continue;
    auto handle = view->StarPic[i - 1];
    later(this, 1.53 + 0.5 * i, [handle] {
      for (const char* fall : {"StarDown1Ef", "StarDown2Ef"}) playOn(handle.get(), fall, true, {0, 0}, 1);
    });
  }
  auto frame = view->bgView;
  later(this, 2, [frame] { playOn(frame.get(), "ResultLight1Ef", true, {0, 200}, 5); });
  later(this, kButtonsAt, [this] { showButtons(); });
}

void GameResultLayer::showButtons() {
  GameResultChildLayer* view = winView.get();
  if (!view) return;
  auto self = handle<GameResultLayer>();
  // Shows the button and binds it in one go. The listener holds a handle rather than this, so a
  // tap after the screen is gone does nothing.
  auto bind = [&](eng::Handle<eng::Button>& b, void (GameResultLayer::*action)()) {
    b->setVisible(true);
    addButtonTouch(b.lock(), {.listener = [self, action](int) {
                     if (auto* s = self.get()) (s->*action)();
                   }});
  };
  bind(view->SureBtn, &GameResultLayer::ClickSure);
  bind(view->TipsBtn, &GameResultLayer::cliclReFight);
  bind(view->NextBtn, &GameResultLayer::clickNext);
  // Comes last, since the guide's spot lies on the confirm button that has just been shown.
  GuidLogic();
}

void GameResultLayer::GuidLogic() {
  PlayerInfoLogic& player = PlayerInfoLogic::getInstance();
  const int64_t step = player.getNewGuidStep();
  // Steps 4 and 5, like those above 7, get no guide here.
  if (step != 1 && step != 2 && step != 3 && step != 6 && step != 7) return;
  auto self = handle<GameResultLayer>();
  addGuidView({.spot = GameResultChildLayer::kSureButton,
               .kind = 1,
               .callback =
                   [self, step] {
                     auto* s = self.get();
                     // leave() comes before the step is written, so a second tap cannot advance
                     // the tutorial again. From step 3 the first tap stores 4 and leads to the
                     // main screen, not to the map as ClickSure does.
                     if (!s || !s->leave()) return;
                     PlayerInfoLogic& p = PlayerInfoLogic::getInstance();
                     p.setNewGuidStep(step + 1);
                     p.flushData();
                     app().gotoLayer("MainLayer");
                   },
               .screen = this});
}

void GameResultLayer::showFResult() {
  auto view = eng::Node::create<GameResult3ChildLayer>();
  view->initUI();
  addChild(view, 1);
  lossView = view;
  const double shown = settlement_.AllPoints + static_cast<double>(settlement_.AddPoint);
  view->GetPointLabel->addNum(0, shown, 0.01, countStep(static_cast<int64_t>(shown), 200));

  const size_t goals = std::min<size_t>(record_.TaskInfo.size(), 3);
  for (size_t i = 0; i < goals; ++i) {
    ResultGoalRow& row = view->rows[i];
    // A goal text without a matching goal record leaves its row blank, yet the plate still slides
    // in, because enterGoalRows counts the texts.
    if (i >= record_.GameWinInfo.size()) {
      row.TaskInfo->setText("");
      continue;
    }
    const RunGoal& goal = record_.GameWinInfo[i];
    const GoalState state = goalState(record_, goal);
    row.TaskInfo->setText(goal.text);
    row.Progress->setText(state.progress.value_or(""));
    row.Progress->setTextColor(state.met ? results::kMetGreen : results::kOpenRed);
    row.Stamp->setSprite(state.met ? GameResult3ChildLayer::kStampMet : GameResult3ChildLayer::kStampOpen);
    row.Stamp->setVisible(true);
    // Stamps are timed at 1.5, 2.0 and 2.5 seconds, after the last plate has arrived at 1.1.
    playGZEffect(row.Stamp.get(), 1 + 0.5 * static_cast<double>(i + 1), 0.8);
  }
  enterGoalRows(view->rows, *view->bgView.get(), true);

  auto self = handle<GameResultLayer>();
  auto bind = [&](eng::Handle<eng::Button>& b, void (GameResultLayer::*action)()) {
    addButtonTouch(b.lock(), {.listener = [self, action](int) {
                     if (auto* s = self.get()) (s->*action)();
                   }});
  };
  bind(view->StrongBtn, &GameResultLayer::ClickStrong);
  bind(view->BackBtn, &GameResultLayer::ClickContinue);
}

void GameResultLayer::enterGoalRows(std::array<ResultGoalRow, 3>& rows, eng::Node&, bool lossView) {
  const size_t goals = std::min<size_t>(record_.TaskInfo.size(), 3);
  for (size_t i = 0; i < rows.size(); ++i) {
    eng::Node* plate = rows[i].TaskBg.get();
    // Hidden before the goal check, so a row without a goal stays hidden.
    plate->setVisible(false);
    if (i >= goals) continue;
    const double time = 0.2 * static_cast<double>(i + 1);
    const eng::Vec2 place = resultGoalRowPlace(static_cast<int>(i + 1), lossView);
    plate->setPositionX(-300);
    // Lets the text and stamp on the plate fade together with it.
    plate->setCascadeOpacityEnabled(true);
    plate->setOpacity(0);
    plate->runAction(
        eng::Sequence::create({eng::DelayTime::create(0.5), eng::Show::create(),
                               eng::Spawn::create({eng::MoveTo::create(time, place), eng::FadeIn::create(time)})}));
  }
}

// True for the first caller only, which must then change the screen, as the flag is never reset.
bool GameResultLayer::leave() {
  if (leaving_) return false;
  leaving_ = true;
  return true;
}

void GameResultLayer::ClickSure() {
  if (leave()) app().gotoLayer("CopyMapLayer");
}

void GameResultLayer::cliclReFight() {
  if (leave()) app().gotoLayer("FightLayer", FightArgs{.selectPoint = settlement_.stage});
}

void GameResultLayer::clickNext() {
  // Music and effects were held by the run at the win; each goes on only while its switch is on.
  app().sound().Resume();
  gotoNextCopy();
}

void GameResultLayer::gotoNextCopy() {
  const int64_t next = settlement_.stage + 1;
  // Tested before leave(): the notice keeps the player on this screen, and a claimed leave would
  // make its other buttons dead.
  if (next > kLastStage) {
    app().addTextDialog(std::string("更多关卡，敬请期待！"));
    return;
  }
  if (leave()) app().gotoLayer("FightLayer", FightArgs{.selectPoint = next});
}

void GameResultLayer::ClickStrong() {
  if (!leave()) return;
  const int64_t hero = TeamLogic::getInstance().getSelectRolesInd();
  // A selection of 0 or less falls back to hero 1.
  app().gotoLayer("RolesUpLvLayer", HeroUpArgs{.isGift = false, .ind = hero > 0 ? hero : 1},
                  ChangeEffect{.efInd = 1, .bgInd = 4, .publicShow = false});
}

void GameResultLayer::ClickContinue() {
  if (leave()) app().gotoLayer("CopyMapLayer");
}

}  // namespace game
