// A new player's road through the tutorial, by taps on the real screens: the title's welcome
// panel, the two tutorial runs (stood in for, as the fight screen ends them), the nickname, and
// every hub step with the screen that completes it. The step counter must move once at each
// writer and nowhere else, and a restart must resume at the step reached.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "progress/player_info_logic.h"
#include "screens/endless/start_copy_layer.h"
#include "screens/hub/main_layer.h"
#include "screens/hub/main_task_dialog.h"
#include "screens/hub/public_main_sprite.h"
#include "screens/rank/rank_layer.h"
#include "screens/results/game_result_layer.h"
#include "screens/results/game_result_layer2.h"
#include "screens/shop/recharge_layer.h"
#include "screens/stage_map/copy_map_layer.h"
#include "screens/support/screen_fixture.h"
#include "screens/tasks/main_task_child_layer.h"
#include "screens/tutorial/edit_name_child_layer.h"
#include "screens/tutorial/guid_child_layer.h"
#include "shell/skip_loading_layer.h"
#include "shell/title_loading_layer.h"
#include "ui/dialog_child_layer.h"

namespace game {
namespace {

using screens_test::StandIn;

constexpr int kSpotlightZ = 99;

class TutorialRoadTest : public screens_test::ScreenTest {
 protected:
  void start(std::optional<std::filesystem::path> saveDir = {}) {
    const auto& res = screens_test::resourcesFor("tutorial", [](const std::filesystem::path& r) {
      screens_test::writePicture(r, "lmlu.png", 160, 160);  // the spotlight's hole is its tap area
      screens_test::writePicture(r, "pic/Ui/Public/Btn/Public_Btn_011a.png", 200, 80);
    });
    startGame({.resources = res,
               .screens =
                   [](MyApp& a) {
                     a.screens().add<TitleLoadingLayer>("TitleLoadingLayer");
                     a.screens().add<SkipLoadingLayer>("SkipLoadingLayer");
                     a.setWelcomePanelFactory(makeWelcomePanel);
                     a.setNicknameDialogFactory(makeEditNameDialog);
                     a.screens().add<MainLayer>("MainLayer");
                     a.setTopBarFactory(makeTopBar);
                     setMainTaskDialogFactory(makeMainTaskDialog);
                     a.screens().add<CopyMapLayer>("CopyMapLayer");
                     a.screens().add<StartCopyLayer>("StartCopyLayer");
                     a.screens().add<RechargeLayer>("RechargeLayer");
                     a.screens().add<RankLayer>("RankLayer");
                     a.screens().add<GameResultLayer>("GameResultLayer");
                     a.screens().add<GameResultLayer2>("GameResultLayer2");
                   },
               .standIns = {"FightLayer", "RolesUpLvLayer", "OpenBoxLayer", "TaskLayer", "ActiveLayer", "PetLayer",
                            "GameSetLayer", "HelpLayer"},
               .saveDir = saveDir,
               .quiet = [](std::string_view text) { return text.starts_with("armature not registered"); }});
  }
  PlayerInfoLogic& player() { return PlayerInfoLogic::getInstance(); }
  int64_t step() { return player().getNewGuidStep(); }

  // Frames until `done`, noting every value the step takes on the way.
  bool walk(const std::function<bool()>& done, double seconds = 12) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      note();
      if (done()) return true;
      d().step();
    }
    note();
    return done();
  }
  void wait(double seconds) {
    walk([] { return false; }, seconds);
  }
  void note() {
    if (steps.empty() || steps.back() != step()) steps.push_back(step());
  }
  std::string running() {
    if (auto* s = standIn()) return s->name;
    if (screen<TitleLoadingLayer>()) return "TitleLoadingLayer";
    if (screen<MainLayer>()) return "MainLayer";
    if (screen<CopyMapLayer>()) return "CopyMapLayer";
    if (screen<StartCopyLayer>()) return "StartCopyLayer";
    if (screen<RechargeLayer>()) return "RechargeLayer";
    if (screen<RankLayer>()) return "RankLayer";
    if (screen<GameResultLayer>()) return "GameResultLayer";
    if (screen<GameResultLayer2>()) return "GameResultLayer2";
    return "";
  }
  bool reach(const std::string& name, double seconds = 12) {
    return walk([&] { return running() == name; }, seconds);
  }
  const FightArgs* fightArgs() {
    auto* s = standIn();
    return s && s->name == "FightLayer" ? std::get_if<FightArgs>(&s->arg) : nullptr;
  }
  size_t spotlights() { return sceneChildrenAt(kSpotlightZ).size(); }
  // Taps the hole of the one spotlight standing, which must be at `at`.
  void tapSpotlight(eng::Vec2 at) {
    ASSERT_TRUE(walk([&] { return spotlights() == 1; }, 2)) << "a spotlight at " << at.x << "," << at.y;
    d().tap(at);
    note();
  }
  void tapTitle() {
    ASSERT_TRUE(walk([&] { return titleTakesTaps(); }));
    d().tap({640, 400});
    note();
  }
  // The trial run ends as the fight screen ends it: the record written, the nickname dialog added.
  void endTrialRun() {
    player().setDoTiyan(true);
    player().setNewGuidStep(-1);
    player().flushData();
    app().getRunningLayer()->addChild(app().nicknameDialogFactory()(), 3);
    wait(1.2);  // the dialog's entrance
  }
  // On the hub at a stage step: the main-task button, then the dialog's action button.
  void hubToStageMap() {
    ASSERT_TRUE(reach("MainLayer"));
    tapSpotlight({1196, 690});
    EXPECT_TRUE(dialog<MainTaskChildLayer>()) << "the main-task dialog opens at once";
    tapSpotlight({855, 178});
    ASSERT_TRUE(reach("CopyMapLayer"));
    EXPECT_FALSE(dialog<MainTaskChildLayer>());
  }
  void playStage(eng::Vec2 button, int64_t stage) {
    tapSpotlight(button);
    ASSERT_TRUE(walk([&] { return fightArgs() != nullptr; }, 3));
    EXPECT_EQ(fightArgs()->selectPoint, stage);
    app().gotoLayer("GameResultLayer", RunResult{.isWin = true, .selectPoint = stage, .GetPoints = 100});
    // The confirm button's spotlight stands when the win buttons appear.
    ASSERT_TRUE(walk([&] { return spotlights() == 1; }, 5));
    // The first win of a fifth stage shows its reward over the spotlight: closed first.
    if (auto* reward = dialog<DialogChildLayer>()) {
      wait(1.2);
      tapOn(reward->MidBtn.get());
    }
    tapSpotlight({545, 168});
  }

