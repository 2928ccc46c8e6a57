// When actions and delayed calls run: whole steps, booking order, scene entry, pause, time scale.
#include <memory>
#include <string>
#include <vector>

#include "action_fixture.h"

namespace eng::test {
namespace {

// Pins down on which step actions and delayed calls run, by counting director steps against delays
// in seconds. Work becomes due on the first step whose accumulated scaled time reaches it, and
// calls due together run in booking order. Time does not count while a node is off the scene or
// paused. Sequences and repeats measure from their own running time, while a call booked again
// from its callback starts afresh on that step.
class Timing : public ActionTest {};

TEST_F(Timing, DelaysTakeWholeStepsWithoutDrift) {
  // Delays round up to whole steps: 0.02 s is 1.2 steps and takes 2, while 0.1 s is exactly 6 and
  // must not slip to 7. At time scale 0.2 the same 0.1 s takes 30. Zero still waits for one step.
  struct Case {
    double delay;
    double timeScale;
    int steps;
  } cases[] = {{0, 1, 1},   {0.01, 1, 1}, {0.02, 1, 2}, {0.03, 1, 2},   {0.06, 1, 4},
               {0.1, 1, 6}, {0.3, 1, 18}, {1.0, 1, 60}, {0.1, 0.2, 30}, {0, 0.2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "delay " << c.delay << " at time scale " << c.timeScale);
    // The cases share one director, so each sets its scale rather than inheriting the last one.
    director.setTimeScale(c.timeScale);
    auto node = addNode();
    bool fired = false;
    performWithDelay(node.get(), c.delay, [&] { fired = true; });
    EXPECT_EQ(stepsUntil([&] { return fired; }), c.steps);
  }
}

TEST_F(Timing, ADelayReArmedFromItsOwnCallbackKeepsItsPeriod) {
  // The fight tick: 0.1 s is six steps each time, 0.03 s two, never seven or one.
  for (auto [period, expected] : {std::pair{0.1, 10}, std::pair{0.03, 30}, std::pair{0.06, 15}}) {
    SCOPED_TRACE(period);
    auto node = addNode();
    int ticks = 0;
    std::function<void()> tick = [&] {
      ++ticks;
      performWithDelay(node.get(), period, tick);
    };
    performWithDelay(node.get(), period, tick);
    steps(60);
    // Rounding is paid on every booking: 0.03 s takes two steps each time, so 60 steps give 30
    // ticks, not the 33 that fit into one second.
    EXPECT_EQ(ticks, expected);
    // Cancels the call still pending, which refers to locals of this loop pass.
    node->removeFromParent();
  }
}

TEST_F(Timing, PartsOfASequenceEndOnTheSameStepsAsSeparateDelays) {
  auto node = addNode();
  std::vector<uint64_t> at;
  auto mark = [&] { at.push_back(director.frameIndex()); };
  // During the first step after this the index still reads the same value, so step n records start
  // + n - 1.
  const uint64_t start = director.frameIndex();
  node->runAction(Sequence::create({DelayTime::create(0.1), CallFunc::create(mark), DelayTime::create(0.1),
                                    CallFunc::create(mark), DelayTime::create(0.03), CallFunc::create(mark)}));
  steps(20);
  EXPECT_EQ(at, (std::vector<uint64_t>{start + 5, start + 11, start + 13}));  // steps 6, 12, 14
}

TEST_F(Timing, DelayZeroRunsInTheNextStepInBookingOrder) {
  auto a = addNode(), b = addNode();
  std::vector<std::string> log;
  performWithDelay(b.get(), 0, [&] { log.push_back("b1"); });
  performWithDelay(a.get(), 0, [&] {
    log.push_back("a1");
    // Booked during a step: waits for the next one, even with no delay.
    performWithDelay(a.get(), 0, [&] { log.push_back("a2"); });
    performWithDelay(b.get(), 0, [&] { log.push_back("b2"); });
  });
  EXPECT_TRUE(log.empty());
  steps(1);
  // Booking order decides, not the order in which the nodes were added: a joined the scene first,
  // yet b's call runs first.
  EXPECT_EQ(log, (std::vector<std::string>{"b1", "a1"}));
  steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"b1", "a1", "a2", "b2"}));
}

