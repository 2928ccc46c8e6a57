#pragma once
// The task dialogs and the task screen run in the real application through the driver, on the
// shipped tables with a task table of our own and placeholder pictures. The screens they lead to
// are stood in for by screens that remember how they were opened.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/my_app.h"
#include "support/driver.h"

namespace game::tasks_test {

// A screen of another floor: its name, its argument and the page calls it got.
class Destination : public Screen {
 public:
  Destination(std::string name, ScreenArg arg, std::vector<std::string>& journal)
      : name(std::move(name)), arg(std::move(arg)), journal_(journal) {}
  void clickTools() override { journal_.push_back(name + ":tools"); }

  const std::string name;
  const ScreenArg arg;

 private:
  std::vector<std::string>& journal_;
};

class TasksTest : public ::testing::Test {
 protected:
  // Starts the game on the hub stand-in.
  void startAtHub();
  void TearDown() override;

  MyApp& app() { return *app_; }
  ::test::Driver& d() { return *driver_; }
  // The running screen's name ("TaskLayer" for ours).
  std::string running();
  std::vector<eng::Node*> sceneChildrenAt(int z);
  // Opens the main-task dialog over the hub, as the hub's button does.
  void openMainTaskDialog();
  // The first dialog over the scene of that class, if any.
  template <class T>
  T* dialog() {
    if (auto* scene = app().getRunningScene())
      for (auto& c : scene->children())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  int dialogCount() {
    int n = 0;
    if (auto* scene = app().getRunningScene())
      for (auto& c : scene->children()) n += dynamic_cast<T*>(c.get()) != nullptr;
    return n;
  }
  bool stepUntil(const std::function<bool()>& done, double seconds = 10);

  std::vector<std::string> journal;
  std::vector<std::string> toasts;
  MyApp* app_ = nullptr;
  std::unique_ptr<::test::Driver> driver_;

 private:
  eng::LogSink driverSink_;
};

}  // namespace game::tasks_test