  std::vector<int64_t> steps;
};

TEST_F(TutorialRoadTest, ANewPlayerWalksFromTheTitleThroughEveryStepWrittenOnce) {
  start();
  ASSERT_EQ(step(), 0);
  tapTitle();
  GuidChildLayer* welcome = dialog<GuidChildLayer>();
  ASSERT_TRUE(welcome) << "the welcome panel, not the hub";
  EXPECT_EQ(welcome->mode(), GuidMode::Welcome);
  EXPECT_EQ(welcome->localZOrder(), 10);
  EXPECT_EQ(running(), "TitleLoadingLayer");
  wait(1.2);  // the panel's entrance
  tapOn(welcome->SureBtn.get());
  ASSERT_TRUE(reach("FightLayer"));
  EXPECT_EQ(fightArgs()->selectPoint, 0);
  EXPECT_EQ(fightArgs()->GameType, 0);
  EXPECT_EQ(fightArgs()->GuidType, 1);

  // The teaching run, won, hands over to the trial run through the title screen's shortcut.
  app().layers().gotoLayer("TitleLoadingLayer", TitleArgs{.SkipType = 1});
  ASSERT_TRUE(walk([&] { return fightArgs() && fightArgs()->GuidType == 2; }, 1));
  EXPECT_EQ(fightArgs()->selectPoint, 1000000);
  EXPECT_EQ(step(), 0) << "nothing is written before the trial run ends";

  endTrialRun();
  auto* name = dynamic_cast<EditNameChildLayer*>(app().getRunningLayer()->children().back().get());
  ASSERT_TRUE(name);
  tapOn(name->SureBtn.get());

  // Stages 1 to 3, each from the hub's main task through the stage map to the won result.
  const eng::Vec2 stageButtons[] = {{530, 318}, {650, 371}, {774, 436}, {900, 320}, {1015, 430}};
  for (int64_t stage = 1; stage <= 3; ++stage) {
    SCOPED_TRACE(stage);
    hubToStageMap();
    playStage(stageButtons[stage - 1], stage);
  }

  // Step 4: hero 1's upgrade, 0.5 s after the tap. The upgrade screen is stood in for: it writes 5.
  ASSERT_TRUE(reach("MainLayer"));
  tapSpotlight({560, 180});
  EXPECT_EQ(running(), "MainLayer") << "the delayed spotlight";
  ASSERT_TRUE(reach("RolesUpLvLayer", 1));
  ASSERT_TRUE(std::holds_alternative<HeroUpArgs>(standIn()->arg));
  EXPECT_EQ(std::get<HeroUpArgs>(standIn()->arg).ind, 1);
  player().setNewGuidStep(5);
  player().flushData();
  app().gotoLayer("MainLayer");

  // Step 5: the shop's coins page, the fixed purchase and the back button.
  ASSERT_TRUE(reach("MainLayer"));
  const int64_t coins = player().getCoins();
  tapSpotlight({760, 52});
  ASSERT_TRUE(reach("RechargeLayer", 1));
  tapSpotlight({304, 160});
  EXPECT_EQ(player().getCoins(), coins + 1000);
  tapSpotlight({54, 666});

  // Stages 4 and 5.
  for (int64_t stage = 4; stage <= 5; ++stage) {
    SCOPED_TRACE(stage);
    hubToStageMap();
    playStage(stageButtons[stage - 1], stage);
  }

  // Step 8: the endless start, free of stamina; its result writes 9 on entering.
  ASSERT_TRUE(reach("MainLayer"));
  const int64_t power = player().getPower();
  tapSpotlight({995, 228});
  ASSERT_TRUE(reach("StartCopyLayer", 1));
  tapSpotlight({784, 96});
  ASSERT_TRUE(reach("FightLayer", 1));
  EXPECT_EQ(fightArgs()->selectPoint, 100001);
  EXPECT_EQ(fightArgs()->GameType, 2);
  EXPECT_EQ(player().getPower(), power);
  app().gotoLayer("GameResultLayer2", RunResult{.GetPoints = 500});
  wait(0.1);
  EXPECT_EQ(step(), 9) << "written before the chest";
  app().gotoLayer("MainLayer");

  // Step 9: the ranking, then back to a hub without a spotlight.
  ASSERT_TRUE(reach("MainLayer"));
  tapSpotlight({520, 52});
  ASSERT_TRUE(reach("RankLayer", 1));
  tapSpotlight({1000, 500});
  tapSpotlight({54, 666});
  ASSERT_TRUE(reach("MainLayer"));
  wait(0.5);
  EXPECT_EQ(spotlights(), 0u);
  EXPECT_EQ(steps, (std::vector<int64_t>{0, -1, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1}));
}

