// The stage list as shipped, and how a run reads its entry: bosses and arenas, unknown keys, the
// draws of the endless run and its bosses.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "stage/stage_plan.h"

namespace game {
namespace {

TEST(StageList, HoldsTheTeachingRunSixtyStagesTheEndlessAndTheTrialRun) {
  guanka list;
  std::set<int64_t> keys;
  for (const auto& [key, entry] : list.data) keys.insert(key);
  std::set<int64_t> expected = {0, 100001, 1000000};
  // With the three special keys this makes 63 entries, and comparing whole sets also catches an
  // extra key.
  for (int64_t s = 1; s <= 60; ++s) expected.insert(s);
  EXPECT_EQ(keys, expected);
  // Exactly every fifth stage has a boss.
  for (int64_t s = 1; s <= 60; ++s) EXPECT_EQ(list.data[s].boss.has_value(), s % 5 == 0) << "stage " << s;
}

// The stage to read and what its plan must hold. bossIndex is not the id written in the list:
// stages 5 and 35 write different ids but share index 1.
struct BossCase {
  int64_t stage;
  int64_t bossIndex;
  double hp;
  int atkLv;
  int64_t arena, loop;
};

class StageBosses : public ::testing::TestWithParam<BossCase> {};

TEST_P(StageBosses, AStageRunReadsItsBossAndArena) {
  const BossCase& c = GetParam();
  eng::Random random(1);
  // The third argument is the kind of run. 1 is a stage run, the kind for which the boss is read.
  StagePlan plan = readStagePlan(guanka(), c.stage, 1, random);
  // Stops here if there is no boss, since the lines below dereference it.
  ASSERT_TRUE(plan.boss);
  EXPECT_EQ(plan.boss->boss.bossIndex(), c.bossIndex);
  EXPECT_EQ(plan.boss->boss.hp, c.hp);
  EXPECT_EQ(plan.boss->bossAtkLv, c.atkLv);
  EXPECT_EQ(plan.boss->map, (BossArena{c.arena, c.loop}));
}

// "100001-80" and "1-260" both name boss 1; only the first two arena ids are read.
INSTANTIATE_TEST_SUITE_P(Shipped, StageBosses,
                         ::testing::Values(BossCase{5, 1, 80, -3, 1, 2}, BossCase{10, 2, 160, -1, 2, 4},
                                           BossCase{15, 3, 200, -2, 10000001, 10000010}, BossCase{20, 4, 240, -2, 3, 4},
                                           BossCase{25, 5, 270, -2, 2, 3}, BossCase{30, 6, 350, -1, 1, 3},
                                           BossCase{35, 1, 260, -1, 104, 100}, BossCase{40, 1, 260, -1, 104, 200},
                                           BossCase{45, 2, 300, 0, 101, 101}, BossCase{50, 2, 350, 0, 101, 101},
                                           BossCase{55, 4, 420, 1, 102, 102}, BossCase{60, 4, 480, 1, 102, 102}));

TEST(StagePlan, LaysTheModulesInOrderAndFallsBackToStageOne) {
  eng::Random random(1);
  guanka list;
  EXPECT_EQ(readStagePlan(list, 54, 1, random).LoadMapData, (std::vector<int64_t>{87036, 87041, 10051}));
  EXPECT_EQ(readStagePlan(list, 1000000, 0, random).LoadMapData,
            (std::vector<int64_t>{90001, 90002, 90003, 90004, 90005}));
  // 1001 is not in the list, so the plan comes from stage 1, whose one module is 2. A run without
  // any key ends the same way.
  StagePlan unknown = readStagePlan(list, 1001, 1, random);
  EXPECT_EQ(unknown.LoadMapData, (std::vector<int64_t>{2}));
  EXPECT_FALSE(unknown.boss);
  EXPECT_EQ(readStagePlan(list, std::nullopt, 1, random).LoadMapData, (std::vector<int64_t>{2}));
}

TEST(StagePlan, OnlyStageRunsReadTheBossAndOnlyTheTeachingRunTeaches) {
  eng::Random random(1);
  guanka list;
  // Stage 5 has a boss in the list, so its absence here comes from the run kind 0 or 2 alone.
  EXPECT_FALSE(readStagePlan(list, 5, 0, random).boss);
  EXPECT_FALSE(readStagePlan(list, 5, 2, random).boss);
  StagePlan teaching = readStagePlan(list, 0, 0, random);
  EXPECT_TRUE(teaching.guid);
  EXPECT_EQ(teaching.LoadMapData, (std::vector<int64_t>{10000000}));
  EXPECT_FALSE(readStagePlan(list, 1, 1, random).guid);
}

TEST(StagePlan, SegmentsOfAnotherKindAreSkipped) {
  guanka list;
  // The added segment holds a valid fixed module, so it is its tp that gets it skipped, not its
  // content. If it were read, 77 would stand before 2.
  list.data[1].segments.insert(list.data[1].segments.begin(), {.tp = 1, .content = FixedModule{.ind = 77}});
  eng::Random random(1);
  EXPECT_EQ(readStagePlan(list, 1, 1, random).LoadMapData, (std::vector<int64_t>{2}));
}

TEST(StagePlan, TheEndlessRunLaysElevenModulesBeforeItsPool) {
  // The 16 ids that the ten drawn places can hold: ten in one unbroken range and six listed
  // singly.
  std::vector<int64_t> drawable;
  for (int64_t id = 10000001; id <= 10000010; ++id) drawable.push_back(id);
  for (int64_t id : {20010001, 20010002, 20010003, 20020001, 20020002, 20020003}) drawable.push_back(id);
  std::set<int64_t> seen;
  // Forty fixed seeds with ten draws each give 400 draws that are the same on every run. A change
  // to the weights or the generator may need more seeds before every id turns up.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    eng::Random random(seed);
    StagePlan plan = readStagePlan(guanka(), 100001, 2, random);
    ASSERT_EQ(plan.LoadMapData.size(), 11u);
    // The first module is fixed and the other ten are drawn, which makes eleven.
    EXPECT_EQ(plan.LoadMapData[0], 101);
    for (size_t i = 1; i < 11; ++i) {
      EXPECT_TRUE(std::ranges::count(drawable, plan.LoadMapData[i])) << plan.LoadMapData[i];
      seen.insert(plan.LoadMapData[i]);
    }
    ASSERT_EQ(plan.EndLessMapInfos.size(), 1u);
    for (int i = 0; i < 20; ++i) {
      int64_t next = drawEndlessModule(plan.EndLessMapInfos, random);
      // The pool used after the opening modules is narrower: it gives just the first five ids of
      // the range.
      EXPECT_TRUE(next >= 10000001 && next <= 10000005) << next;
    }
  }
  EXPECT_EQ(seen.size(), drawable.size());  // every listed id can come
}

TEST(StagePlan, GroupsTakeTheRollsUpToTheirCumulativeWeight) {
  std::vector<ModuleGroup> groups = {{.weight = 30, .ids = {11}}, {.weight = 50, .ids = {21, 22}}};
  // Weights add up: the first group takes rolls 1 to 30 and the second 31 to 30 + 50 = 80. Rolls
  // 81 to 100 belong to no group and give a null pointer. A found group is returned as a pointer
  // into the list passed in, so that list must outlive it.
  for (int64_t roll : {1, 30}) EXPECT_EQ(groupForRoll(groups, roll), &groups[0]) << roll;
  for (int64_t roll : {31, 80}) EXPECT_EQ(groupForRoll(groups, roll), &groups[1]) << roll;
  for (int64_t roll : {81, 100}) EXPECT_EQ(groupForRoll(groups, roll), nullptr) << roll;

  // A draw past every group adds nothing to a stage run; the endless run then lays module 1.
  std::vector<ModuleGroup> unreachable = {{.weight = 0, .ids = {5}}};
  std::vector<ModuleGroup> emptyGroup = {{.weight = 100, .ids = {}}};
  eng::Random random(3);
  EXPECT_EQ(drawModule(unreachable, random), std::nullopt);
  EXPECT_EQ(drawEndlessModule(unreachable, random), 1);
  EXPECT_EQ(drawEndlessModule(emptyGroup, random), 1);
}

TEST(EndlessBosses, TheSeventhAndLaterBossesAreTheEndlessOne) {
  eng::Random random(1);
  StagePlan plan = readStagePlan(guanka(), 100001, 2, random);
  ASSERT_TRUE(plan.EndLessBossInfos);
  const EndlessBosses& bosses = *plan.EndLessBossInfos;
  // Bosses are counted from 1, and each of the first six has its own index.
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(parseBoss(endlessBoss(bosses, n).boss)->bossIndex(), n);
  // From 7 on the number no longer matters: all get the same record, with 80 hp and attack level
  // -3.
  for (int n : {7, 8, 30}) {
    const BossRecord& boss = endlessBoss(bosses, n);
    EXPECT_EQ(parseBoss(boss.boss), (BossDef{.id = 1, .hp = 80}));
    EXPECT_EQ(boss.bossAtkLv, -3);
  }
}

TEST(BossTexts, ReadTwoNumbersBeforeAnyBarAndTheFirstTwoArenaIds) {
  // Everything from the bar on is dropped, so 3 and 9 do not show up in the result.
  EXPECT_EQ(parseBoss("100003-200|3-9"), (BossDef{.id = 100003, .hp = 200}));
  // Two ids can stand for the same boss, so code that chooses by boss must compare bossIndex, not
  // id.
  EXPECT_EQ(parseBoss("1-260")->bossIndex(), parseBoss("100001-80")->bossIndex());
  // Without a second number, or with a first part that is no number, there is no boss at all
  // rather than one with made-up values.
  EXPECT_EQ(parseBoss("7"), std::nullopt);
  EXPECT_EQ(parseBoss("x-80"), std::nullopt);
  // A missing text gives 100 for both arena and loop, and a single id serves as both. With more
  // than two ids, the third and later ones are ignored.
  EXPECT_EQ(parseBossMap(std::nullopt), (BossArena{100, 100}));
  EXPECT_EQ(parseBossMap("101"), (BossArena{101, 101}));
  EXPECT_EQ(parseBossMap("10000001-10000010-3-2-4"), (BossArena{10000001, 10000010}));
}

}  // namespace
}  // namespace game
