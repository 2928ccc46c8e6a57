// The start of a run (goals, factors, run skills, fight tools), the module count on the desktop
// build, the win test and the goal tips.

#include <gtest/gtest.h>

#include "engine/text/label.h"
#include "logic_fixture.h"
#include "progress/player_info_logic.h"
#include "stage/map_library.h"

namespace game::test {
namespace {

const char* kStages = R"([
  {"id": 1, "victory": "1"},
  {"id": 2, "victory": "5-7-10|1", "describe": "击败毒蛙", "monster_att": 0.5, "monster_hp": 0.25},
  {"id": 3, "victory": "2-0-3|8-0-3"},
  {"id": 4, "victory": "3|1"}
])";

// The stage table is written in the constructor, ahead of the first logic() call in a test body,
// because that call builds the data manager over the folder.
class RunState : public LogicTest {
 protected:
  RunState() { writeTable("levels.data", kStages); }
};

TEST_F(RunState, InitDataReadsGoalsFactorsAndSkillLevels) {
  FightLogic& l = logic();
  l.GetRCoins = 5;
  // Stage 2's victory text "5-7-10|1" splits at the bar into two goals, the first read as type 5,
  // arg 7, target 10. The monster factors are added to 1, so 0.5 gives 1.5 and 0.25 gives 1.25. An
  // empty skill entry and the absent third one both become level 1.
  l.InitData(RunInput{.selectPoint = 2, .skillsInfo = std::vector<std::optional<int64_t>>{3, std::nullopt}});
  ASSERT_EQ(l.GameWinInfo.size(), 2u);
  EXPECT_EQ(l.GameWinInfo[0], (GoalEntry{.type = 5, .arg = 7, .target = 10, .text = "击败毒蛙"}));
  EXPECT_DOUBLE_EQ(l.EnemyAddAtkVals, 1.5);
  EXPECT_DOUBLE_EQ(l.EnemyAddHpVals, 1.25);
  EXPECT_EQ(l.skillsInfo, (std::array<int64_t, 3>{3, 1, 1}));
  EXPECT_EQ(l.GetRCoins, 0);
  EXPECT_EQ(l.RangeBeginLogicLists.size(), 28u);

  l.InitData(RunInput{.selectPoint = 99});  // no row: one finish-line goal, factors 1
  EXPECT_EQ(l.GameWinInfo, std::vector<GoalEntry>{GoalEntry{}});
  EXPECT_DOUBLE_EQ(l.EnemyAddAtkVals, 1);
  EXPECT_EQ(l.skillsInfo, (std::array<int64_t, 3>{1, 1, 1}));
}

// With tools allowed, one each of tools 1, 2, 3 and 5 is taken from the player's stock and marked
// in use, while the fourth stays in stock and unmarked.
TEST_F(RunState, EndlessRunSpendsToolsOneToThreeAndFiveOnly) {
  PlayerInfoLogic& player = progress().player();
  player.setFightToolInfos({1, 1, 1, 1, 1});
  host_->canUseTools = true;
  FightLogic& l = logic();
  l.InitData();
  EXPECT_EQ(player.getFightToolInfos(), (std::vector<int64_t>{0, 0, 0, 1, 0}));
  EXPECT_EQ(l.propsInfo.v, (std::array<int, 5>{1, 1, 1, 0, 1}));
  EXPECT_EQ(l.UseToolsInfos.v, (std::array<int, 5>{1, 1, 1, 0, 1}));
  EXPECT_DOUBLE_EQ(l.GetCoinMulNum, 1.1);
  EXPECT_DOUBLE_EQ(l.AttackMulNum, 1.1);

  host_->canUseTools = false;  // a stage run spends none
  player.setFightToolInfos({2, 0, 0, 0, 0});
  l.InitData();
  EXPECT_EQ(player.getFightToolInfos(), (std::vector<int64_t>{2, 0, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(l.GetCoinMulNum, 1);
}

TEST_F(RunState, MissingModuleOnTheDesktopIsToldAndCountsZero) {
  // Set before logic(), which passes the platform to the model it makes.
  platform_ = eng::PlatformName::Windows;
  MapLibrary lib;
  ModuleTable table;
  table[5] = EditorModule{.ground = {{.tp = 1}, {.tp = 1}}};
  lib.convertAll(table, CoinPatterns{});
  FightLogic& l = logic();
  l.InitData();
  l.InitUserDefineMapData(&lib);
  // Module 5 has two ground units and is listed twice, so the sum is 2 + 0 + 2 = 4; the unknown
  // 404 adds nothing and does not end the count.
  EXPECT_EQ(l.GetMapUnitNum({5, 404, 5}), 4);
  EXPECT_TRUE(toasted("地图模块编号：404不存在！"));
  EXPECT_EQ(l.GetMapUnitNum({404}), 0);
}

TEST_F(RunState, WinNeedsEveryGoalAndStaysWon) {
  FightLogic& l = logic();
  l.InitData(RunInput{.selectPoint = 3});
  // Both goals of stage 3 have target 3, so a count of 2 leaves each one short.
  l.GetObjs = l.SaveObjs = 2;
  l.isGameOver();
  EXPECT_FALSE(l.IsGameWin);
  l.GetObjs = l.SaveObjs = 3;  // the third goal object meets both goals
  l.isGameOver();
  EXPECT_TRUE(l.IsGameWin);
  // Dropping a count below its target shows that the win is latched, not worked out again at each
  // call.
  l.GetObjs = 0;
  l.isGameOver();
  EXPECT_TRUE(l.IsGameWin);

  // InitData also clears the win left by the stage before; otherwise the last check here would
  // fail.
  l.InitData(RunInput{.selectPoint = 4});  // a goal of type 3 never holds
  l.IsRunEndPoint = true;
  l.isGameOver();
  EXPECT_FALSE(l.IsGameWin);
}

// The count label of the latest tip, and its colour.
std::pair<std::string, eng::Color3B> tipCount(const TestHost& host) {
  // The count is the second child of the tip node, so a change in the order of the tip's children
  // breaks this helper.
  const auto& kids = host.images.back()->children();
  auto* count = dynamic_cast<eng::Label*>(kids.at(1).get());
  return {count->text(), count->style().color};
}

TEST_F(RunState, KillTipsCountRedThenGreenThenStop) {
  FightLogic& l = logic();
  l.InitData(RunInput{.selectPoint = 2});
  const eng::Color3B red{248, 0, 4}, green{4, 254, 1};
  // One kill more than the target of 10: the eleventh adds no image. countKill comes first because
  // the tip shows the total with the new kill included, "1/10" after the first.
  for (int kill = 1; kill <= 11; ++kill) {
    l.countKill(7);
    l.KillEnemyTips(7);
    ASSERT_EQ(host_->images.size(), static_cast<size_t>(std::min(kill, 10)));
    if (kill <= 10) {
      EXPECT_EQ(tipCount(*host_), std::make_pair(std::to_string(kill) + "/10", kill < 10 ? red : green));
    }
  }
  l.countKill(3);
  l.KillEnemyTips(3);  // another kind: no tip
  EXPECT_EQ(host_->images.size(), 10u);
  // Kills of every kind count here, 11 of kind 7 and 1 of kind 3, and 12 kills make 120 points.
  EXPECT_EQ(l.KillEnemys, 12);
  EXPECT_EQ(l.GetPoints, 120);
}

}  // namespace
}  // namespace game::test
