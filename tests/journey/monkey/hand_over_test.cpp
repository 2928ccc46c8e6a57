// Every frame drawn while the real game hands over from one screen to the next shows the old
// screen or the new one, never an empty one: the title to the hub, the hub to the stage map, the
// stage map through the loading screen into a run, and the run back to the hub. The frames are
// drawn as the game draws them, one after every step, from the tap that asks for the change.
//
// HAND_OVER_SHOTS names a folder for every frame drawn, to look at them.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game/make_game.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "run/fight_layer.h"
#include "run/run.h"
#include "screens/hub/main_child_layer.h"
#include "screens/hub/main_layer.h"
#include "screens/stage_map/copy_map_layer.h"
#include "shell/my_app.h"
#include "shell/title_loading_layer.h"
#include "support/driver.h"

namespace game::journey {
namespace {

// Nearly all black: nothing but the window's clear colour, and perhaps a stray picture.
bool blank(const eng::Image& f) {
  size_t dark = 0;
  const size_t pixels = f.rgba.size() / 4;
  for (size_t i = 0; i < pixels; ++i) dark += f.rgba[4 * i] < 8 && f.rgba[4 * i + 1] < 8 && f.rgba[4 * i + 2] < 8;
  return dark * 10 > pixels * 9;
}

class HandOver : public ::testing::Test {
 protected:
  void SetUp() override {
    ::test::DriverOptions o;
    o.game = [](eng::App& engine) { return game::makeGame(engine); };
    driver_ = std::make_unique<::test::Driver>(std::move(o));
    // A player past the teaching and the trial run.
    app().progress().player().setNewGuidStep(-1);
    app().progress().player().setDoTiyan(true);
    app().progress().player().flushData();
    if (const char* dir = std::getenv("HAND_OVER_SHOTS")) shots_ = dir;
  }

  MyApp& app() { return *MyApp::current(); }
  ::test::Driver& d() { return *driver_; }
  template <class T>
  T* screen() {
    return dynamic_cast<T*>(app().getRunningLayer().get());
  }

  bool stepUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) d().step();
    return done();
  }

  // Draws the frame that follows the step just taken.
  void look(const char* part) {
    const eng::Image f = d().frame();
    if (blank(f)) {
      ++blanks_;
      ADD_FAILURE() << "a blank frame in " << part << ", frame " << d().director().frameIndex();
    }
    if (!shots_.empty()) {
      std::filesystem::create_directories(shots_);
      char name[64];
      std::snprintf(name, sizeof name, "%05llu.png", static_cast<unsigned long long>(d().director().frameIndex()));
      f.savePng(shots_ / (std::string(part) + "-" + name));
    }
  }

  // A tap on a node, a frame drawn after each of its steps, then `until` or `seconds` of frames.
  void handOver(const char* part, const eng::Node* on, const std::function<bool()>& until, double seconds) {
    ASSERT_TRUE(on) << part;
    const eng::Vec2 at = d().designCenter(*on);
    d().press(at);
    look(part);
    d().release(at);
    look(part);
    int frames = 0;
    for (; frames < static_cast<int>(seconds * 60) && !until(); ++frames) {
      d().step();
      look(part);
    }
    EXPECT_TRUE(until()) << part << " did not end";
    for (int i = 0; i < 20; ++i) {  // and a moment on the new screen
      d().step();
      look(part);
    }
  }

  std::unique_ptr<::test::Driver> driver_;
  std::filesystem::path shots_;
  int blanks_ = 0;
};

TEST_F(HandOver, NoFrameBetweenTwoScreensIsBlank) {
  ASSERT_TRUE(stepUntil(
      [&] {
        auto* title = screen<TitleLoadingLayer>();
        return title && title->takesTaps();
      },
      20));
  d().step(30);
  auto* title = screen<TitleLoadingLayer>();
  ASSERT_TRUE(title);
  handOver(
      "title", title, [&] { return screen<MainLayer>() != nullptr; }, 5);
  d().stepSeconds(1);

  MainLayer* hub = screen<MainLayer>();
  ASSERT_TRUE(hub);
  handOver(
      "hub", hub->layout().CopyBtn.get(), [&] { return screen<CopyMapLayer>() != nullptr; }, 3);
  d().stepSeconds(1);

  CopyMapLayer* map = screen<CopyMapLayer>();
  ASSERT_TRUE(map);
  ASSERT_FALSE(map->PointBtns.empty());
  handOver(
      "stage", map->PointBtns[0].get(), [&] { return screen<FightLayer>() != nullptr; }, 6);

  FightLayer* fight = screen<FightLayer>();
  ASSERT_TRUE(fight);
  // Back from the run to the hub, as the pause panel's way home does, from inside a step.
  eng::TimerHandle home = d().director().scheduler().performWithDelayGlobal([fight] { fight->ClickBack(true); }, 0);
  for (int i = 0; i < 60; ++i) {
    d().step();
    look("home");
  }
  EXPECT_TRUE(screen<MainLayer>());
  EXPECT_EQ(blanks_, 0);
}

}  // namespace
}  // namespace game::journey
