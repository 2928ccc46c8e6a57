/*
 * Follows task progress from event to reward. addTaskRecord takes a kind, a sub-kind, a value and
 * an amount and adds the amount to matching entries among the daily set, the achievements and the
 * main line. Daily tasks are claimed by id, while the main line has one current task, paid either
 * by callCompleteTask or by the hub's getMainTaskReward, which then move the chain on. Coins, pets
 * and the fixture's recorded feedback show what was paid and how often.
 */
#include "progress/task_events.h"
#include "progress_fixture.h"

namespace game::test {
namespace {

// The counting helpers dereference the lookup without a check, so use them only for ids known to
// have an entry; for a row outside the daily set, such as 107, test the lookup itself.
class Tasks : public ProgressTest {
 protected:
  int64_t daily(int64_t id) { return tasks().getCommonTaskInfoByData(taskRow(id))->Num; }
  int64_t achievement(int64_t id) { return tasks().getAchieveTaskInfoByData(taskRow(id))->Num; }
  int64_t mainLine(int64_t id) { return tasks().getMainTaskInfoByData(taskRow(id))->Num; }
  const TaskRow& taskRow(int64_t id) { return *game().data().getData<TaskRow>(id); }
  // A won stage as the main line sees it: its coded event, then the check.
  void winStage(int64_t stage) {
    // The main line knows a stage by its number plus 100100, so stage 1 is sent as 100101.
    tasks().addTaskRecord(3, 7, stage + 100100, 1);
    tasks().callCompleteTask();
  }
};

TEST_F(Tasks, TheDailySetIsTheFirstSixDailyRowsAndKeepsItsDay) {
  auto rows = tasks().getCommonTaskInfo();
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows.front()->task_id, 101);
  EXPECT_EQ(rows.back()->task_id, 106);
  EXPECT_FALSE(tasks().getCommonTaskInfoByData(taskRow(107)));
  tasks().addTaskRecord(3, 7, 0, 1);
  restart();
  EXPECT_EQ(daily(101), 1) << "the same day keeps the progress";
  // Exactly 24 hours on, so the date text changes; the set is renewed when the game starts and
  // sees another day.
  setWallMs(kStartMs + 86'400'000);
  restart();
  EXPECT_EQ(daily(101), 0) << "a new day renews the set";
  EXPECT_EQ(tasks().data().CommonTaskRecordDay.text, "03/06/24");
}

// How the value is matched depends on the event: task 105 wants exactly value 1 and ignores 4,
// while achievement 205 takes its value as a minimum, so 5 passes and 2 does not.
TEST_F(Tasks, EventsCountByConditionValue) {
  tasks().addTaskRecord(4, 2, 1, 1200);
  tasks().addTaskRecord(4, 2, 4, 50);  // big coins: another value
  EXPECT_EQ(daily(105), 1200);
  tasks().addTaskRecord(3, 13, 2, 4);  // slot 2 is below the threshold 3
  tasks().addTaskRecord(3, 13, 5, 4);
  EXPECT_EQ(achievement(205), 4);
  tasks().addTaskRecord(5, 0, 0, 9);   // no such kind
  tasks().addTaskRecord(3, 99, 0, 9);  // no such sub-kind
  EXPECT_EQ(achievement(205), 4);
}

// Rows 201 and 202 count the same coins and differ only in target, 1000 and 5000, so a lookup by
// condition alone could return the wrong one.
TEST_F(Tasks, EachRowFindsItsOwnEntryByValueAndTarget) {
  tasks().addTaskRecord(4, 2, 1, 1200);
  auto small = tasks().getAchieveTaskInfoByData(taskRow(201));
  auto large = tasks().getAchieveTaskInfoByData(taskRow(202));
  ASSERT_TRUE(small && large);
  EXPECT_EQ(small->id, 201);
  EXPECT_EQ(large->id, 202);
  EXPECT_EQ(large->MNum, 5000);
  // Counting the finished achievements also announces the new ones; the count stays 1 on the
  // second call, but the toast does not return.
  EXPECT_EQ(tasks().getAchieveDoneNum(), 1) << "only the 1000 one is complete";
  EXPECT_TRUE(feedback_.toasted("恭喜您！成功累计收集1000金币"));
  feedback_.clear();
  EXPECT_EQ(tasks().getAchieveDoneNum(), 1);
  EXPECT_TRUE(feedback_.toasts.empty()) << "announced once";
}

TEST_F(Tasks, AHeroLevelCountsOnceInEntriesOfValueZeroAndOne) {
  ASSERT_TRUE(team().upLv(1));  // hero 1 at level 2, above the carried 1
  // Reports only heroes above the carried level, then raises that level to 2, which is why the
  // same call a few lines down adds nothing.
  sendHeroLevelUp(tasks(), team());
  EXPECT_EQ(achievement(203), 1);
  EXPECT_EQ(achievement(204), 1);
  EXPECT_EQ(tasks().getMainTaskRoleLV(), 2);
  sendHeroLevelUp(tasks(), team());
  EXPECT_EQ(achievement(203), 1) << "no hero above the carried level now";
  sendHeroSuperLevelUp(tasks());
  EXPECT_EQ(achievement(203), 31) << "thirty levels, once";
  EXPECT_EQ(tasks().getMainTaskRoleLV(), kSuperLevelCount);
}

TEST_F(Tasks, ClaimsMarkOnceAndADailyClaimCounts) {
  // Two events against a single claim: extra progress does not earn a second one. The claimed mark
  // also has to survive the restart.
  tasks().addTaskRecord(3, 7, 0, 2);
  EXPECT_EQ(tasks().getCommonTaskReward(101)->task_id, 101);
  EXPECT_EQ(tasks().getCommonTaskReward(101), nullptr);
  EXPECT_EQ(tasks().getCommonTaskReward(999), nullptr);
  EXPECT_EQ(tasks().getCommonTaskReward(107), nullptr) << "not in today's set";
  restart();
  EXPECT_TRUE(tasks().getCommonTaskInfoByData(taskRow(101))->isDone);
}

// The start is 1000 coins, and tasks 1 and 2 pay 100 each. A task gives one completion however
// many items it pays; the item number is in its count.
TEST_F(Tasks, ACompleteMainTaskIsClaimedUnderItsOwnIdAndPaysEveryItemOnce) {
  winStage(1);
  ASSERT_EQ(feedback_.completions.size(), 1u);
  EXPECT_EQ(feedback_.completions[0].taskId, 1);
  EXPECT_EQ(tasks().getMainTaskCount(), 2);
  EXPECT_EQ(player().getCoins(), 1100);

  // Task 2 pays three items: coins, a fight prop, a pet.
  winStage(2);
  ASSERT_EQ(feedback_.completions.size(), 2u);
  EXPECT_EQ(feedback_.completions[1].count, 3);
  EXPECT_EQ(player().getCoins(), 1200);
  EXPECT_EQ(player().getFightToolInfos()[0], 1) << "3002 fills slot 1";
  EXPECT_EQ(pets().getPetsInfo()[1].Num, 1);
  EXPECT_TRUE(feedback_.toasted("恭喜获得金币加成"));
  EXPECT_TRUE(feedback_.toasted("恭喜获得宠物吞天"));
  EXPECT_EQ(tasks().getMainTaskCount(), 3);
  // Nothing more happens at the next check.
  tasks().callCompleteTask();
  EXPECT_EQ(feedback_.completions.size(), 2u);
  EXPECT_EQ(player().getCoins(), 1200);
}

// Positions keep growing while the list stays at four rows, so the row is (position - 1) % 4 + 1:
// position 5 gives task 1 and position 8 gives task 4.
TEST_F(Tasks, TheChainWrapsWithoutGrowing) {
  for (int i = 0; i < 5; ++i) tasks().ClearMainTaskRecord();
  EXPECT_EQ(tasks().data().MainTaskInfo, (std::vector<int64_t>{1, 2, 3, 4}));
  tasks().setMainTaskCount(5);
  EXPECT_EQ(tasks().currentMainTask()->task_id, 1);
  tasks().setMainTaskCount(8);
  EXPECT_EQ(tasks().getMainTaskData()->name, "摘星");
}

// (101 - 1) % 4 + 1 is 1. A claim that took the position for a task id would mark the finished
// daily task instead.
TEST_F(Tasks, AChainPositionEqualToADailyIdClaimsOnlyTheMainTask) {
  // Position 101 is main-line task 1 again; 101 is also a daily task's id.
  tasks().setMainTaskCount(101);
  tasks().addTaskRecord(3, 7, 0, 2);  // the daily task 101 is complete, not claimed
  winStage(1);
  ASSERT_EQ(feedback_.completions.size(), 1u);
  EXPECT_EQ(feedback_.completions[0].taskId, 1);
  EXPECT_FALSE(tasks().getCommonTaskInfoByData(taskRow(101))->isDone);
  EXPECT_EQ(player().getCoins(), 1100) << "paid once";
  EXPECT_EQ(tasks().getMainTaskCount(), 102);
}

// Hero level and stars are carried outside the list, so a rebuild can refill tasks 3 and 4. The
// achievements must stay out of the replay, or progress they counted when it happened would be
// added twice.
TEST_F(Tasks, TheRebuildReplaysTheCarriedCountersIntoTheMainLineOnly) {
  tasks().setMainTaskRoleLV(3);
  tasks().setMainTaskStar(4);
  tasks().ClearMainTaskRecord();
  EXPECT_EQ(mainLine(3), 3);
  EXPECT_EQ(mainLine(4), 4);
  EXPECT_EQ(achievement(203), 0);
  EXPECT_EQ(achievement(207), 0);
}

TEST_F(Tasks, StarsAreCarriedAndCounted) {
  sendStageStars(tasks(), 3);
  EXPECT_EQ(tasks().getMainTaskStar(), 3);
  EXPECT_EQ(achievement(207), 3);
}

TEST_F(Tasks, TheHubDialogClaimMovesTheChainOn) {
  EXPECT_FALSE(tasks().getMainTaskReward());
  // Recorded without callCompleteTask, so the task is complete but unpaid and the hub's claim does
  // the paying.
  tasks().addTaskRecord(3, 7, 100101, 1);
  ASSERT_TRUE(tasks().getMainTaskReward());
  EXPECT_EQ(tasks().getMainTaskCount(), 2);
  EXPECT_EQ(player().getCoins(), 1100);
  EXPECT_EQ(feedback_.dialogs.size(), 1u);
  auto view = tasks().getMainTaskData();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->taskId, 2);
  EXPECT_EQ(view->Num, 0);
  EXPECT_EQ(view->MNum, 1);
  EXPECT_EQ(view->count, 3);
}

