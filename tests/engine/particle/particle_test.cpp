/*
 * Runs particle systems inside a small engine built afresh for each case, with files written to a
 * test folder and a renderer that records its calls. Each system is loaded from a file made of a
 * fixed texture plus the fields under test, added to the scene and advanced by director steps.
 * Results are read from the particle count, the recorded vertices and the captured error log. A
 * step stands for a sixtieth of a second, so rates and lifetimes in seconds turn into exact step
 * counts.
 */
#include <gtest/gtest.h>

#include "engine/armature/test_kit.h"
#include "engine/particle/particle_library.h"
#include "engine/particle/particle_system.h"
#include "engine/platform/files.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"

namespace eng::test {
namespace {

// Members are destroyed in reverse order, so the log, declared first, outlives everything that
// might still report to it.
struct ParticleWorld {
  LogCapture log;
  ResFolder res;
  RecordingRenderer renderer;
  std::unique_ptr<FileSystem> files;
  std::unique_ptr<TextureCache> textures;
  std::unique_ptr<ParticleLibrary> library;
  std::unique_ptr<Director> director;
  std::shared_ptr<Scene> scene;

  ParticleWorld() {
    // The picture must exist before a system is loaded, because each file written by system()
    // names it.
    res.writePng("p/dot.png", 8, 8);
    files = std::make_unique<FileSystem>(res.root, res.root / "save");
    files->addSearchPath("res/");
    textures = std::make_unique<TextureCache>(&renderer);
    library = std::make_unique<ParticleLibrary>();
    director = std::make_unique<Director>();
    scene = Node::create<Scene>();
    director->replaceScene(scene);
    director->step();
  }
  ~ParticleWorld() {
    // Releases the scene and then the director, so the nodes go while the library, textures and
    // files are still there.
    scene.reset();
    director.reset();
  }
  // A system from `fields` (the rest of a file after its texture), placed at (100, 100).
  std::shared_ptr<ParticleSystem> system(const std::string& name, const std::string& fields) {
    // The opening text leaves the object unclosed after the texture, so non-empty fields must
    // begin with a comma.
    res.write("p/" + name + ".particle", R"({"texture": "p/dot.png")" + fields + "}");
    auto s = ParticleSystem::create("p/" + name);
    s->setPosition(100, 100);
    scene->addChild(s);
    return s;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) director->step();
  }
};

TEST(ParticleSystem, EmitsAtItsRateUnderItsMaximumAndEndsAfterItsDuration) {
  struct Case {
    const char* fields;
    size_t peak;        // most particles alive at once
    int activeSteps;    // steps of emission
    int stepsToRemove;  // steps until it has removed itself, or 0 when it never ends
  };
  // In the second case, 10 a second for half a second gives 5 particles; the last appears at step
  // 30 and lives 120 steps, hence 150. In the third, emission never ends and 60 a second with half
  // a second of life levels off at 30.
  const Case cases[] = {
      // Full after 12 steps; nothing dies before the emission ends, so the last dies at step 12 + 60.
      {R"(, "maxParticles": 20, "emissionRate": 100, "duration": 0.5, "life": 1)", 20, 30, 72},
      {R"(, "maxParticles": 100, "emissionRate": 10, "duration": 0.5, "life": 2)", 5, 30, 150},
      {R"(, "maxParticles": 100, "emissionRate": 60, "duration": -1, "life": 0.5)", 30, 0, 0},
  };
  int n = 0;
  for (auto& c : cases) {
    SCOPED_TRACE(c.fields);
    ParticleWorld w;
    auto s = w.system("e" + std::to_string(++n), c.fields);
    // With the test's shared pointer dropped below, the scene is the owner, and the handle turns
    // empty once the system removes itself.
    Handle<ParticleSystem> h(s);
    s.reset();
    size_t peak = 0;
    int active = 0, removedAt = 0;
    // The bound of 400 ends the endless case and leaves room for the longest finite one, 150
    // steps.
    for (int step = 1; step <= 400 && !removedAt; ++step) {
      w.steps(1);
      if (!h) {
        removedAt = step;
        break;
      }
      peak = std::max(peak, h->particleCount());
      if (h->isActive()) active = step;
    }
    EXPECT_EQ(peak, c.peak);
    EXPECT_EQ(removedAt, c.stepsToRemove);
    if (c.activeSteps) {
      EXPECT_EQ(active, c.activeSteps - 1);  // inactive from the step that reaches the duration
    }
    EXPECT_TRUE(w.log.errors.empty());
  }
}

TEST(ParticleSystem, WithoutAutoRemoveAFinishedSystemStaysEmpty) {
  ParticleWorld w;
  auto s = w.system("a", R"(, "emissionRate": 60, "duration": 0.1, "life": 0.1)");
  s->setAutoRemoveOnFinish(false);
  // Emission and the last lifetime are over after about 12 steps, so 60 leaves ample time for an
  // unwanted removal to show.
  w.steps(60);
  EXPECT_EQ(s->parent(), w.scene.get());
  EXPECT_EQ(s->particleCount(), 0u);
  s->resetSystem();
  w.steps(3);
  EXPECT_EQ(s->particleCount(), 3u);
  s->stopSystem();
  // Two more steps bring the oldest particle to about five, short of its life of six, so the count
  // of 3 can show that stopping does not clear.
  w.steps(2);
  EXPECT_EQ(s->particleCount(), 3u);  // alive ones live on
}

TEST(ParticleSystem, FreeParticlesStayInTheSceneAndRelativeOnesFollowTheEmitter) {
  for (auto type : {"free", "relative"}) {
    SCOPED_TRACE(type);
    ParticleWorld w;
    // One particle with a life of 100 seconds: it cannot be replaced after the emitter moves, so
    // the drawn quad is the one emitted at the old place.
    auto s = w.system(type, std::string(R"(, "maxParticles": 1, "emissionRate": 60, "life": 100, "speed": 60,
        "angle": 90, "startSize": 10, "positionType": ")") +
                                type + "\"");
    w.steps(1);  // emitted at (100, 100), rising 60 a second
    s->setPosition(300, 100);
    w.steps(30);
    // Forgets earlier calls so that the counts below belong to this render alone.
    w.renderer.calls.clear();
    w.director->render(w.renderer);
    ASSERT_EQ(w.renderer.calls.size(), 1u);
    auto v = w.renderer.vertices();
    ASSERT_EQ(v.size(), 4u);
    // Corners 0 and 3 lie diagonally opposite, so their mean is the centre. Thirty steps at 60 a
    // second lift it from 100 to 130, and the tolerance of 0.6 is less than one step's travel.
    const double x = (v[0].x + v[3].x) / 2, y = (v[0].y + v[3].y) / 2;
    EXPECT_NEAR(x, std::string(type) == "free" ? 100 : 300, 1e-3);
    EXPECT_NEAR(y, 130, 0.6);
    EXPECT_NEAR(v[1].x - v[0].x, 10, 1e-3);  // startSize is the picture's width
  }
}

// Sixty steps at 60 a second give 60 particles, half that at half speed and none while paused. The
// high maximum and long life keep other limits out of the count.
TEST(ParticleSystem, FollowsTimeScaleAndHoldsWhilePaused) {
  struct Case {
    double timeScale;
    bool paused;
    size_t after60;
  };
  for (auto c : {Case{1, false, 60}, Case{0.5, false, 30}, Case{1, true, 0}}) {
    ParticleWorld w;
    auto s = w.system("t", R"(, "maxParticles": 1000, "emissionRate": 60, "life": 100)");
    w.director->setTimeScale(c.timeScale);
    if (c.paused) s->pause();
    w.steps(60);
    EXPECT_EQ(s->particleCount(), c.after60);
  }
}

// Ten steps at 600 a second would give 100 particles, so the maximum of 50 applies, with four
// vertices each. Red times the node's yellow stays red, and full alpha times opacity 128 gives
// 128. Equal start and end colours make a particle's age irrelevant.
TEST(ParticleSystem, DrawsAllParticlesInOneBatchWithTheirColourUnderTheNodes) {
  ParticleWorld w;
  auto s = w.system("c", R"(, "maxParticles": 50, "emissionRate": 600, "life": 10, "startColor": [1, 0, 0, 1],
      "endColor": [1, 0, 0, 1], "blend": "normal")");
  s->setOpacity(128);
  s->setColor({255, 255, 0});
  w.steps(10);
  w.renderer.calls.clear();
  w.director->render(w.renderer);
  ASSERT_EQ(w.renderer.calls.size(), 1u);
  EXPECT_EQ(w.renderer.calls[0].blend, BlendFunc::alpha());
  auto v = w.renderer.vertices();
  EXPECT_EQ(v.size(), 50u * 4);
  for (auto& vx : v) EXPECT_EQ(vx.color, (Color4B{255, 0, 0, 128}));
}

// The name with and without its extension means the same file, so the two loads give one report.
// The empty system also stays in the scene instead of removing itself as finished.
TEST(ParticleLibrary, MissingAndBadFilesGiveEmptySystemsAndOneReportEach) {
  ParticleWorld w;
  auto a = ParticleSystem::create("p/none");
  auto b = ParticleSystem::create("p/none.particle");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(w.log.missing, (std::vector<std::string>{"p/none.particle"}));
  w.scene->addChild(a);
  w.steps(5);
  EXPECT_EQ(a->particleCount(), 0u);
  EXPECT_EQ(a->parent(), w.scene.get());

  struct Case {
    const char* fields;
    const char* field;
  };
  for (auto c : {Case{R"(, "maxParticles": 0)", "maxParticles"}, Case{R"(, "duration": 0)", "duration"},
                 Case{R"(, "blend": "screen")", "blend"}, Case{R"(, "lifee": 1)", "lifee"},
                 Case{R"(, "startColor": [1, 2, 0, 1])", "startColor"}, Case{R"(, "life": [1, 2, 3])", "life"}}) {
    SCOPED_TRACE(c.fields);
    // Parses the text directly, with no file involved, so the error comes back as a value and the
    // log stays free for the check at the end.
    auto r = parseParticleConfig("p/x.particle", std::string(R"({"texture": "p/dot.png")") + c.fields + "}");
    auto* e = std::get_if<ParticleFileError>(&r);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->field, c.field);
    // Searching backwards from position 0 can match just at the start, which makes this a prefix
    // test that leaves the rest of the wording open.
    EXPECT_EQ(e->message().rfind("p/x.particle: " + std::string(c.field) + ": ", 0), 0u);
  }
  w.res.write("p/bad.particle", R"({"texture": "p/dot.png", "speed": "fast"})");
  ParticleSystem::create("p/bad");
  // A second load of the same bad file must not add a second report.
  ParticleSystem::create("p/bad");
  ASSERT_EQ(w.log.errors.size(), 1u);
  EXPECT_EQ(w.log.errors[0], "particle file p/bad.particle: speed: must be a number or [value, variance]");
}

}  // namespace
}  // namespace eng::test
