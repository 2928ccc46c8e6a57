// Pictures of a stage run played through real input, for looking at: only with SHOT set.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "engine/render/sprite.h"
#include "fight/entities/player_roles.h"
#include "progress/player_info_logic.h"
#include "run/fight_layer.h"
#include "run/run_fixture.h"

namespace game::run_test {
namespace {

ModuleTable shotStage() {
  EditorModule m;
  for (int tp : {1, 1, 1, 1, 1, 4, 1, 1, 1, 1, 3, 3, 3, 1, 1, 1, 4, 1, 1, 1, 1, 1, 1}) m.ground.push_back({.tp = tp});
  for (double x : {0.0, 700.0, 3300.0}) m.elements.push_back({.uTp = ElementKind::Coins, .tp = 1, .offset = {x, -70}});
  m.elements.push_back({.uTp = ElementKind::Enemy, .tp = 1, .offset = {2300, 235}});
  return {{3, m}};
}

TEST_F(RunTest, Shots) {
  if (!std::getenv("SHOT")) GTEST_SKIP();
  startRun(shotStage(), FightArgs{.selectPoint = 2, .GameType = 1});
  ASSERT_TRUE(stepUntil([this] { return fight()->runState() && static_cast<bool>(fight()->runState()->TaskRes); }, 5));
  d().stepSeconds(0.8);
  d().savePng("/tmp/run-1-card.png");
  d().tap({640, 360});
  d().stepSeconds(0.5);
  d().savePng("/tmp/run-2-start.png");
  d().stepSeconds(2);
  d().savePng("/tmp/run-3-running.png");
  d().keyDown(eng::Key::K);
  d().stepSeconds(0.25);
  d().savePng("/tmp/run-4-jump.png");
  d().keyUp(eng::Key::K);
  d().stepSeconds(1);
  d().pressKey(eng::Key::J);
  d().stepSeconds(0.1);
  d().savePng("/tmp/run-5-attack.png");
  d().tap({1230, 670});
  d().stepSeconds(0.3);
  d().savePng("/tmp/run-6-pause.png");
  fight()->ClickResume();
  d().stepSeconds(0.5);
  d().savePng("/tmp/run-7-resume.png");
  d().stepSeconds(3);
  fight()->createBoss(BossRecord{.BossInd = 1, .BossBloodNum = 100});
  d().stepSeconds(1);
  d().savePng("/tmp/run-8-boss-warning.png");
  d().stepSeconds(1.5);
  d().savePng("/tmp/run-9-boss.png");
}

// The bosses whose looks are closest kin, each where it stands to fight: written as
// /tmp/run-boss-N.png.
TEST_F(RunTest, BossShots) {
  if (!std::getenv("SHOT")) GTEST_SKIP();
  for (int boss : {1, 6, 12}) {
    TearDown();
    startRun(shotStage(), FightArgs{.selectPoint = boss == 12 ? 57 : (boss - 1) * 5 + 2, .GameType = 1});
    startPlay();
    d().stepSeconds(1);
    fight()->createBoss(BossRecord{.BossInd = boss, .BossBloodNum = 100});
    d().stepSeconds(4.5);
    d().savePng("/tmp/run-boss-" + std::to_string(boss) + ".png");
  }
}

}  // namespace
}  // namespace game::run_test

namespace game::run_test {
namespace {

// A save of a player past the tutorial, for running the game by hand: only with SAVE_DIR set.
TEST(MakeSave, PastTheTutorial) {
  const char* dir = std::getenv("SAVE_DIR");
  if (!dir) GTEST_SKIP();
  ::test::DriverOptions o;
  o.saveDir = std::filesystem::path(dir);
  o.game = [](eng::App& engine) { return std::make_unique<MyApp>(engine); };
  ::test::Driver d(std::move(o));
  d.step(5);
  auto& player = MyApp::current()->progress().player();
  player.setNewGuidStep(-1);
  player.flushData();
  MyApp::current()->saveIfDirty();
  d.step(5);
}

}  // namespace
}  // namespace game::run_test
