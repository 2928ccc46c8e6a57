// Pictures of the stage map and the endless start screen on the built resources, reached from the
// title through the hub by taps, at three display shapes. Runs only when MAP_SHOTS names a folder
// (and the build made the resources), so that a developer can look at the screens.

#include <gtest/gtest.h>

#include "progress/copy_map_logic.h"
#include "progress/player_info_logic.h"
#include "screens/endless/copy_map_child_dialog_layer.h"
#include "screens/endless/start_copy_layer.h"
#include "screens/hub/main_layer.h"
#include "screens/hub/public_main_sprite.h"
#include "screens/stage_map/copy_map_child_layer.h"
#include "screens/stage_map/copy_map_layer.h"
#include "screens/support/screen_fixture.h"
#include "shell/skip_loading_layer.h"
#include "shell/title_loading_layer.h"

namespace game {
namespace {

// SetUp starts the game and shoot saves the pictures. The tests do the walking themselves, so a
// step that misses its screen stops the test at the next ASSERT.
class StageMapShots : public screens_test::ScreenTest {
 protected:
  void SetUp() override {
    // Without a setup GTEST_SKIP returns from SetUp, so the test body does not run and no driver
    // exists when TearDown is called.
    const auto shots = screens_test::shotsSetup("MAP_SHOTS");
    if (!shots) GTEST_SKIP() << "MAP_SHOTS and built resources needed";
    out_ = shots->out.string();
    startGame({.resources = shots->resources,
               .screens =
                   [](MyApp& a) {
                     a.screens().add<TitleLoadingLayer>("TitleLoadingLayer");
                     a.screens().add<SkipLoadingLayer>("SkipLoadingLayer");
                     a.screens().add<MainLayer>("MainLayer");
                     a.screens().add<CopyMapLayer>("CopyMapLayer");
                     a.screens().add<StartCopyLayer>("StartCopyLayer");
                     a.setTopBarFactory(makeTopBar);
                   },
               .standIns = {"FightLayer"},
               .quiet = [](std::string_view) { return true; }});
  }
  // For "endless" this writes endless_1280.png, endless_1600.png and endless_960.png. Two steps
  // follow a resize before the picture is saved, and the display ends at 1280 by 720 so that the
  // walk goes on in the shape it had.
  void shoot(const std::string& name) {
    for (auto [w, h] : {std::pair{1280, 720}, {1600, 720}, {960, 720}}) {
      d().resize(w, h);
      d().step(2);
      d().savePng(out_ + "/" + name + "_" + std::to_string(w) + ".png");
    }
    d().resize(1280, 720);
    d().step(2);
  }
  std::string out_;
};

TEST_F(StageMapShots, MapAndEndlessStart) {
  PlayerInfoLogic::getInstance().setNewGuidStep(-1);
  // Seven entries open stages 1 to 7, so with five stages a page chapter 2 shows two open and
  // three locked. The stars add up to 15, past the first gift rung of 10, so the tap on the gift
  // pays out.
  CopyMapLogic::getInstance().getCopyPointList() = {3, 2, 3, 1, 3, 3, 0};
  ASSERT_TRUE(stepUntil([&] { return titleTakesTaps(); }, 30));
  d().tap({640, 400});
  d().stepSeconds(1.5);
  ASSERT_TRUE(screen<MainLayer>());
  d().tap({995, 367});
  d().stepSeconds(1.5);
  ASSERT_TRUE(screen<CopyMapLayer>());
  shoot("map_ch1");
  d().swipe({1000, 400}, {600, 400});
  d().stepSeconds(1);
  shoot("map_ch2");
  // A swipe turns one page, so eight of them lead from chapter 2 to chapter 10.
  for (int i = 0; i < 8; ++i) d().swipe({1000, 400}, {600, 400}), d().stepSeconds(0.5);
  shoot("map_ch10");
  d().tap(d().designCenter(*screen<CopyMapLayer>()->layout().StarGiftBtn.get()));
  d().stepSeconds(1.2);
  shoot("map_gift");
  // The reward dialog hangs on the scene at order 100 and is taken away by hand, so that Back
  // reaches the map.
  for (eng::Node* n : sceneChildrenAt(100)) n->removeFromParent();
  d().pressKey(eng::Key::Back);
  d().stepSeconds(1.5);
  ASSERT_TRUE(screen<MainLayer>());
  d().tap({995, 229});
  d().stepSeconds(1.5);
  ASSERT_TRUE(screen<StartCopyLayer>());
  shoot("endless");
  screen<StartCopyLayer>()->ClickFight();
  d().stepSeconds(0.6);
  // Saved directly, since shoot would step the game on between its shapes and lose the chosen
  // moment.
  d().savePng(out_ + "/endless_jump.png");
}

// The tutorial's spotlight on each stage step, to see that its hole lies on the stage's button.
TEST_F(StageMapShots, TutorialSpotlights) {
  // Five entries open the whole first chapter, up to stage 5, which step 7 points at.
  CopyMapLogic::getInstance().getCopyPointList() = {3, 3, 3, 3, 0};
  PlayerInfoLogic::getInstance().setNewGuidStep(-1);
  ASSERT_TRUE(stepUntil([&] { return titleTakesTaps(); }, 30));
  d().tap({640, 400});
  d().stepSeconds(1.5);
  for (int64_t step : {1, 2, 3, 6, 7}) {
    // The step is set before the map opens, and the hub is visited in between, so the map is
    // opened anew for the next step.
    PlayerInfoLogic::getInstance().setNewGuidStep(step);
    app().gotoLayer("CopyMapLayer");
    d().stepSeconds(1);
    ASSERT_TRUE(screen<CopyMapLayer>());
    d().savePng(out_ + "/map_step" + std::to_string(step) + ".png");
    for (eng::Node* n : sceneChildrenAt(99)) n->removeFromParent();
    app().gotoLayer("MainLayer");
    d().stepSeconds(1);
  }
}

}  // namespace
}  // namespace game
