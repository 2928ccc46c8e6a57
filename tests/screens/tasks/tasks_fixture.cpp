/*
 * Builds the game the task tests run in and gives them their ways into it. The table and the
 * button pictures are written into the resource folder first, and startAtHub then starts the game
 * on that folder, hooks up the real task views and waits for the hub. The other two methods work
 * on the running game, so startAtHub has to come before them.
 */
#include "tasks_fixture.h"

#include <fstream>

#include "progress/player_info_logic.h"
#include "progress/task_logic.h"
#include "screens/hub/main_task_dialog.h"
#include "screens/tasks/complete_task_child_layer.h"
#include "screens/tasks/main_task_child_layer.h"
#include "screens/tasks/task_layer.h"

namespace game::tasks_test {
namespace {

using screens_test::writePicture;

// Main-line rows numbered 11 up, so that a chain position never names the main task itself but
// does name a daily task (1 to 6).
constexpr const char* kTaskTable = R"([
{"task_id":1,"task_type":2,"task_condition":"3-11-0-3","task_dsp":"完成3次冒险","task_ptype":"99-1-300"},
{"task_id":2,"task_type":2,"task_condition":"1-0-0-30","task_dsp":"击败30只怪物","task_ptype":"99-2-5"},
{"task_id":3,"task_type":2,"task_condition":"3-13-0-0","task_dsp":"使用道具","task_ptype":"99-1-10"},
{"task_id":4,"task_type":2,"task_condition":"3-9-0-2","task_dsp":"完成2次无尽","task_ptype":"99-1-20"},
{"task_id":5,"task_type":2,"task_condition":"4-1-0-100","task_dsp":"收集100金币","task_ptype":"99-1-30"},
{"task_id":6,"task_type":2,"task_condition":"3-3-0-1","task_dsp":"复活1次","task_ptype":"99-1-40"},
{"task_id":11,"task_type":1,"task_name":"初探天宫","task_condition":"3-7-100101-1","task_dsp":"通关-第1关",
 "task_tips":"跟着提示跳跃和攻击。","task_ptype":"99-1-100|99-4-5|99-5-2"},
{"task_id":12,"task_type":1,"task_name":"云中漫步","task_condition":"3-7-100102-1","task_dsp":"通关-第2关","task_ptype":"99-2-10"},
{"task_id":13,"task_type":1,"task_name":"每日之星","task_condition":"3-14-0-1","task_dsp":"领取-1次-每日任务","task_ptype":"99-1-50"},
{"task_id":2001,"task_type":3,"task_condition":"3-7-100105-1","task_dsp":"通关第一章","task_ptype":"99-2-20"},
{"task_id":2002,"task_type":3,"task_condition":"4-4-0-10","task_dsp":"获得10颗星","task_ptype":"99-1-500"}
])";

void addTables(const std::filesystem::path& res) {
  // Truncating replaces the whole task table, so the tests' expected numbers come from the rows
  // above: task 2 has the condition 1-0-0-30 and the reward 99-2-5, which the screen shows as
  // 30/30 and X5.
  std::ofstream(res / "fileData" / "task.data", std::ios::trunc) << kTaskTable;
  // What the tests tap needs a size.
  writePicture(res, "pic/Ui/Public/Btn/Public_Btn_011a.png", 232, 98);
  writePicture(res, "pic/Ui/Public/Btn/Public_Btn_012a.png", 84, 100);
  writePicture(res, "Ui/Public/Btn/Public_Btn_014a.png", 200, 70);
  writePicture(res, "pic/Ui/Public/Dialog/Public_Dialog_023.png", 712, 400);
}

}  // namespace

void TasksTest::startAtHub() {
  startGame({.resources = screens_test::resourcesFor("tasks", addTables),
             .screens =
                 [](MyApp& a) {
                   a.screens().add<TaskLayer>("TaskLayer");
                   a.setMainTaskCompleteView(showMainTaskComplete);
                   // This factory is set through a free function, not on the app;
                   // openMainTaskDialog fetches it again to build its dialog.
                   setMainTaskDialogFactory(makeMainTaskDialog);
                 },
             .standIns = {"MainLayer", "RechargeLayer", "RolesUpLvLayer", "CopyMapLayer", "StartCopyLayer"}});
  // Step -1 means no tutorial step is pending; it is set before the hub is entered.
  app().progress().player().setNewGuidStep(-1);
  app().gotoLayer("MainLayer");
  d().step(2);
  ASSERT_EQ(running(), "MainLayer");
}

std::string TasksTest::running() {
  auto screen = app().getRunningLayer();
  if (auto* s = dynamic_cast<Destination*>(screen.get())) return s->name;
  return dynamic_cast<TaskLayer*>(screen.get()) ? "TaskLayer" : "";
}

void TasksTest::openMainTaskDialog() {
  auto view = app().progress().tasks().getMainTaskData();
  // Without a main task this leaves the method before the view is dereferenced.
  ASSERT_TRUE(view);
  app().addDialogLayer(mainTaskDialogFactory()(*view), 0);
  // The pop-in takes 1.1 s.
  d().stepSeconds(1.2);
}

}  // namespace game::tasks_test