TEST_F(Timing, StopAllActionsCancelsCallsDueLaterInTheSameStep) {
  auto enemy = addNode();
  enemy->runAction(MoveBy::create(1, {60, 0}));
  auto child = Node::create();
  enemy->addChild(child);
  int deaths = 0;
  bool childRan = false;
  auto hit = [&] {
    ++deaths;
    enemy->stopAllActions();
  };
  performWithDelay(enemy.get(), 0.1, hit);
  performWithDelay(child.get(), 0.1, [&] { childRan = true; });
  performWithDelay(enemy.get(), 0.1, hit);
  steps(6);
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(childRan);  // the children's actions are left alone
  steps(60);
  // The move was booked first, so it had its sixth step before the hit stopped it: 60 units a
  // second for 0.1 s.
  EXPECT_NEAR(enemy->position().x, 6, 1e-9);  // the move stopped with the rest
}

TEST_F(Timing, ActionsOnANodeOffTheSceneWaitAndStartOnEntering) {
  auto node = Node::create();
  bool fired = false;
  node->runAction(MoveTo::create(0.1, {100, 0}));
  performWithDelay(node.get(), 0.05, [&] { fired = true; });
  EXPECT_EQ(node->numberOfRunningActions(), 2u);  // booked, so they count as running
  steps(30);
  EXPECT_FALSE(fired);
  EXPECT_EQ(node->position(), (Vec2{0, 0}));
  // The caller places the node after booking: the move measures from there.
  node->setPosition(50, 20);
  scene->addChild(node);
  steps(2);
  EXPECT_FALSE(fired);
  steps(1);
  EXPECT_TRUE(fired);
  steps(3);
  // A displacement fixed at booking, from (0, 0), would have ended at (150, 20).
  EXPECT_EQ(node->position(), (Vec2{100, 0}));
}

TEST_F(Timing, APausedNodeHoldsItsActionsAndDelays) {
  auto node = addNode();
  bool fired = false;
  node->runAction(MoveBy::create(0.1, {60, 0}));
  performWithDelay(node.get(), 0.1, [&] { fired = true; });
  steps(3);
  node->pause();
  steps(20);
  EXPECT_DOUBLE_EQ(node->position().x, 30);
  EXPECT_FALSE(fired);
  // Work booked while paused waits too.
  bool bookedWhilePaused = false;
  // Even a call without delay is held by the pause, and runs once the node resumes.
  performWithDelay(node.get(), 0, [&] { bookedWhilePaused = true; });
  steps(1);
  EXPECT_FALSE(bookedWhilePaused);
  node->resume();
  steps(3);
  EXPECT_DOUBLE_EQ(node->position().x, 60);
  EXPECT_TRUE(fired);
  EXPECT_TRUE(bookedWhilePaused);
}

