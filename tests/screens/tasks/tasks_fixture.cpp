#include "tasks_fixture.h"

#include <unistd.h>

#include <fstream>

#include "progress/player_info_logic.h"
#include "progress/task_logic.h"
#include "screens/hub/main_task_dialog.h"
#include "screens/tasks/complete_task_child_layer.h"
#include "screens/tasks/main_task_child_layer.h"
#include "screens/tasks/task_layer.h"

namespace game::tasks_test {
namespace {

void writePicture(const std::filesystem::path& res, const std::string& name, int w, int h) {
  eng::Image image{.width = w, .height = h, .rgba = std::vector<uint8_t>(size_t(w) * h * 4, 200)};
  std::filesystem::path path = name.starts_with("pic/") ? res / name : res / "pic" / name;
  std::filesystem::create_directories(path.parent_path());
  image.savePng(path);
}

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

std::filesystem::path makeResources() {
  auto root = std::filesystem::temp_directory_path() / ("runner-tasks-res-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  auto res = root / "res";
  std::filesystem::create_directories(res / "fileData");
  for (const auto& table :
       std::filesystem::directory_iterator(std::filesystem::path(RUNNER_SOURCE_DIR) / "assets/tables"))
    std::filesystem::copy_file(table.path(), res / "fileData" / table.path().filename());
  std::ofstream(res / "fileData" / "task.data", std::ios::trunc) << kTaskTable;
  // What the tests tap needs a size.
  writePicture(res, "pic/Ui/Public/Btn/Public_Btn_011a.png", 232, 98);
  writePicture(res, "pic/Ui/Public/Btn/Public_Btn_012a.png", 84, 100);
  writePicture(res, "Ui/Public/Btn/Public_Btn_014a.png", 200, 70);
  writePicture(res, "pic/Ui/Public/Dialog/Public_Dialog_023.png", 712, 400);
  return root;
}

const std::filesystem::path& resources() {
  static const struct Folder {
    std::filesystem::path path = makeResources();
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  } folder;
  return folder.path;
}

}  // namespace

void TasksTest::startAtHub() {
  ::test::DriverOptions o;
  o.resourceRoot = resources();
  o.game = [this](eng::App& engine) {
    // Most pictures and every sound are not drawn for these tests: a missing one is logged and
    // shows empty, as in the game.
    driverSink_ = eng::setLogSink({});
    eng::setLogSink(
        {.message = [this](eng::LogLevel level, std::string_view text) { driverSink_.message(level, text); },
         .missingFile = [](std::string_view) {}});
    auto a = std::make_unique<MyApp>(engine);
    app_ = a.get();
    a->screens().add<TaskLayer>("TaskLayer");
    a->setMainTaskCompleteView(showMainTaskComplete);
    setMainTaskDialogFactory(makeMainTaskDialog);
    for (const char* name : {"MainLayer", "RechargeLayer", "RolesUpLvLayer", "CopyMapLayer", "StartCopyLayer"}) {
      a->screens().add(name, [this, name](const ScreenArg& arg) {
        auto s = eng::Node::create<Destination>(name, arg, journal);
        s->setContentSize({1280, 720});
        return s;
      });
    }
    return a;
  };
  driver_ = std::make_unique<::test::Driver>(std::move(o));
  app().progress().player().setNewGuidStep(-1);
  app().gotoLayer("MainLayer");
  d().step(2);
  ASSERT_EQ(running(), "MainLayer");
}

void TasksTest::TearDown() {
  if (driver_) eng::setLogSink(driverSink_);
  driver_.reset();
}

std::string TasksTest::running() {
  auto screen = app().getRunningLayer();
  if (auto* s = dynamic_cast<Destination*>(screen.get())) return s->name;
  return dynamic_cast<TaskLayer*>(screen.get()) ? "TaskLayer" : "";
}

void TasksTest::openMainTaskDialog() {
  auto view = app().progress().tasks().getMainTaskData();
  ASSERT_TRUE(view);
  app().addDialogLayer(mainTaskDialogFactory()(*view), 0);
  // The pop-in takes 1.1 s.
  d().stepSeconds(1.2);
}

std::vector<eng::Node*> TasksTest::sceneChildrenAt(int z) {
  std::vector<eng::Node*> out;
  if (auto* scene = app().getRunningScene())
    for (auto& c : scene->children())
      if (c->localZOrder() == z) out.push_back(c.get());
  return out;
}

bool TasksTest::stepUntil(const std::function<bool()>& done, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    if (done()) return true;
    d().step();
  }
  return done();
}

}  // namespace game::tasks_test