// Quitting at a step and starting again leads to that step's first control.
TEST_F(TutorialRoadTest, ARestartResumesAtTheStepReached) {
  const struct {
    int64_t step;
    std::optional<eng::Vec2> hubSpot;  // none: the welcome panel (step 0) or no spotlight
  } cases[] = {{0, {}},
               {1, eng::Vec2{1196, 690}},
               {4, eng::Vec2{560, 180}},
               {5, eng::Vec2{760, 52}},
               {8, eng::Vec2{995, 228}},
               {9, eng::Vec2{520, 52}},
               {-1, {}}};
  const auto saves = std::filesystem::temp_directory_path() / ("runner-tutorial-saves-" + std::to_string(::getpid()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    std::filesystem::remove_all(saves);
    start(saves);
    player().setNewGuidStep(c.step);
    player().flushData();
    endGame();
    start(saves);
    tapTitle();
    if (c.step == 0) {
      EXPECT_TRUE(dialog<GuidChildLayer>());
      EXPECT_EQ(running(), "TitleLoadingLayer");
    } else {
      ASSERT_TRUE(reach("MainLayer", 2));
      wait(0.2);
      EXPECT_EQ(spotlights(), c.hubSpot ? 1u : 0u);
      if (c.hubSpot) {
        // The hole is where the spotlight means it: a tap beside it does nothing.
        d().tap(*c.hubSpot - eng::Vec2{200, 0});
        EXPECT_EQ(spotlights(), 1u);
        d().tap(*c.hubSpot);
        EXPECT_TRUE(walk(
            [&] {
              auto* hub = screen<MainLayer>();
              return !hub || hub->isGuid();
            },
            1))
            << "the tap leads on";
      }
    }
    TearDown();
  }
  std::filesystem::remove_all(saves);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Pictures of the welcome panel over the title and of the first hub spotlights, on the built
// resources, when TUTORIAL_SHOTS names a folder for them.
TEST_F(TutorialRoadTest, Shots) {
  const char* shots = std::getenv("TUTORIAL_SHOTS");
  const char* root = std::getenv("RUNNER_ROOT");
  if (!shots || !root) GTEST_SKIP() << "TUTORIAL_SHOTS and RUNNER_ROOT name the folders";
  const std::string out = shots;
  startGame(
      {.resources = root,
       .screens =
           [](MyApp& a) {
             a.screens().add<TitleLoadingLayer>("TitleLoadingLayer");
             a.setWelcomePanelFactory(makeWelcomePanel);
             a.screens().add<MainLayer>("MainLayer");
             a.setTopBarFactory(makeTopBar);
             setMainTaskDialogFactory(makeMainTaskDialog);
           },
       .standIns = {"FightLayer", "CopyMapLayer", "RolesUpLvLayer", "RechargeLayer", "StartCopyLayer", "RankLayer"},
       .quiet = [](std::string_view) { return true; }});
  tapTitle();
  wait(1.5);
  d().savePng(out + "/welcome.png");
  for (int64_t s : {1, 4, 5, 8, 9}) {
    player().setNewGuidStep(s);
    app().gotoLayer("MainLayer");
    wait(1.5);
    d().savePng(out + "/hub_step" + std::to_string(s) + ".png");
    if (s == 1) {
      d().tap({1196, 690});
      wait(1.5);
      d().savePng(out + "/hub_step1_dialog.png");
    }
    app().gotoLayer("CopyMapLayer");
    wait(0.2);
  }
}

}  // namespace
}  // namespace game
