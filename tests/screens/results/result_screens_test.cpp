// Both result screens in the real application through the driver, on the shipped tables: what a
// finished run writes into the progress models, what each view shows, and where its buttons lead.

#include <gtest/gtest.h>

#include <numeric>

#include "progress/copy_map_logic.h"
#include "progress/player_info_logic.h"
#include "progress/task_logic.h"
#include "progress/team_logic.h"
#include "screens/results/game_result_layer.h"
#include "screens/results/game_result_layer2.h"
#include "screens/support/screen_fixture.h"
#include "shell/main_scene.h"
#include "ui/sound_manager.h"

namespace game {
namespace {

using screens_test::StandIn;

class ResultScreensTest : public screens_test::ScreenTest {
 protected:
  void start() {
    const auto& res = screens_test::resourcesFor("results", [](const std::filesystem::path& r) {
      screens_test::writePicture(r, "Ui/Public/Btn/Public_Btn_011a.png", 180, 76);
      screens_test::writePicture(r, "lmlu.png", 160, 160);
      // Both frame pictures have to exist, because the page frame test looks for one by name and
      // expects the other to be absent from the display.
      for (int bgInd : {1, 2}) screens_test::writePicture(r, MainScene::frameImage(bgInd), 1200, 620);
    });
    startGame({.resources = res,
               .screens =
                   [](MyApp& a) {
                     a.screens().add<GameResultLayer>("GameResultLayer");
                     a.screens().add<GameResultLayer2>("GameResultLayer2");
                   },
               .standIns = {"MainLayer", "CopyMapLayer", "FightLayer", "RolesUpLvLayer", "OpenBoxLayer"}});
    player().setNewGuidStep(-1);
  }
  PlayerInfoLogic& player() { return PlayerInfoLogic::getInstance(); }
  // A reference to the live list, so tests set up progress by assigning to it. Entry 0 belongs to
  // stage 1, and the last entry, with 0 stars, is the stage opened but not yet won.
  std::vector<int64_t>& stars() { return CopyMapLogic::getInstance().getCopyPointList(); }

