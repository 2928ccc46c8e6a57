/*
 * Boots the game on a stage table made by the test and brings it to the point where a run can be
 * played. startRun writes the table to a temporary folder, builds the app inside the driver, loads
 * the data and opens the fight screen; startPlay then gets past the task card, and TearDown undoes
 * it all. Fatal assertions and skips in these helpers return from the helper alone, so callers
 * check HasFatalFailure or IsSkipped before going on.
 */
#include "run/run_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "fight/entities/player_roles.h"
#include "run/map_streamer.h"
#include "run/run.h"
#include "screens/tutorial/guid_lessons.h"
#include "shell/title_loading_layer.h"
#include "stage/fight_data.h"
#include "stage/map_records.h"
#include "stage/stage_files.h"

namespace game::run_test {

GroundRecord flat() { return GroundRecord{.tp = 1}; }
GroundRecord hole() { return GroundRecord{.tp = 4}; }
ElementRecord coin(double x, double y) {
  return ElementRecord{.uTp = ElementKind::Coins, .tp = std::nullopt, .offset = {x, y}};
}

void RunTest::startRun(const ModuleTable& modules, FightArgs args) {
  // The process id keeps test processes that run side by side out of each other's folder; what an
  // earlier process with the same id left is cleared first.
  folder_ = std::filesystem::temp_directory_path() / ("runner-run-test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  const std::filesystem::path table = folder_ / "GuanKaUserDefineModel.txt";
  {
    // The inner block closes the stream, so the table is fully on disk before the loader opens it.
    std::ofstream out(table);
    out << writeModuleTable(modules);
  }
  const char* root = std::getenv("RUNNER_ROOT");
  // Must come before the path below, which cannot be built from a null pointer.
  ASSERT_TRUE(root);
  const std::filesystem::path coins = std::filesystem::path(root) / "res" / "stages" / "CoinTypeDefine.txt";
  // A run needs the real armatures, pictures and coin patterns of the asset build.
  if (!std::filesystem::exists(coins)) GTEST_SKIP() << "the run tests need the asset build (RUNNER_BUILD_ASSETS=ON)";

  ::test::DriverOptions o;
  o.windowPixels = window_;
  o.game = [this, table, coins](eng::App& engine) {
    // Pictures the interface does not have yet show empty, as in the game; they are no failure here.
    driverSink_ = eng::setLogSink({});
    // The sink in place is kept in driverSink_ first: messages that pass the filter go on to it,
    // and TearDown puts it back.
    eng::setLogSink({.message =
                         [this](eng::LogLevel level, std::string_view text) {
                           if (text.starts_with("armature not registered") ||
                               text.find("picture") != std::string_view::npos)
                             return;
                           driverSink_.message(level, text);
                         },
                     .missingFile =
                         [](std::string_view path) {
                           if (std::getenv("SHOT"))
                             std::fprintf(stderr, "missing %.*s\n", int(path.size()), path.data());
                         }});
    auto a = std::make_unique<MyApp>(engine);
    app_ = a.get();
    auto data = std::make_shared<FightData>(
        engine.platform(), StageFiles{.editorTable = table, .coinPatterns = coins, .libraryDir = folder_});
    // The loader holds a shared pointer, so the FightData outlives this lambda.
    a->setFightDataLoader([data](int group) { data->loadFightData(group); });
    a->screens().add<FightLayer>("FightLayer");
    a->setLessonOverlayFactory(makeLessonView);
    a->setSpeakingBubbleFactory(makeSpeakingView);
    for (const char* name :
         {"GameResultLayer", "GameResultLayer2", "MainLayer", "RechargeLayer", "TitleLoadingLayer"}) {
      a->screens().add(name, [name](const ScreenArg& arg) {
        auto s = eng::Node::create<StandIn>(name, arg);
        s->setContentSize({1280, 720});
        return s;
      });
    }
    return a;
  };
  driver_ = std::make_unique<::test::Driver>(std::move(o));
  // What the title screen loads at the start of the game.
  for (int step = 1; step <= 3; ++step)
    for (const TitleAtlas& atlas : titleStepAtlases(step))
      app().engine().spriteFrames().addAtlas(atlas.name, atlas.reading);
  app().sound().InitFileName();
  app().animations().InitFileName();
  for (int group = 1; group <= 6; ++group) app().loadFightData(group);
  // Comes after the data groups are loaded and before the fight layer exists, so the run opens
  // with whatever the hook changed.
  if (beforeRun_) beforeRun_(app());
  app().gotoLayer("FightLayer", args);
  ASSERT_TRUE(stepUntil([this] { return fight() != nullptr; }, 5));
}

void RunTest::TearDown() {
  if (driver_) eng::setLogSink(driverSink_);
  driver_.reset();
  // With an error code, a failed removal does not throw out of the teardown; folder_ is empty if
  // startRun never ran.
  std::error_code ec;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

bool RunTest::stepUntil(const std::function<bool()>& done, double seconds) {
  // Counts 60 steps to a second, so a limit of 5 allows 300 steps. The condition is tested before
  // each step and once more after the last.
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    if (done()) return true;
    d().step();
  }
  return done();
}

void RunTest::startPlay() {
  ASSERT_TRUE(stepUntil(
      [this] { return fight() && fight()->runState() && static_cast<bool>(fight()->runState()->TaskRes); }, 5));
  d().stepSeconds(0.6);
  d().tap({640, 360});
  ASSERT_TRUE(stepUntil([this] { return fight()->runState()->GameStar; }, 5));
}

double RunTest::heroScreenX() {
  PlayerRoles* h = fight()->hero();
  if (!h || !h->parent()) return 0;
  // Goes through world space into gameBg's space, the same one screenXOfMap uses, so the two
  // results can be compared directly.
  return fight()->gameBg->convertToNodeSpace(h->parent()->convertToWorldSpace(h->position())).x;
}

double RunTest::screenXOfMap(double mapX) {
  eng::Node* ground = fight()->mapRunRes.get();
  return fight()->gameBg->convertToNodeSpace(ground->convertToWorldSpace({mapX, 0})).x;
}

}  // namespace game::run_test
