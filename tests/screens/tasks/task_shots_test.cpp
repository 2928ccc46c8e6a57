// Pictures of the main-task dialogs, the completion pop-up and the task screen on the built
// resources. Runs only when TASK_SHOTS names a folder (and the build made the resources), for a
// developer to look at.

#include <gtest/gtest.h>

#include "progress/player_info_logic.h"
#include "progress/task_logic.h"
#include "screens/hub/public_main_sprite.h"
#include "screens/support/screen_fixture.h"
#include "screens/tasks/complete_task_child_layer.h"
#include "screens/tasks/main_task_child_layer.h"
#include "screens/tasks/main_task_child_layer2.h"
#include "screens/tasks/task_layer.h"
#include "shell/my_app.h"

namespace game {
namespace {

class TaskShots : public screens_test::ScreenTest {
 protected:
  void SetUp() override {
    const auto shots = screens_test::shotsSetup("TASK_SHOTS");
    if (!shots) GTEST_SKIP() << "TASK_SHOTS and built resources needed";
    out_ = shots->out.string();
    startGame({.resources = shots->resources,
               .screens =
                   [](MyApp& a) {
                     a.screens().add<TaskLayer>("TaskLayer");
                     a.setMainTaskCompleteView(showMainTaskComplete);
                     a.setTopBarFactory(makeTopBar);
                   },
               .standIns = {"MainLayer"},
               .quiet = [](std::string_view) { return true; }});
    app().progress().player().setNewGuidStep(-1);
    app().gotoLayer("MainLayer");
    d().step(2);
  }
  void shoot(const std::string& name) {
    d().stepSeconds(1.5);
    d().savePng(out_ + "/" + name + ".png");
  }
  void closeDialogs() {
    for (int z : {0, 100})
      for (eng::Node* n : sceneChildrenAt(z)) n->removeFromParent();
    d().step(2);
  }
  std::string out_;
};

TEST_F(TaskShots, MainTaskDialogs) {
  TaskLogic& tasks = app().progress().tasks();
  auto view = tasks.getMainTaskData();
  ASSERT_TRUE(view);
  app().addDialogLayer(makeMainTaskDialog(*view), 0);
  shoot("main_task");
  closeDialogs();

  // Further on the chain, with more rewards.
  tasks.setMainTaskCount(4);
  tasks.ClearMainTaskRecord();
  auto next = tasks.getMainTaskData();
  ASSERT_TRUE(next);
  auto dialog = eng::Node::create<MainTaskChildLayer2>();
  dialog->initUI(*next);
  app().addDialogLayer(dialog, 0);
  shoot("next_task");
  closeDialogs();

  showMainTaskComplete(MainTaskCompletion{
      .taskId = next->taskId, .name = next->name, .ptype = next->ptype, .items = next->items, .count = next->count});
  shoot("complete_task");
}

TEST_F(TaskShots, TaskScreen) {
  // Coins spent finish a task on each tab, so that both badges show.
  app().progress().tasks().addTaskRecord(3, 10, 0, 60000);
  app().gotoLayer("TaskLayer", {}, ChangeEffect{.efInd = 1, .bgInd = 3});
  shoot("task_daily");
  screen<TaskLayer>()->clickCjTask();
  shoot("task_achievements");
}

}  // namespace
}  // namespace game