  // The returned layer may not have its win or loss view yet, so the tests wait for the one they
  // expect before touching it.
  GameResultLayer* openStage(RunResult run) {
    app().gotoLayer("GameResultLayer", run);
    d().step(3);
    return screen<GameResultLayer>();
  }
  GameResultLayer2* openEndless(RunResult run) {
    app().gotoLayer("GameResultLayer2", run);
    d().step(2);
    return screen<GameResultLayer2>();
  }
  // The progress of the first daily or achievement filed under the condition, or nothing.
  std::optional<int64_t> taskProgress(int64_t kind, int64_t sub, int64_t value) {
    TaskLogic& tasks = TaskLogic::getInstance();
    // A matching row without an entry does not end the search. An empty result therefore means
    // that nothing is filed, which is different from a progress of 0.
    for (const TaskRow* row : tasks.getAchieveTaskInfo()) {
      const TaskCondition& c = row->task_condition;
      if (c.kind == kind && c.sub == sub && c.value == value)
        if (auto entry = tasks.getAchieveTaskInfoByData(*row)) return entry->Num;
    }
    return std::nullopt;
  }
  // Adds the goods in the bag to the fight tools, so a credited item counts wherever it lands. The
  // int64_t start value makes the sum run in 64 bits.
  int64_t bagAndItemCount() {
    int64_t n = 0;
    for (const auto& [id, goods] : player().data().bagInfo) n += goods.num;
    const auto& tools = player().getFightToolInfos();
    return n + std::accumulate(tools.begin(), tools.end(), int64_t{0});
  }
  template <class T>
  const T* standInArg() {
    auto* s = standIn();
    return s ? std::get_if<T>(&s->arg) : nullptr;
  }
};

TEST_F(ResultScreensTest, AFirstWinOfAFifthStageSettlesStarsCoinsRewardAndEventsOnce) {
  start();
  // Four stages at full stars and the fifth open but not won, which makes the coming win a first
  // one.
  stars() = {3, 3, 3, 3, 0};
  const int64_t coins = player().getCoins();
  const int64_t diamonds = player().getDiamonds();
  const int64_t mainStars = TaskLogic::getInstance().getMainTaskStar();
  const CopyPointRow* row = getData<CopyPointRow>(5);
  ASSERT_TRUE(row && row->levels_over3);

  // Goes to the screen without openStage, which would step three frames. The checks right after
  // need the state before the view has settled the stars.
  app().gotoLayer("GameResultLayer", RunResult{.isWin = true,
                                               .selectPoint = 5,
                                               .GetPoints = static_cast<double>(*row->levels_over3 + 100),
                                               .KillEnemys = 6,
                                               .EMengKillEnemyNums = 2,
                                               .TaskInfo = {"到达终点", "击败甲虫王"}});
  GameResultLayer* result = screen<GameResultLayer>();
  ASSERT_TRUE(result);
  // The next stage opened at once; the stars wait for the view.
  EXPECT_EQ(stars().size(), 6u);
  EXPECT_EQ(stars()[4], 0);
  ASSERT_TRUE(stepUntil([&] { return static_cast<bool>(result->winView); }));
  EXPECT_EQ(result->stars(), 3);
  EXPECT_EQ(stars()[4], 3);
  // The main task's stars rise by the improvement, here from 0 to 3.
  EXPECT_EQ(TaskLogic::getInstance().getMainTaskStar(), mainStars + 3);

  const SettlementRow* settle = getData<SettlementRow>(10005);
  ASSERT_TRUE(settle && settle->settlement_coinMul);
  // The score times the multiplier, with the fraction cut off by the cast. The coins shown are
  // whole, so rounding instead could differ by one.
  const auto expectedCoins =
      static_cast<int64_t>(static_cast<double>(*row->levels_over3 + 100) * *settle->settlement_coinMul);
  EXPECT_EQ(result->settlement().GetCoins, expectedCoins);
  // The first-win reward of activity row 2 (1000 coins and 30 diamonds among its items).
  // (A main-line task completed by the win may pay more on top.)
  EXPECT_TRUE(d().seesText("获得金币：" + std::to_string(expectedCoins)));
  EXPECT_GE(player().getCoins(), coins + expectedCoins + 1000);
  EXPECT_EQ(player().getDiamonds(), diamonds + 30);
  EXPECT_EQ(player().getMaxFightScore(), *row->levels_over3 + 100);

  // One won stage is one deed, and the nightmare kills are inside all kills.
  EXPECT_EQ(taskProgress(3, 7, 0), 1);
  // The 2 nightmare kills are already among the 6, so a sum of 8 would mean they were counted
  // twice.
  EXPECT_EQ(taskProgress(1, 0, 0), 6);

  // The buttons come at 3 s.
  GameResultChildLayer* view = result->winView.get();
  EXPECT_FALSE(view->NextBtn->isVisible());
  d().stepSeconds(3.1);
  EXPECT_TRUE(view->NextBtn->isVisible());
}

TEST_F(ResultScreensTest, AReplayKeepsTheBestStarsAndGivesNoFirstWinReward) {
  start();
  // The sixth entry shows that stage 5 has been won before, so this run is a replay.
  stars() = {3, 3, 3, 3, 3, 0};
  const int64_t diamonds = player().getDiamonds();
  GameResultLayer* result = openStage({.isWin = true, .selectPoint = 5, .GetPoints = 10});
  ASSERT_TRUE(stepUntil([&] { return static_cast<bool>(result->winView); }));
  EXPECT_EQ(result->stars(), 1);
  // Ten points earn 1 star, which must not replace the 3, and the length stays at six because the
  // next stage was already open.
  EXPECT_EQ(stars(), (std::vector<int64_t>{3, 3, 3, 3, 3, 0}));
  EXPECT_EQ(player().getDiamonds(), diamonds);

  // Next starts stage 6 in stage mode without taking stamina.
  d().stepSeconds(3.1);
  // Read after the wait and just before the tap, so the comparison covers the start of the stage
  // alone.
  const int64_t power = player().getPower();
  tapOn(result->winView->NextBtn.get());
  d().step(3);
  ASSERT_EQ(standInName(), "FightLayer");
  ASSERT_TRUE(standInArg<FightArgs>());
  EXPECT_EQ(standInArg<FightArgs>()->selectPoint, 6);
  EXPECT_EQ(standInArg<FightArgs>()->GameType, 1);
  EXPECT_EQ(player().getPower(), power);
}

TEST_F(ResultScreensTest, ALossCreditsTenBagsAndTheBestScoreButNoCoinsStarsOrEvents) {
  start();
  stars() = {2, 0};
  const int64_t coins = player().getCoins();
  const int64_t items = bagAndItemCount();
  // The input is chosen to show the limits: 12 bags against a cap of 10, a score of 812.7 that is
  // stored as 812, and one kill of enemy 2 where the condition asks for 3.
  GameResultLayer* result = openStage(
      {.isWin = false,
       .selectPoint = 2,
       .GetPoints = 812.7,
       .GetPreBoxs = 12,
       .KillEnemys = 3,
       .KillEnemyIdInfos = {{2, 1}},
       .GameWinInfo = {{.type = 1, .text = "到达终点"}, {.type = 5, .argument = 2, .target = 3, .text = "击败3只"}},
       .TaskInfo = {"到达终点", "击败3只"}});
  ASSERT_TRUE(result);
  ASSERT_TRUE(stepUntil([&] { return static_cast<bool>(result->lossView); }));
  EXPECT_EQ(bagAndItemCount(), items + 10);
  EXPECT_EQ(player().getCoins(), coins);
  EXPECT_EQ(player().getMaxFightScore(), 812);
  EXPECT_EQ(stars(), (std::vector<int64_t>{2, 0}));
  // Three enemies were killed, yet the progress stays at 0, since a lost run files no events. The
  // entry itself must exist for the comparison to hold.
  EXPECT_EQ(taskProgress(1, 0, 0), 0);

  GameResult3ChildLayer* view = result->lossView.get();
  // Rows follow the order of the conditions, so index 1 is the kill condition: 1 of 3 is not met
  // and is shown in red. There are two conditions, which is why the third row is hidden.
  EXPECT_EQ(view->rows[1].TaskInfo->text(), "击败3只");
  EXPECT_EQ(view->rows[1].Progress->text(), "1/3");
  EXPECT_EQ(view->rows[1].Progress->style().color, (eng::Color3B{248, 0, 4}));
  EXPECT_FALSE(view->rows[2].TaskBg->isVisible());
  d().stepSeconds(2.5);
  EXPECT_TRUE(view->rows[0].Stamp->isVisible());
  EXPECT_TRUE(d().seesText("Tips："));

  tapOn(view->StrongBtn.get());
  d().step(3);
  ASSERT_EQ(standInName(), "RolesUpLvLayer");
  ASSERT_TRUE(standInArg<HeroUpArgs>());
  // The upgrade screen opens on the hero the player has selected, not on a fixed one.
  EXPECT_EQ(standInArg<HeroUpArgs>()->ind, TeamLogic::getInstance().getSelectRolesInd());
}

// The stage map stands on the page frame that the hub opens it with, also when a result screen
// opens it, without a change effect, in a main scene of its own.
TEST_F(ResultScreensTest, TheStageMapFromAResultStandsOnItsPageFrame) {
  // Covers the win and the loss in one test, each with an application of its own.
  for (bool win : {true, false}) {
    start();
    GameResultLayer* result = openStage({.isWin = win, .selectPoint = 1, .GetPoints = 100});
    ASSERT_TRUE(stepUntil([&] { return result->winView || result->lossView; }));
    d().stepSeconds(3.1);
    // Just one of the two views exists, so the handle is chosen by the outcome before it is
    // dereferenced.
    tapOn(win ? result->winView->SureBtn.get() : result->lossView->BackBtn.get());
    d().step(3);
    ASSERT_EQ(standInName(), "CopyMapLayer") << win;
    auto* scene = dynamic_cast<MainScene*>(app().getRunningScene());
    ASSERT_TRUE(scene && scene->frame());
    EXPECT_TRUE(scene->frame()->isVisible());
    EXPECT_TRUE(d().seesPicture(MainScene::frameImage(2))) << win;
    EXPECT_FALSE(d().seesPicture(MainScene::frameImage(1))) << "not the hub's open frame " << win;
    // Called by hand to end the application before the next round starts another. gtest calls it
    // once more after the test, so TearDown has to bear being run twice.
    TearDown();
  }
}

TEST_F(ResultScreensTest, TheLastStageOpensEntry61AndNextOnlyTellsOfMoreToCome) {
  start();
  // Sixty stages with one star apiece. The win adds entry 61 even though no stage stands behind
  // it, so code that reads the list must not take its length for the number of stages.
  stars() = std::vector<int64_t>(60, 1);
  GameResultLayer* result = openStage({.isWin = true, .selectPoint = 60, .GetPoints = 100});
  EXPECT_EQ(stars().size(), 61u);
  ASSERT_TRUE(stepUntil([&] { return static_cast<bool>(result->winView); }));
  d().stepSeconds(3.1);
  tapOn(result->winView->NextBtn.get());
  d().step(2);
  // The same layer is still running, so the press showed its message without a change of screen.
  EXPECT_EQ(screen<GameResultLayer>(), result);
  EXPECT_TRUE(d().seesText("更多关卡，敬请期待！"));
  tapOn(result->winView->TipsBtn.get());
  d().step(3);
  // This button replays the stage just won, hence 60 and not 61.
  ASSERT_EQ(standInName(), "FightLayer");
  EXPECT_EQ(standInArg<FightArgs>()->selectPoint, 60);
}

TEST_F(ResultScreensTest, TheTutorialLeadsTheConfirmButtonToTheHub) {
  struct Case {
    int64_t step;
    std::optional<int64_t> next;  // nothing: no spotlight
  };
  // Steps 1 and 7 show one spotlight, move on by one and lead to the hub. Step 4 has nothing to
  // show here, so the button leads to the stage map as usual and the step stays 4.
  for (const Case& c : {Case{1, 2}, Case{7, 8}, Case{4, std::nullopt}}) {
    start();
    player().setNewGuidStep(c.step);
    GameResultLayer* result = openStage({.isWin = true, .selectPoint = 1, .GetPoints = 100});
    ASSERT_TRUE(result);
    d().stepSeconds(3.2);
    EXPECT_EQ(sceneChildrenAt(99).size(), c.next ? 1u : 0u) << c.step;
    // Taps a position and not a node, so the touch meets whatever lies on top there: the spotlight
    // during the tutorial, otherwise the button itself.
    d().tap(GameResultChildLayer::kSureButton);
    d().step(3);
    EXPECT_EQ(standInName(), c.next ? "MainLayer" : "CopyMapLayer") << c.step;
    EXPECT_EQ(player().getNewGuidStep(), c.next.value_or(c.step));
    TearDown();
  }
}

TEST_F(ResultScreensTest, AnEndlessBestCountsOnceGradesAndLeadsToTheChest) {
  start();
  player().setNewGuidStep(8);
  player().setEndlessMaxPoints(0);
  // Stopped before the screen opens, so the check further down would notice the screen turning it
  // on again.
  app().sound().stopMusic();
  const int64_t coins = player().getCoins();
  GameResultLayer2* result =
      openEndless({.GetPoints = 5000, .GetCoins = 120, .KillEnemys = 5, .EMengKillEnemyNums = 5});
  ASSERT_TRUE(result);
  const SettlementRow* row = getData<SettlementRow>(20001);
  ASSERT_TRUE(row);
  // The coins picked up count toward the score, 5000 + 120 = 5120, which is then multiplied and
  // cut to a whole number. Without a multiplier in the table 0.001 applies, and 5.12 would become
  // 5 coins.
  const auto expectedCoins = static_cast<int64_t>(5120 * row->settlement_coinMul.value_or(0.001));
  EXPECT_EQ(result->settlement().AllPoints, 5120);
  EXPECT_EQ(player().getCoins(), coins + expectedCoins);
  EXPECT_TRUE(result->newBest());
  EXPECT_EQ(player().getEndlessMaxPoints(), 5120);
  EXPECT_EQ(result->grade(), Grade::B);
  EXPECT_EQ(result->layout->MaxNum->text(), "5120");
  EXPECT_EQ(result->layout->PointMulNum->text(), "0%");
  EXPECT_EQ(taskProgress(3, 9, 0), 1);
  // All 5 kills are nightmare kills, and the total still reads 5, not 10.
  EXPECT_EQ(taskProgress(1, 0, 0), 5);
  // Finishing an endless run moves the tutorial from step 8 to 9, the step that the ranking screen
  // takes up.
  EXPECT_EQ(player().getNewGuidStep(), 9);
  // The music the player switched off stays off.
  EXPECT_FALSE(app().sound().IsMusicOn());

  tapOn(result->layout->ShareBtn.get());
  EXPECT_TRUE(d().seesText("功能暂未开放！"));
  tapOn(result->layout->BackBtn.get());
  d().step(3);
  ASSERT_EQ(standInName(), "OpenBoxLayer");
  ASSERT_TRUE(standInArg<int64_t>());
  // The grade travels to the chest screen as a plain int64_t, so the numeric values of Grade
  // matter to both screens.
  EXPECT_EQ(*standInArg<int64_t>(), static_cast<int64_t>(Grade::B));
}

TEST_F(ResultScreensTest, AnEndlessScoreEqualToTheBestIsNoNewBest) {
  start();
  // Set to exactly what the run will reach, 5000 + 120, because a new best needs a strictly higher
  // score.
  player().setEndlessMaxPoints(5120);
  GameResultLayer2* result = openEndless({.GetPoints = 5000, .GetCoins = 120});
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->newBest());
  EXPECT_FALSE(result->layout->MaxLogo->isVisible());
  EXPECT_EQ(result->layout->MaxNum->text(), "5120");
  // A condition with no entry is taken as 0, so this holds whether nothing is filed or the entry
  // has not moved.
  EXPECT_EQ(taskProgress(3, 15, 0).value_or(0), 0);
  // With no tutorial running, the end of an endless run must not bring a step back.
  EXPECT_EQ(player().getNewGuidStep(), -1);
}

}  // namespace
}  // namespace game
