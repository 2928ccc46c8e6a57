// The game drawn with the fill saved looks as drawn the plain way (every picture whole and
// blended): a frame of every stage theme in play, of the endless run, and of the busiest screens,
// each drawn both ways at the same moment and compared pixel by pixel, on the real game and its
// built resources.
//
// LOOKS_SHOTS names a folder for the frames compared, to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>

#include "engine/render/fill_saving.h"
#include "fight/entities/player_roles.h"
#include "game/make_game.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "run/fight_layer.h"
#include "run/run.h"
#include "screens/hub/main_layer.h"
#include "shell/my_app.h"
#include "support/driver.h"

namespace game::journey {
namespace {

// Channels may differ this much where the saving cuts a picture into parts: texture coordinates
// interpolate from other corners and round a little differently.
constexpr int kChannelTolerance = 2;
// Pixels past that tolerance, at most, in a frame (one in ten thousand).
constexpr double kOddShare = 1e-4;

struct Difference {
  int largest = 0;
  long odd = 0;  // pixels with a channel past the tolerance
  std::string at = "nowhere";
};

Difference compare(const eng::Image& a, const eng::Image& b) {
  Difference d;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const eng::Color4B p = a.at(x, y), q = b.at(x, y);
      const int most = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
      if (most > kChannelTolerance) ++d.odd;
      if (most > d.largest) d.largest = most, d.at = std::to_string(x) + "," + std::to_string(y);
    }
  return d;
}

class FillSavingLook : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* root = std::getenv("RUNNER_ROOT");
    if (!root || !std::filesystem::exists(std::filesystem::path(root) / "res" / "stages" / "CoinTypeDefine.txt"))
      GTEST_SKIP() << "the look is compared on the asset build's resources (RUNNER_BUILD_ASSETS=ON)";
    ::test::DriverOptions o;
    o.game = [](eng::App& engine) { return makeGame(engine); };
    driver_ = std::make_unique<::test::Driver>(std::move(o));
    // A player past the teaching and the trial run.
    app().progress().player().setNewGuidStep(-1);
    app().progress().player().setDoTiyan(true);
    for (int i = 0; i < 40 && !running<MainLayer>(); ++i) {
      d().tap({640, 650});
      d().step(30);
    }
    ASSERT_TRUE(running<MainLayer>()) << "the title did not lead to the hub";
  }

  MyApp& app() { return *MyApp::current(); }
  ::test::Driver& d() { return *driver_; }
  template <class T>
  T* running() {
    return dynamic_cast<T*>(app().getRunningLayer().get());
  }
  FightLayer* fight() { return running<FightLayer>(); }

  // The frame of this moment, drawn the plain way and saving fill.
  void expectSameLook(const std::string& what) {
    SCOPED_TRACE(what);
    eng::FillSaving& fill = eng::FillSaving::of(d().app().renderer());
    fill.setOn(false);
    const eng::Image plain = d().frame();
    fill.setOn(true);
    const eng::Image saving = d().frame();
    ASSERT_EQ(plain.width, saving.width);
    ASSERT_EQ(plain.height, saving.height);
    if (const char* shots = std::getenv("LOOKS_SHOTS")) {
      std::filesystem::create_directories(shots);
      plain.savePng(std::filesystem::path(shots) / (what + "-plain.png"));
      saving.savePng(std::filesystem::path(shots) / (what + "-saving.png"));
    }
    const Difference diff = compare(plain, saving);
    EXPECT_LE(double(diff.odd), kOddShare * plain.width * plain.height)
        << diff.odd << " pixels differ by more than " << kChannelTolerance << "; the most, " << diff.largest << ", at "
        << diff.at;
  }

  // Opens a run from the hub and plays it a second, with a jump.
  void play(int64_t stage, int64_t kind) {
    if (!running<MainLayer>()) {
      app().gotoLayer("MainLayer");
      for (int i = 0; i < 60 * 5 && !running<MainLayer>(); i += 10) d().step(10);
      ASSERT_TRUE(running<MainLayer>()) << "no way back to the hub";
    }
    app().progress().player().addPower(50);
    app().gotoLayer("FightLayer", FightArgs{.selectPoint = stage, .GameType = kind});
    for (int i = 0; i < 60 * 20 && !(fight() && fight()->runState() && fight()->runState()->GameStar); i += 30) {
      d().step(30);
      if (fight() && fight()->runState() && !fight()->runState()->GameStar) d().tap({640, 360});
    }
    ASSERT_TRUE(fight() && fight()->runState() && fight()->runState()->GameStar) << "play did not begin";
    for (int frame = 0; frame < 60 && fight() && !fight()->gameIsOver; ++frame) {
      if (PlayerRoles* h = fight()->hero()) h->HpVal = std::max(h->HpVal, 5.0);
      if (frame == 20) d().keyDown(eng::Key::K);
      if (frame == 24) d().keyUp(eng::Key::K);
      d().step();
    }
    // A run that ended in that second still shows its stage behind the result.
    ASSERT_TRUE(fight()) << "the run of stage " << stage << " closed";
  }

  std::unique_ptr<::test::Driver> driver_;
};

TEST_F(FillSavingLook, EveryStageThemeInPlay) {
  // Five stages a theme; stages 56 to 60 share the last one.
  for (int64_t stage : {1, 6, 11, 16, 21, 26, 31, 36, 41, 46, 51, 58}) {
    play(stage, 1);
    if (HasFatalFailure()) return;
    const int theme = stage <= 55 ? static_cast<int>((stage - 1) / 5 + 1) : 11;
    const auto* far = std::get_if<std::string>(&fight()->MapViewInfo.Fight_BackView_Pic.bg1.tile.p);
    ASSERT_TRUE(far && far->find("beijing" + std::to_string(theme) + "-1.") != std::string::npos)
        << "stage " << stage << " does not show theme " << theme;
    expectSameLook("stage" + std::to_string(stage));
  }
  play(1, 2);
  expectSameLook("endless");
}

TEST_F(FillSavingLook, TheBusiestScreens) {
  d().step(30);
  expectSameLook("hub");
  const struct {
    const char* name;
    ScreenArg arg;
  } screens[] = {{"CopyMapLayer", {}}, {"RolesUpLvLayer", HeroUpArgs{}},   {"PetLayer", {}}, {"RechargeLayer", {}},
                 {"TaskLayer", {}},    {"StartCopyLayer", int64_t{100001}}};
  for (const auto& s : screens) {
    app().gotoLayer(s.name, s.arg);
    d().stepSeconds(1.5);
    expectSameLook(s.name);
  }
}

}  // namespace
}  // namespace game::journey