TEST_F(Tasks, ADailyClaimThatCompletesTheMainTaskOpensThePopUp) {
  // A condition reads kind, sub-kind, value, target. Claiming the daily task raises event 3-14,
  // which completes main task 1.
  writeTable("task.data", R"([
    {"task_id": 1, "task_type": 1, "task_condition": "3-14-0-1", "task_name": "领奖", "task_ptype": "99-1-100"},
    {"task_id": 101, "task_type": 2, "task_condition": "3-7-0-1", "task_dsp": "通关", "task_ptype": "99-1-200"}
  ])");
  tasks().addTaskRecord(3, 7, 0, 1);
  ASSERT_NE(tasks().getCommonTaskReward(101), nullptr);
  EXPECT_EQ(feedback_.completions.size(), 1u);
  // 1000 + 100 from the main task. The claim hands back the daily row without crediting its own
  // 200.
  EXPECT_EQ(player().getCoins(), 1100) << "the main task once";
}

TEST(SortTaskInfo, OrdersClaimedOpenByRatioThenOverFull) {
  auto item = [](const char* dsp, int64_t num, int64_t mNum, bool done = false) {
    return TaskListItem{.dsp = dsp, .num = num, .mNum = mNum, .isDone = done};
  };
  auto names = [](const std::vector<TaskListItem>& items) {
    std::string s;
    for (const auto& i : items) s += i.dsp;
    return s;
  };
  // Ratios 0.5, 0.2, 0.5 and 0.1 sort upwards, and of the equal a and c the later one comes first.
  EXPECT_EQ(names(TaskLogic::sortTaskInfo({item("a", 5, 10), item("b", 2, 10), item("c", 5, 10), item("d", 1, 10)})),
            "dbca");
  // Claimed p and q lead, p first despite its higher ratio. An entry of 0 out of 0 must not upset
  // the order: it lands behind the half-done o and before the over-full x.
  EXPECT_EQ(names(TaskLogic::sortTaskInfo(
                {item("x", 11, 10), item("p", 9, 10, true), item("o", 1, 2), item("q", 0, 1, true), item("z", 0, 0)})),
            "pqozx");
}

}  // namespace
}  // namespace game::test
