/*
 * Checks armature playback, drawing and registration by stepping a fresh ArmatureWorld and
 * comparing what it recorded. A test plays a movement, advances the director, then compares the
 * reported events and their step numbers, or draws and looks at the quads. quadCentre reads the
 * vertices kept by the last draw(), so draw() has to come first, and again after a change. The
 * expected numbers follow from the figure's keys and a step of 1/60 s: the 0.25 s "hit" ends on
 * step 15 and the 0.5 s "idle" loops on step 30.
 */
#include <gtest/gtest.h>

#include "armature_fixture.h"

namespace eng::test {
namespace {

using Event = std::pair<MovementEvent, int>;  // what was reported, at which step

// Records every report with the step it came in.
struct Reports {
  std::vector<Event> events;
  int step = 0;
  // The callback keeps a pointer to this object, so the Reports must stay in place for as long as
  // the armature may report.
  void listen(Armature& a) {
    a.setMovementEventCallback(
        [this](Armature&, MovementEvent e, const std::string&) { events.emplace_back(e, step); });
  }
  // The count goes up before the step, so reports from the first step carry 1, and it runs on over
  // several calls. Steps taken through w.steps() are not counted.
  void run(ArmatureWorld& w, int n) {
    for (int i = 0; i < n; ++i) {
      ++step;
      w.director->step();
    }
  }
};

void expectNear(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3);
  EXPECT_NEAR(got.y, want.y, 1e-3);
}

// With the box's centre at (100, 100), skeleton point p is drawn at p + (97.5, 80).
constexpr Vec2 kSkeletonToScene{97.5, 80};

// The scene offset comes from the content box (-10, 0, 25, 40): its centre is (2.5, 20), and (100,
// 100) minus that is (97.5, 80).
TEST(Armature, ShowsItsRestPoseBeforeAnyPlayInOneBatch) {
  ArmatureWorld w;
  auto a = w.figure();
  EXPECT_EQ(a->contentSize(), (Size{25, 40}));
  w.steps(5);
  auto& v = w.draw();
  ASSERT_EQ(w.renderer.calls.size(), 1u);
  ASSERT_EQ(v.size(), 8u);
  expectNear(w.quadCentre(0), Vec2{0, 20} + kSkeletonToScene);   // the body, z 0, first
  expectNear(w.quadCentre(1), Vec2{10, 20} + kSkeletonToScene);  // the arm, z 1, over it
  EXPECT_TRUE(w.log.errors.empty());
  EXPECT_TRUE(w.log.missing.empty());
}

TEST(Armature, LoopsNeverCompleteAndOneShotsCompleteOnceHoldingTheirLastPose) {
  struct Case {
    const char* movement;
    std::vector<Event> want;
    bool playingAfter;
  };
  const Case cases[] = {
      {"idle", {{MovementEvent::Start, 1}, {MovementEvent::LoopComplete, 30}, {MovementEvent::LoopComplete, 60}}, true},
      {"hit", {{MovementEvent::Start, 1}, {MovementEvent::Complete, 15}}, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.movement);
    ArmatureWorld w;
    auto a = w.figure();
    Reports r;
    r.listen(*a);
    ASSERT_TRUE(a->play(c.movement));
    // 61 steps take in the second loop at 60 but not a third at 90, and leave the one-shot 46
    // steps in which a second Complete would show.
    r.run(w, 61);
    EXPECT_EQ(r.events, c.want);
    EXPECT_EQ(a->isPlaying(), c.playingAfter);
  }
  ArmatureWorld w;
  auto a = w.figure();
  a->play("hit");
  w.steps(40);
  w.draw();
  // The picture's centre lies at (0, -10) from the arm's pivot (10, 30). A quarter turn clockwise
  // makes that (-10, 0), so the centre ends at (0, 30).
  expectNear(w.quadCentre(1), Vec2{0, 30} + kSkeletonToScene);  // the arm turned 90 degrees clockwise
}

TEST(Armature, StoppingOrReplacingReportsNoCompletion) {
  ArmatureWorld w;
  auto a = w.figure();
  Reports r;
  r.listen(*a);
  a->play("hit");
  r.run(w, 5);
  a->stop();
  w.draw();
  // Taken before the next draw() replaces the vertices, so the later check compares against the
  // pose at step 5.
  const Vec2 held = w.quadCentre(1);
  r.run(w, 30);
  w.draw();
  expectNear(w.quadCentre(1), held);
  EXPECT_EQ(r.events, (std::vector<Event>{{MovementEvent::Start, 1}}));

  a->play("hit");
  r.run(w, 5);
  a->play("idle");
  // 35 steps have passed before the second "hit", so its Start comes at 36 and that of "idle" at
  // 41. 20 steps are too few for "idle" to loop.
  r.run(w, 20);
  EXPECT_EQ(r.events,
            (std::vector<Event>{{MovementEvent::Start, 1}, {MovementEvent::Start, 36}, {MovementEvent::Start, 41}}));
}

TEST(Armature, PlayingAgainRestartsFromTheBeginning) {
  ArmatureWorld w;
  auto a = w.figure();
  Reports r;
  r.listen(*a);
  a->play("hit");
  r.run(w, 10);
  a->play("hit");
  // Drawn with no step in between: play() itself must put the arm back in its first pose.
  w.draw();
  expectNear(w.quadCentre(1), Vec2{10, 20} + kSkeletonToScene);
  r.run(w, 30);
  EXPECT_EQ(r.events,
            (std::vector<Event>{{MovementEvent::Start, 1}, {MovementEvent::Start, 11}, {MovementEvent::Complete, 25}}));
}

TEST(Armature, TheReportMayRemoveTheArmatureOrItsOwner) {
  for (auto when : {MovementEvent::Start, MovementEvent::Complete}) {
    ArmatureWorld w;
    auto owner = Node::create();
    w.scene->addChild(owner);
    w.library->registerFile("t/figure");
    auto a = Armature::create("figure");
    owner->addChild(a);
    Handle<Armature> h(a);
    Handle<Node> o(owner);
    // With the local pointers gone, the scene tree is what keeps both nodes alive. The handles
    // tell whether a node still exists without keeping it.
    a.reset();
    owner.reset();
    int calls = 0;
    h->setMovementEventCallback([&](Armature& self, MovementEvent e, const std::string&) {
      ++calls;
      if (e != when) return;
      if (e == MovementEvent::Start) {
        self.parent()->removeFromParent();
      } else {
        self.removeFromParent();
      }
    });
    h->play("hit");
    w.steps(40);
    EXPECT_FALSE(h);
    // Removing the owner at Start ends everything after one call. In the other case Start is
    // counted and ignored, Complete is the second call, and the owner stays in the scene.
    EXPECT_EQ(calls, when == MovementEvent::Start ? 1 : 2);
    EXPECT_EQ(bool(o), when == MovementEvent::Complete);
  }
}

TEST(Armature, AReportMayStartAnotherMovement) {
  ArmatureWorld w;
  auto a = w.figure();
  std::vector<std::string> seen;
  a->setMovementEventCallback([&](Armature& self, MovementEvent e, const std::string& m) {
    seen.push_back(m + (e == MovementEvent::Start ? ".start" : e == MovementEvent::Complete ? ".end" : ".loop"));
    // Called at step 30, inside the report. "hit" then ends about 15 steps later, well within the
    // 60, and "idle" no longer loops.
    if (e == MovementEvent::LoopComplete) self.play("hit");
  });
  a->play("idle");
  w.steps(60);
  EXPECT_EQ(seen, (std::vector<std::string>{"idle.start", "idle.loop", "hit.start", "hit.end"}));
}

TEST(Armature, SpeedScaleMultipliesTheGameTimeScaleAndPauseHolds) {
  struct Case {
    double speed, timeScale;
    int stepsToEnd;
  };
  // The end comes after 15 / (speed x time scale) steps, rounded up: 15 / 2 is 7.5, so step 8,
  // while 2 x 0.5 gives 15 again.
  for (auto c : {Case{1, 1, 15}, Case{2, 1, 8}, Case{0.5, 1, 30}, Case{2, 0.5, 15}}) {
    SCOPED_TRACE(testing::Message() << c.speed << " x " << c.timeScale);
    ArmatureWorld w;
    auto a = w.figure();
    Reports r;
    r.listen(*a);
    w.director->setTimeScale(c.timeScale);
    a->setSpeedScale(c.speed);
    a->play("hit");
    r.run(w, 60);
    ASSERT_EQ(r.events.size(), 2u);
    EXPECT_EQ(r.events[1], (Event{MovementEvent::Complete, c.stepsToEnd}));
  }
  ArmatureWorld w;
  auto a = w.figure();
  Reports r;
  r.listen(*a);
  a->play("hit");
  r.run(w, 5);
  a->pause();
  r.run(w, 30);
  EXPECT_EQ(r.events.size(), 1u);
  a->resume();
  // 5 steps before the pause and 10 after it make up the 15 of "hit"; the 30 held steps between
  // them move its end to step 45.
  r.run(w, 10);
  EXPECT_EQ(r.events.back(), (Event{MovementEvent::Complete, 45}));
}

TEST(Armature, OpacityAndTintReachEveryPartAndCascadeToChildren) {
  ArmatureWorld w;
  auto a = w.figure();
  auto child = Node::create();
  a->addChild(child);
  a->setOpacity(128);
  a->setColor({255, 0, 0});
  for (auto& v : w.draw()) EXPECT_EQ(v.color, (Color4B{255, 0, 0, 128}));
  EXPECT_EQ(child->displayedOpacity(), 128);
  EXPECT_EQ(child->displayedColor(), (Color3B{255, 0, 0}));

  a->play("fade");  // the body's bone at half opacity, and the arm's bone below it
  auto& v = w.draw();
  // 128 x 0.5 is 64. Vertex 4 begins the arm's quad: the arm has no opacity key in "fade" and
  // takes the body's.
  EXPECT_EQ(v[0].color.a, 64);
  EXPECT_EQ(v[4].color.a, 64);
}

TEST(Armature, NegativeXScaleMirrorsAboutItsPosition) {
  ArmatureWorld w;
  auto a = w.figure();
  a->setScaleX(-1);
  w.draw();
  // Unmirrored, the arm's centre is at 10 + 97.5 = 107.5, which is 7.5 right of the position;
  // mirrored, it is 7.5 left.
  expectNear(w.quadCentre(1), Vec2{100 - 7.5, 100});
}

TEST(Armature, SwapKeysShowTheAlternativePictureUntilTheNextSwap) {
  ArmatureWorld w;
  auto a = w.figure();
  // Draws anew on every call, so each reading shows the current picture; vertex 4 is the first of
  // the arm's quad.
  auto armU = [&] { return w.draw()[4].u; };
  const float own = armU();
  a->play("fade");
  EXPECT_FLOAT_EQ(armU(), 30.0f / 64);
  // 16 steps are about 0.267 s, just past the empty swap key at 0.25 s that brings back the part's
  // own frame.
  w.steps(16);
  EXPECT_FLOAT_EQ(armU(), own);
}

TEST(Armature, AnAttachedNodeFollowsItsBone) {
  ArmatureWorld w;
  auto a = w.figure();
  auto held = Node::create();
  ASSERT_TRUE(a->attachToBone(held, "arm"));
  EXPECT_FALSE(a->attachToBone(Node::create(), "tail"));
  a->play("hit");
  w.steps(20);
  expectNear(held->convertToWorldSpace({0, 0}), Vec2{10, 30} + kSkeletonToScene);
  EXPECT_NEAR(held->rotation(), 90, 1e-9);
  auto m = a->boneToNodeTransform("arm");
  ASSERT_TRUE(m);
  // Node space starts at the content box's corner, (-10, 0) in the skeleton, hence the added (10,
  // 0).
  expectNear(m->apply({0, -10}), Vec2{0, 30} + Vec2{10, 0});
}

TEST(ArmatureLibrary, MissingOrUnknownArmaturesGiveAnEmptyFigureAndOneReport) {
  ArmatureWorld w;
  EXPECT_FALSE(w.library->registerFile("t/nothing"));
  EXPECT_FALSE(w.library->registerFile("t/nothing"));
  EXPECT_EQ(w.log.missing, (std::vector<std::string>{"t/nothing.arm"}));
  auto a = Armature::create("nothing");
  // Even an unregistered name gives a usable node, so callers need no null check.
  ASSERT_TRUE(a);
  EXPECT_EQ(a->contentSize(), (Size{0, 0}));
  EXPECT_FALSE(a->play("run"));
  w.scene->addChild(a);
  w.steps(2);
  EXPECT_TRUE(w.draw().empty());
  ASSERT_EQ(w.log.errors.size(), 2u);
  EXPECT_NE(w.log.errors[0].find("not registered: nothing"), std::string::npos);

  auto b = w.figure();
  EXPECT_FALSE(b->play("runn"));
  EXPECT_FALSE(b->play("runn"));
  EXPECT_EQ(w.log.errors.size(), 3u);  // an unknown movement is reported once per armature
}

TEST(ArmatureLibrary, ABadFileIsLoggedWithFileAndField) {
  ArmatureWorld w;
  // The misspelt key is deliberate: an unknown field must reject the whole file, and the message
  // must give its path with a zero-based bone index.
  w.res.write("t/broken.arm", R"({"atlas": "t/figure", "bones": [{"name": "root", "parnet": "x"}]})");
  EXPECT_FALSE(w.library->registerFile("t/broken"));
  ASSERT_EQ(w.log.errors.size(), 1u);
  EXPECT_NE(w.log.errors[0].find("t/broken.arm: bones[0].parnet: unknown field"), std::string::npos);
}

}  // namespace
}  // namespace eng::test
