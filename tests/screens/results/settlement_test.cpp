// The arithmetic of the result screens, on rows written here: score, coins, stars, treasure rolls,
// goal states, grades and the task events of a run.

#include "screens/results/settlement.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game {
namespace {

// An argument of std::nullopt leaves its column absent, which is how the tests reach the default
// multipliers.
SettlementRow settlement(std::optional<double> pit, std::optional<double> coin) {
  SettlementRow row;
  row.settlement_pitMul = pit;
  row.settlement_coinMul = coin;
  return row;
}

// Both values are scores, for the second and the third star. With both absent the stage has no
// thresholds at all.
CopyPointRow stage(std::optional<int64_t> over2, std::optional<int64_t> over3) {
  CopyPointRow row;
  row.levels_over2 = over2;
  row.levels_over3 = over3;
  return row;
}

// Each case settles one run and checks score, hero bonus and coins together, since all three
// derive from the same points.
TEST(StageSettlementTest, ScoreCoinsAndHeroBonus) {
  const SettlementRow even = settlement(1, 0.001);
  const SettlementRow defaults = settlement(std::nullopt, std::nullopt);
  const SettlementRow doubled = settlement(2, 0.12);
  struct Case {
    double points;
    // Null stands for a stage without a settlement row, which is a different case from a row whose
    // columns are absent.
    const SettlementRow* row;
    bool bonus;
    double all;
    int64_t add, coins;
  };
  // The last case in full: 1000.5 points times 2 give 2001, a tenth of that is 200.1 and is cut to
  // 200, and 2001 times 0.12 is 240.12, cut to 240 coins. Without a row the expected coins fit one
  // per 30 points: 5000 gives 166 and 1000.5 gives 33.
  const Case cases[] = {
      {5000, &even, false, 5000, 0, 5},
      {5000, &even, true, 5000, 500, 5},  // the bonus reaches neither coins nor stars
      {5000, nullptr, false, 5000, 0, 166},
      {1000.5, nullptr, true, 1000.5, 100, 33},  // without a row the score keeps its fraction
      {999, &even, false, 999, 0, 0},
      {1234.9, &defaults, false, 1234, 0, 1},  // pitMul 1 and coinMul 0.001 when absent
      {1000.5, &doubled, true, 2001, 200, 240},
  };
  for (const Case& c : cases) {
    RunResult run{.selectPoint = 7, .GetPoints = c.points};
    const StageSettlement s = settleStage(run, c.row, nullptr, c.bonus);
    // Exact comparison of doubles works here because values such as 1000.5 and 2001 have an exact
    // binary form.
    EXPECT_EQ(s.AllPoints, c.all) << c.points;
    EXPECT_EQ(s.AddPoint, c.add) << c.points;
    EXPECT_EQ(s.GetCoins, c.coins) << c.points;
    EXPECT_EQ(s.stage, 7);
  }
  EXPECT_EQ(settleStage(RunResult{}, nullptr, nullptr, false).stage, 1);
  // Twelve boxes yield ten bags, so the count is capped.
  EXPECT_EQ(settleStage(RunResult{.GetPreBoxs = 12}, nullptr, nullptr, false).bags, 10);
}

// The comparison is strict: 1200 points stay at one star and 1201 earn the second. One star is the
// floor, even for 0 points or a stage without thresholds.
TEST(StageSettlementTest, StarsNeedAScoreAboveTheirThreshold) {
  const CopyPointRow lines = stage(1200, 1700);
  const CopyPointRow none = stage(std::nullopt, std::nullopt);
  struct Case {
    double points;
    const CopyPointRow* row;
    int64_t stars;
  };
  // 1200.5 is the score talent's fraction on a stage without a settlement row: it passes 1200.
  const Case cases[] = {{0, &lines, 1},    {1200, &lines, 1}, {1200.5, &lines, 2}, {1201, &lines, 2},
                        {1700, &lines, 2}, {1701, &lines, 3}, {99999, &none, 1},   {99999, nullptr, 1}};
  // The bonus is switched on for every case. If it counted towards stars, 1200 points would become
  // 1320 and wrongly pass the first threshold.
  for (const Case& c : cases)
    EXPECT_EQ(stageStars(settleStage(RunResult{.GetPoints = c.points}, nullptr, c.row, true)), c.stars) << c.points;
}

// Each entry reads type-id-percent, and its bound is the running total: 30, then 30 + 50 = 80. A
// roll takes the first entry whose bound is not below it, and rolls above the last bound get the
// fallback 4001.
TEST(StageSettlementTest, TreasureRollsAddUpTheirPercentages) {
  const auto table = parseTreasureTable("3-2-30|1-4002-50");
  ASSERT_EQ(table.size(), 2u);
  struct Case {
    int64_t roll;
    std::string type;
    int64_t id;
  };
  // The rolls sit on both sides of each bound, where an off-by-one would show: 30 and 31, then 80
  // and 81.
  const Case cases[] = {{1, "3", 2}, {30, "3", 2}, {31, "1", 4002}, {80, "1", 4002}, {81, "1", 4001}, {100, "1", 4001}};
  for (const Case& c : cases) {
    const TreasureEntry e = treasureForRoll(table, c.roll);
    EXPECT_EQ(e.type, c.type) << c.roll;
    EXPECT_EQ(e.id, c.id) << c.roll;
  }
  // Empty: every bag gives the fallback goods. Once a bound reaches 100 later entries never come.
  EXPECT_EQ(treasureForRoll(parseTreasureTable(""), 1).id, 4001);
  const auto capped = parseTreasureTable("1-4003-100|3-5-50");
  // The sum would be 150; it is held at 100.
  EXPECT_EQ(capped[1].bound, 100);
  EXPECT_EQ(treasureForRoll(capped, 100).id, 4003);
  // Missing parts take type 1, id 1, percent 0.
  const auto sparse = parseTreasureTable("--40");
  // The two dashes leave the first two parts empty, and the third sets the percentage to 40.
  EXPECT_EQ(sparse[0].type, "1");
  EXPECT_EQ(sparse[0].id, 1);
  EXPECT_EQ(sparse[0].bound, 40);
}

// The events are compared as a whole vector, so their order matters as well as their contents.
TEST(StageSettlementTest, AWonStageCountsOnceAndKillsOnce) {
  RunResult run{.selectPoint = 10,
                .GetBigCoins = 4,
                .KillEnemys = 9,
                .KillEnemyIdInfos = {{3, 5}, {1, 4}, {21, 2}},
                .EMengKillEnemyNums = 3,
                .SJumpNums = 6,
                .CatchToolsInfos = {{2, 1}, {25, 1}}};
  StageSettlement s = settleStage(run, nullptr, nullptr, false);
  // Overwritten after settling, so that the event {4, 2, 1, 77} proves the coins are taken from
  // the settlement and not worked out again.
  s.GetCoins = 77;
  // Enemies 1 and 3 each get an event with their own count, lowest id first, while enemy 21 gets
  // none. Likewise tool 2 is reported and tool 25 is not. The 9 in {1, 0, 0, 9} is the run's total
  // of kills.
  const std::vector<TaskEvent> expected = {{3, 7, 100110, 1}, {4, 2, 1, 77}, {4, 2, 4, 4}, {1, 1, 0, 4}, {1, 3, 0, 5},
                                           {3, 2, 0, 1},      {3, 16, 0, 6}, {1, 0, 0, 9}, {4, 1, 2, 1}, {3, 11, 0, 1}};
  EXPECT_EQ(stageWinEvents(run, s), expected);

  // Only the stage number changes. The run is settled again because the settlement carries its own
  // stage, and {3, 2, 0, 1}, present for stage 10, must be gone for stage 11.
  run.selectPoint = 11;
  const auto events = stageWinEvents(run, settleStage(run, nullptr, nullptr, false));
  EXPECT_EQ(std::count(events.begin(), events.end(), TaskEvent{3, 2, 0, 1}), 0);
}

TEST(StageSettlementTest, GoalStatesOfTheLossView) {
  const RunResult run{
      .GetPoints = 1500.5, .KillEnemyIdInfos = {{4, 2}}, .IsRunEndPoint = false, .GetObjs = 3, .SaveObjs = 1};
  struct Case {
    RunGoal goal;
    bool met;
    std::optional<std::string> progress;
  };
  // Type 5 looks its argument up among the kills by enemy id: enemy 4 has 2 kills, and enemy 9 is
  // not listed and counts as 0. Type 6 shows 1500.5 points as a whole number. Type 3 stays unmet
  // even with a target of 0.
  const Case cases[] = {
      {{.type = 1}, false, std::nullopt},
      {{.type = 2, .target = 3}, true, "3/3"},
      {{.type = 5, .argument = 4, .target = 3}, false, "2/3"},
      {{.type = 5, .argument = 9, .target = 1}, false, "0/1"},
      {{.type = 6, .target = 1500}, true, "1500/1500"},
      {{.type = 8, .target = 2}, false, "1/2"},
      {{.type = 3, .target = 0}, false, std::nullopt},
  };
  for (const Case& c : cases) {
    const GoalState g = goalState(run, c.goal);
    EXPECT_EQ(g.met, c.met) << c.goal.type;
    // Comparing optionals keeps a goal without progress text apart from one whose text is empty.
    EXPECT_EQ(g.progress, c.progress) << c.goal.type;
  }
  EXPECT_TRUE(goalState(RunResult{.IsRunEndPoint = true}, RunGoal{.type = 1}).met);
}

TEST(EndlessSettlementTest, ScoreCoinsAndGrades) {
  const SettlementRow row = settlement(std::nullopt, 0.001);
  const RunResult run{.GetPoints = 5000, .GetCoins = 120};
  // With a row the collected coins join the score, 5000 + 120. Without one, below, they are left
  // out and the coins come to 50 for 5000 points.
  EXPECT_EQ(settleEndless(run, &row).AllPoints, 5120);
  EXPECT_EQ(settleEndless(run, &row).GetCoins, 5);
  EXPECT_EQ(settleEndless(run, nullptr).AllPoints, 5000);
  EXPECT_EQ(settleEndless(run, nullptr).GetCoins, 50);
  EXPECT_EQ(settleEndless(RunResult{.GetPoints = 5000.5}, nullptr).AllPoints, 5000.5) << "the fallback keeps it whole";
  // 5000 and a half plus 120 is 5120.5, and with a row the fraction is dropped.
  EXPECT_EQ(settleEndless(RunResult{.GetPoints = 5000.5, .GetCoins = 120}, &row).AllPoints, 5120);

  ScoreRow b{.id = 2, .Score_line = 5000}, a{.id = 3, .Score_line = 12000}, s{.id = 4, .Score_line = 25000},
      ss{.id = 5, .Score_line = 45000}, sss{.id = 6, .Score_line = 80000};
  // The rows run from B up to SSS. C has no row, being the grade left when no line is reached.
  const std::vector<const ScoreRow*> rows = {&b, &a, &s, &ss, &sss};
  struct Case {
    int64_t points;
    Grade grade;
  };
  // Unlike the star thresholds, a grade's line counts once it is reached: 4999 is C and 5000 is B.
  const Case cases[] = {{0, Grade::C},     {4999, Grade::C},   {5000, Grade::B},    {11999, Grade::B},
                        {12000, Grade::A}, {45000, Grade::SS}, {80000, Grade::SSS}, {900000, Grade::SSS}};
  for (const Case& c : cases) EXPECT_EQ(endlessGrade(c.points, rows), c.grade) << c.points;
  // A missing row's grade cannot be reached; the others still hold.
  EXPECT_EQ(endlessGrade(30000, {&b, nullptr, &s, nullptr, nullptr}), Grade::S);
  EXPECT_EQ(endlessGrade(30000, {}), Grade::C);
  EXPECT_EQ(gradeLetter(Grade::SS), "SS");
  EXPECT_EQ(gradePicture(Grade::C), "pic/Ui/ResultLayer/ResultLayer_icon_08.png");
  EXPECT_EQ(gradePicture(Grade::SSS), "pic/Ui/ResultLayer/ResultLayer_icon_03.png");
}

TEST(EndlessSettlementTest, AnEndlessRunCountsOnceAndEveryItemSlotIsReported) {
  const RunResult run{.GetBigCoins = 2,
                      .KillEnemys = 7,
                      .KillEnemyIdInfos = {{2, 7}},
                      .EMengKillEnemyNums = 4,
                      .SJumpNums = 1,
                      .CatchToolsInfos = {{1, 3}},
                      .UseToolsInfos = {{5, 1}, {2, 2}}};
  const EndlessSettlement s{.AllPoints = 100, .GetCoins = 9};
  // Item slots 1 to 5 are all reported, in order and with 0 where nothing was used: only slots 2
  // and 5 have counts here.
  const std::vector<TaskEvent> expected = {{3, 9, 0, 1},  {4, 2, 1, 9},  {4, 2, 4, 2},  {1, 2, 0, 7},  {3, 13, 1, 0},
                                           {3, 13, 2, 2}, {3, 13, 3, 0}, {3, 13, 4, 0}, {3, 13, 5, 1}, {3, 16, 0, 1},
                                           {1, 0, 0, 7},  {4, 1, 1, 3},  {3, 11, 0, 1}};
  EXPECT_EQ(endlessEvents(run, s, false), expected);
  const auto best = endlessEvents(run, s, true);
  // A best score adds exactly one event, placed in front of the others.
  EXPECT_EQ(best.front(), (TaskEvent{3, 15, 0, 1}));
  EXPECT_EQ(best.size(), expected.size() + 1);
}

}  // namespace
}  // namespace game
