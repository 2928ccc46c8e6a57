/*
 * Drives a headless App step by step and checks its fit to the window, its input queue, its
 * handling of errors and its ways of quitting. Each App test hands startGame a factory for a
 * Probe, a game that puts up an empty scene and records the calls the app makes to it. The test
 * then acts on the app and reads the director, the window or the probe. The ScreenMapping test
 * needs no app and checks the arithmetic alone.
 */
#include "engine/app/app.h"

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/log.h"

namespace eng {
namespace {

std::unique_ptr<App> headlessApp(std::unique_ptr<Clock> clock = std::make_unique<FixedClock>(0)) {
  AppOptions o;
  o.dataDir = std::filesystem::temp_directory_path();
  o.windowSize = Size{1280, 720};
  std::string error;
  auto app = App::create({.options = o,
                          .resourceRoot = std::filesystem::temp_directory_path(),
                          .headless = true,
                          .seed = 7,
                          .clock = std::move(clock)},
                         &error);
  // An ASSERT cannot stand in a function that returns a value, so a failed create is reported here
  // and the null pointer goes back to the caller.
  EXPECT_TRUE(app) << error;
  return app;
}

struct Probe : Game {
  std::function<void(App&)> onStart;
  int closes = 0;
  std::vector<Fit> fits;
  void start(App& app) override {
    // The scene comes first because onStart may ask the director for the running scene, as the
    // quit test does.
    app.director().replaceScene(Node::create<Scene>());
    if (onStart) onStart(app);
  }
  void willClose() override { ++closes; }
  void fitChanged(const Fit& f) override { fits.push_back(f); }
};

TEST(App, FitFollowsTheDrawableSizeOnResize) {
  auto app = headlessApp();
  Probe* probe = nullptr;
  app->startGame([&](App&) {
    auto p = std::make_unique<Probe>();
    // The app takes over the game, so its address is noted before it is handed on. It stays good
    // only while the app lives.
    probe = p.get();
    return p;
  });
  app->step();
  struct Case {
    int w, h;
    Size visible;
    Vec2 origin;
    double scale;
  };
  // The scale is the smaller of the two ratios to the 1280 x 720 design. For 1024 x 768 these are
  // 0.8 and 1.07, so 0.8 is used, 768 / 0.8 = 960 units are visible in height, and the design
  // frame starts (960 - 720) / 2 = 120 up.
  for (const Case c : {Case{2340, 1080, {1560, 720}, {140, 0}, 1.5}, Case{1024, 768, {1280, 960}, {0, 120}, 0.8},
                       Case{1920, 1080, {1280, 720}, {0, 0}, 1.5}}) {
    SCOPED_TRACE(c.w);
    app->resizeWindow(c.w, c.h);
    const Fit& fit = app->director().fit();
    EXPECT_EQ(app->window().drawablePixels(), (Size{double(c.w), double(c.h)}));
    EXPECT_NEAR(fit.visible.width, c.visible.width, 1e-9);
    EXPECT_NEAR(fit.visible.height, c.visible.height, 1e-9);
    EXPECT_NEAR(fit.frameOrigin().x, c.origin.x, 1e-9);
    EXPECT_NEAR(fit.frameOrigin().y, c.origin.y, 1e-9);
    EXPECT_DOUBLE_EQ(fit.scale, c.scale);
    EXPECT_EQ(app->director().runningScene()->contentSize(), fit.visible);
    // The display's top-left pixel is the scene's top-left corner.
    Vec2 topLeft = app->window().mapping().pixelToScene({0, 0});
    // Pixels count down from the top and scene units count up from the bottom, so pixel row 0 is
    // the full visible height.
    EXPECT_NEAR(topLeft.y, c.visible.height, 1e-9);
  }
  // One call for each resize, and none for the size the app started with.
  EXPECT_EQ(probe->fits.size(), 3u);
}

TEST(ScreenMapping, HiDpiPointsAndFingersLandOnTheSameScenePoint) {
  // Two pixels to a point and two pixels to a scene unit cancel out, so a point is one unit and
  // only y is turned over: a point at y = 0 lands at 720 - 0.
  ScreenMapping m{.windowPoints = {1280, 720}, .drawablePixels = {2560, 1440}, .scale = 2};
  EXPECT_EQ(m.pointToScene({0, 0}), (Vec2{0, 720}));
  EXPECT_EQ(m.pointToScene({640, 360}), (Vec2{640, 360}));
  EXPECT_EQ(m.pointToScene({1280, 720}), (Vec2{1280, 0}));
  EXPECT_EQ(m.fractionToScene({0.5, 0.5}), (Vec2{640, 360}));
  EXPECT_EQ(m.pixelToScene(m.sceneToPixel({100, 30})), (Vec2{100, 30}));
}

TEST(App, QueuedInputReachesNodesAtTheStartOfTheNextStep) {
  auto app = headlessApp();
  app->startGame([](App&) { return std::make_unique<Probe>(); });
  app->step();
  std::vector<std::string> log;
  auto button = Node::create();
  button->setPosition(100, 100);
  button->setContentSize({50, 50});
  // The comma operator logs first and then gives the true that onBegan returns.
  button->setTouchListener({.onBegan = [&](const Touch&) { return log.push_back("began"), true; },
                            .onEnded = [&](const Touch&) { log.push_back("ended"); }});
  app->director().runningScene()->addChild(button);
  app->input().touchDown(0, {120, 120});
  app->input().touchUp(0, {120, 120});
  EXPECT_TRUE(log.empty());
  app->step();
  EXPECT_EQ(log, (std::vector<std::string>{"began", "ended"}));
}

TEST(App, AnErrorEscapingTheLogicIsPrintedAndTheNextStepRuns) {
  std::vector<std::string> errors;
  LogSink previous = setLogSink({.message = [&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  }});
  auto app = headlessApp();
  app->startGame([](App&) { return std::make_unique<Probe>(); });
  int calls = 0;
  // The scene is used with no step in between, so this relies on startGame having run start()
  // already.
  app->director().runningScene()->scheduleUpdate([&](double) {
    if (++calls == 2) throw std::runtime_error("a table row is missing");
  });
  for (int i = 0; i < 4; ++i) app->step();
  // Put back before the checks, since the test's sink holds a reference to the local list.
  setLogSink(previous);
  EXPECT_EQ(calls, 4) << "the steps after the error run the game's logic as before";
  const std::string dashes(40, '-');
  EXPECT_EQ(errors, (std::vector<std::string>{dashes, "an error escaped the game's logic: a table row is missing", "",
                                              dashes}));
}

TEST(App, QuitSignalsCloseTheWindowAndTheGameCanQuitItself) {
  // 0 stands for no signal: in that round the game calls quit itself.
  for (int sig : {SIGTERM, SIGINT, 0}) {
    SCOPED_TRACE(sig);
    auto app = headlessApp(std::make_unique<SystemClock>());  // run() paces itself by the steady clock
    Probe* probe = nullptr;
    app->startGame([&](App& a) {
      auto p = std::make_unique<Probe>();
      probe = p.get();
      p->onStart = [sig, &a](App&) {
        // Three steps in, a signal comes (or the game logs out, which quits without a close).
        auto* scene = a.director().runningScene();
        // The count is shared because the scheduled function outlives onStart, where a plain local
        // would be gone.
        auto steps = std::make_shared<int>(0);
        scene->scheduleUpdate([sig, steps, &a](double) {
          // Acts on the third call alone, so later frames do not raise the signal again.
          if (++*steps != 3) return;
          if (sig) {
            std::raise(sig);
          } else {
            a.quit(0);
          }
        });
      };
      return p;
    });
    EXPECT_EQ(app->run(), 0);
    EXPECT_EQ(probe->closes, sig ? 1 : 0);
    EXPECT_GE(app->director().frameIndex(), 3u);
  }
}

}  // namespace
}  // namespace eng