TEST_F(Timing, TheSettingsOpeningAnActionShowInTheFrameItIsBookedIn) {
  // Booked from a delayed call, after the step's actions have run: the frame drawn after that step
  // shows the settings the action opens with; what follows them keeps its steps.
  const Vec2 home{5, 7};
  int calls = 0;
  struct Case {
    const char* what;
    std::shared_ptr<Action> action;
    bool paused;
    bool visible;  // in the frame drawn after the booking step
    Vec2 at;
    int showsOnStep;  // steps after booking until it shows again; 0: not watched
  };
  // Place and Hide show early only while nothing else stands before them. A call, a wait or a flip
  // in front holds back itself and whatever follows it until the next step.
  const Case cases[] = {
      {"hide, wait, show", Sequence::create({Hide::create(), DelayTime::create(0.3), Show::create()}), false, false,
       home, 18},
      {"a loop that places, then moves",
       RepeatForever::create(Sequence::create({Place::create({0, 222}), MoveBy::create(2, {840, 0})})),
       false,
       true,
       {0, 222},
       0},
      {"settings after settings", Sequence::create({Place::create({1, 2}), Hide::create()}), false, false, {1, 2}, 0},
      {"a call opens: nothing before the step",
       Sequence::create({CallFunc::create([&calls] { ++calls; }), Hide::create()}), false, true, home, 0},
      {"a wait opens", Sequence::create({DelayTime::create(0.1), Hide::create()}), false, true, home, 0},
      {"a flip of the visibility is not a setting", ToggleVisibility::create(), false, true, home, 0},
      {"a paused node waits", Sequence::create({Hide::create(), DelayTime::create(1)}), true, true, home, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto node = addNode(home);
    if (c.paused) node->pause();
    auto booker = addNode();
    // The call is booked on a second node because a paused node would hold its own delayed call
    // and the action would never be booked.
    performWithDelay(booker.get(), 0, [&] { node->runAction(c.action); });
    steps(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node->isVisible(), c.visible);
    EXPECT_EQ(node->position(), c.at);
    if (c.showsOnStep > 0) {
      // Applying the hide early takes nothing from the wait: 0.3 s is still 18 steps.
      EXPECT_EQ(stepsUntil([&] { return node->isVisible(); }), c.showsOnStep);
    }
    // Also cancels what is still pending, so the counting call cannot run during a later case.
    node->removeFromParent();
    booker->removeFromParent();
  }
}

TEST_F(Timing, TheTimeScaleSlowsActions) {
  director.setTimeScale(0.2);
  auto node = addNode();
  node->runAction(MoveBy::create(1, {100, 0}));
  steps(60);
  EXPECT_NEAR(node->position().x, 20, 1e-9);
  director.setTimeScale(1);
  // The slowed steps covered 0.2 s of the move; the remaining 0.8 s takes 48 steps at full speed.
  steps(48);
  EXPECT_EQ(node->position().x, 100);
}

TEST_F(Timing, RepeatsCarryTheirRemainderIntoTheNextLoop) {
  // 0.04 s loops do not fit whole steps; over 1 s there must be 25 of them, not 20.
  auto node = addNode();
  int loops = 0;
  node->runAction(
      RepeatForever::create(Sequence::create({DelayTime::create(0.04), CallFunc::create([&] { ++loops; })})));
  steps(60);
  // Restarting each loop on a step boundary would cost three steps a loop and give 20.
  EXPECT_EQ(loops, 25);

  auto mover = addNode();
  mover->runAction(Repeat::create(MoveBy::create(0.04, {10, 0}), 5));
  steps(3);  // 0.05 s: one loop and a quarter
  // The 0.01 s left over from the first loop is spent in the second: 10 + 10 * 0.25 = 12.5.
  EXPECT_NEAR(mover->position().x, 12.5, 1e-9);
  steps(9);  // 0.2 s: all five
  EXPECT_NEAR(mover->position().x, 50, 1e-9);
  EXPECT_EQ(mover->numberOfRunningActions(), 0u);
}

TEST_F(Timing, ARepeatOfNoLengthRunsOnceAStep) {
  auto node = addNode();
  int calls = 0;
  // An endless loop of no length could never use up a step's time, so it is held to one pass a
  // step.
  node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
  steps(5);
  EXPECT_EQ(calls, 5);
  node->runAction(Repeat::create(CallFunc::create([&] { calls += 100; }), 3));
  steps(1);
  // The finite repeat runs all three passes in a single step, next to one more from the endless
  // loop: 5 + 1 + 300.
  EXPECT_EQ(calls, 306);
}

TEST_F(Timing, SpeedScalesTheTimeOfItsAction) {
  auto node = addNode();
  auto speed = Speed::create(MoveBy::create(1, {60, 0}), 2);
  node->runAction(speed);
  steps(15);
  EXPECT_NEAR(node->position().x, 30, 1e-9);
  // The rate can change while the action runs. 15 steps at double rate used 0.5 s of the move, and
  // the other 0.5 s at half rate takes 60 steps.
  speed->setRate(0.5);
  steps(60);
  EXPECT_EQ(node->position().x, 60);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Timing, ATaggedDelayedCallCanBeCancelledAlone) {
  auto node = addNode();
  bool kept = false, cancelled = false;
  performWithDelay(
      node.get(), 0.1, [&] { cancelled = true; }, 7);
  performWithDelay(node.get(), 0.1, [&] { kept = true; });
  ASSERT_NE(node->getActionByTag(7), nullptr);
  // Both calls are on the same node and due together; the tag singles out one and leaves the other
  // booked.
  node->stopActionByTag(7);
  steps(6);
  EXPECT_FALSE(cancelled);
  EXPECT_TRUE(kept);
  EXPECT_EQ(performWithDelay(nullptr, 0, [] {}), nullptr);
}

}  // namespace
}  // namespace eng::test
