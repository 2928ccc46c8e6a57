#pragma once
// Screens run in the real application through the driver, on the shipped tables and on
// placeholder pictures for what the tests tap. The screens a screen leads to are stood in for by
// screens that remember how they were opened.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/my_app.h"
#include "support/driver.h"

namespace game::screens_test {

// A plain picture of one grey, at `name` under res/pic (a name may start with "pic/").
void writePicture(const std::filesystem::path& res, const std::string& name, int w, int h);

// The resource folder `name` of this test program: the shipped tables, then what `fill` adds to
// the res folder it is given. Made once, removed when the program ends.
const std::filesystem::path& resourcesFor(const std::string& name,
                                          const std::function<void(const std::filesystem::path& res)>& fill = {});

// Where a picture-taking test for a developer writes, and the built resources it draws on.
struct ShotsSetup {
  std::filesystem::path out;
  std::filesystem::path resources;
};

// The folder the environment variable `variable` names (made if missing) and $RUNNER_ROOT when it
// holds an asset build; nothing when either is missing, and the test is then skipped.
std::optional<ShotsSetup> shotsSetup(const char* variable);

// A screen of another floor: its name, its argument and the page calls it got.
class StandIn : public Screen {
 public:
  StandIn(std::string name, ScreenArg arg, std::vector<std::string>& journal)
      : name(std::move(name)), arg(std::move(arg)), journal_(journal) {}
  void clickCoin() override { journal_.push_back(name + ":coin"); }
  void clickPower() override { journal_.push_back(name + ":power"); }
  void clickTools() override { journal_.push_back(name + ":tools"); }

  const std::string name;
  const ScreenArg arg;

 private:
  std::vector<std::string>& journal_;
};

struct GameSetup {
  std::filesystem::path resources;
  // Registers the screens under test (and any hooks) on the new app.
  std::function<void(MyApp&)> screens;
  // Names served by stand-ins.
  std::vector<std::string> standIns;
  // A save folder kept across games of one test; absent: a fresh one per game.
  std::optional<std::filesystem::path> saveDir;
  // Log lines that these tests expect and ignore (missing pictures are always ignored).
  std::function<bool(std::string_view)> quiet;
  // The wall clock at start; absent: the driver's.
  std::optional<int64_t> wallMs;
};

class ScreenTest : public ::testing::Test {
 protected:
  void startGame(GameSetup setup);
  // Ends the game after the heartbeat has written the save.
  void endGame();
  void TearDown() override;

  MyApp& app() { return *app_; }
  ::test::Driver& d() { return *driver_; }
  // The running stand-in's name, or "".
  std::string standInName();
  StandIn* standIn() { return screen<StandIn>(); }
  template <class T>
  T* screen() {
    return dynamic_cast<T*>(app().getRunningLayer().get());
  }
  // The first node over the running scene of that class, and how many there are.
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
  std::vector<eng::Node*> sceneChildrenAt(int z);
  bool stepUntil(const std::function<bool()>& done, double seconds = 10);
  // The title screen runs and takes taps (its logo has moved aside).
  bool titleTakesTaps();
  // A player far into the game, for pictures: money, every hero, many pets, a long name.
  void makeRich();
  // Taps the centre of a node.
  void tapOn(const eng::Node* node);

  std::vector<std::string> journal;
  MyApp* app_ = nullptr;
  std::unique_ptr<::test::Driver> driver_;

 private:
  eng::LogSink driverSink_;
};

}  // namespace game::screens_test
