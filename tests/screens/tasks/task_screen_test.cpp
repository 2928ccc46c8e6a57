// The task screen: its two tabs, the order and look of the rows, the badges and the claims.

#include <gtest/gtest.h>

#include "progress/player_info_logic.h"
#include "progress/task_logic.h"
#include "screens/tasks/complete_task_child_layer.h"
#include "screens/tasks/task_layer.h"
#include "tasks_fixture.h"

namespace game::tasks_test {
namespace {

class TaskScreenTest : public TasksTest {
 protected:
  TaskLayer* screen() { return dynamic_cast<TaskLayer*>(app().getRunningLayer().get()); }
  void openScreen() {
    app().gotoLayer("TaskLayer", {}, ChangeEffect{.efInd = 1, .bgInd = 3});
    d().step(2);
    ASSERT_TRUE(screen());
  }
  // The row showing a description, on the list shown.
  TaskListRow* row(std::string_view dsp) {
    auto* list = screen()->ListLayer.get();
    for (int i = 1; list && i <= list->itemCount(); ++i) {
      auto* r = dynamic_cast<TaskListRow*>(list->item(i));
      if (r && r->TaskInfo->text() == dsp) return r;
    }
    return nullptr;
  }
};

TEST_F(TaskScreenTest, ListsFinishedTasksFirstAndClaimedOnesLast) {
  startAtHub();
  TaskLogic& tasks = app().progress().tasks();
  tasks.addTaskRecord(1, 0, 0, 45);  // 击败30只怪物: past its target
  tasks.addTaskRecord(3, 11, 0, 3);  // 完成3次冒险: exactly at it
  tasks.addTaskRecord(4, 1, 0, 50);  // 收集100金币: half way
  tasks.addTaskRecord(3, 9, 0, 1);   // 完成2次无尽: half way too
  openScreen();
  EXPECT_EQ(screen()->SelectInd, TaskLayer::Tab::Daily);

  std::vector<std::string> order;
  for (const auto& item : screen()->listedItems(TaskLayer::Tab::Daily)) order.push_back(item.dsp);
  ASSERT_EQ(order.size(), 6u);
  EXPECT_EQ(order[0], "击败30只怪物");
  // The target of 0 counts as done: a full bar beside the one exactly at its target.
  EXPECT_TRUE((order[1] == "完成3次冒险" && order[2] == "使用道具") ||
              (order[1] == "使用道具" && order[2] == "完成3次冒险"));
  EXPECT_EQ(order[5], "复活1次");

  TaskListRow* over = row("击败30只怪物");
  ASSERT_TRUE(over);
  EXPECT_EQ(over->PrsNum->text(), "30/30");
  EXPECT_EQ(over->RewardNum->text(), "X5");
  EXPECT_TRUE(over->GetBtn->isVisible());
  EXPECT_FALSE(over->TaskDsp->isVisible());
  TaskListRow* zero = row("使用道具");
  ASSERT_TRUE(zero);
  EXPECT_EQ(zero->PrsNum->text(), "0/0");
  EXPECT_EQ(zero->PrsBd->fgVl, 1);
  TaskListRow* open = row("复活1次");
  ASSERT_TRUE(open);
  EXPECT_EQ(open->PrsNum->text(), "0/1");
  EXPECT_FALSE(open->GetBtn->isVisible());
  EXPECT_TRUE(open->TaskDsp->isVisible());

  // Three finished, unclaimed daily tasks.
  EXPECT_TRUE(screen()->layout->ComNewFlog->isVisible());
  EXPECT_EQ(screen()->layout->ComNewNum->text(), "3");
  EXPECT_FALSE(screen()->layout->CjNewFlog->isVisible());
}

TEST_F(TaskScreenTest, AClaimPaysOnceAndMovesTheTaskToTheBottom) {
  startAtHub();
  TaskLogic& tasks = app().progress().tasks();
  PlayerInfoLogic& player = app().progress().player();
  tasks.addTaskRecord(1, 0, 0, 30);
  openScreen();
  d().stepSeconds(2);  // the rows' entry animation
  TaskListRow* r = row("击败30只怪物");
  ASSERT_TRUE(r);
  const int64_t diamonds = player.getDiamonds();
  d().tap(d().designCenter(*r->GetBtn.get()));
  EXPECT_EQ(player.getDiamonds(), diamonds + 5);
  auto items = screen()->listedItems(TaskLayer::Tab::Daily);
  EXPECT_EQ(items.back().dsp, "击败30只怪物");
  EXPECT_TRUE(items.back().isDone);
  ASSERT_TRUE(row("击败30只怪物"));
  EXPECT_FALSE(row("击败30只怪物")->GetBtn->isVisible());
  // Only 使用道具 (target 0) is left finished.
  EXPECT_EQ(screen()->layout->ComNewNum->text(), "1");

  // The claimed row cannot pay again.
  EXPECT_EQ(tasks.getCommonTaskReward(2), nullptr);
  screen()->getReward(2);
  EXPECT_EQ(player.getDiamonds(), diamonds + 5);
}

TEST_F(TaskScreenTest, ADailyClaimThatCompletesTheMainTaskLeavesThePopUpUnderTheRewards) {
  startAtHub();
  TaskLogic& tasks = app().progress().tasks();
  tasks.setMainTaskCount(3);  // "每日之星": claim one daily task
  tasks.ClearMainTaskRecord();
  openScreen();
  const int64_t coins = app().progress().player().getCoins();
  screen()->getReward(3);  // 使用道具, finished at once with its target of 0
  auto* popup = dialog<CompleteTaskChildLayer>();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->localZOrder(), 0);
  EXPECT_FALSE(sceneChildrenAt(100).empty());
  EXPECT_EQ(app().progress().player().getCoins(), coins + 10 + 50);
  EXPECT_EQ(tasks.getMainTaskCount(), 4);
}

TEST_F(TaskScreenTest, TabsSwitchOnceAndBackReturnsToTheHub) {
  startAtHub();
  openScreen();
  d().stepSeconds(1);
  auto* daily = screen()->ListLayer.get();
  ASSERT_TRUE(daily);
  d().press(d().designCenter(*screen()->layout->CommonTaskBtn.get()));
  d().release(d().designCenter(*screen()->layout->CommonTaskBtn.get()));
  EXPECT_EQ(screen()->ListLayer.get(), daily);  // the tab shown is not rebuilt

  d().press(d().designCenter(*screen()->layout->CjTaskBtn.get()));
  EXPECT_EQ(screen()->SelectInd, TaskLayer::Tab::Achievements);
  ASSERT_TRUE(screen()->ListLayer.get());
  EXPECT_EQ(screen()->ListLayer->itemCount(), 2);
  d().release(d().designCenter(*screen()->layout->CjTaskBtn.get()));
  d().step(2);

  d().pressKey(eng::Key::Back);
  d().step(2);
  EXPECT_EQ(running(), "MainLayer");
}

}  // namespace
}  // namespace game::tasks_test
