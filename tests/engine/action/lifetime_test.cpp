// Callbacks that remove their own node or stop their own action, at any depth of nesting.
#include <string>
#include <vector>

#include "action_fixture.h"

namespace eng::test {
namespace {

// Runs callbacks that remove, stop or release the very node whose action is calling them, and
// checks what still runs afterwards. The first two tests repeat one scenario under each wrapper in
// a table, because the ending has to pass through every level of nesting. Tests that expect a node
// to be freed drop their own shared pointers and watch it through a weak pointer or a Handle.
class Lifetime : public ActionTest {};

using Wrap = std::function<std::shared_ptr<Action>(std::shared_ptr<FiniteTimeAction>)>;

struct Wrapper {
  const char* name;
  Wrap wrap;
};

const Wrapper kWrappers[] = {
    {"alone", [](auto a) { return a; }},
    {"in a repeat", [](auto a) { return Repeat::create(a, 3); }},
    {"in a repeat forever", [](auto a) { return RepeatForever::create(a); }},
    {"in an ease", [](auto a) { return Ease::create(a, easing::quadOut); }},
    {"in a spawn",
     [](auto a) {
       // The one-second wait outlasts the sequences under test, so the spawn still has a running
       // part when the callback ends things.
       return Spawn::create({a, DelayTime::create(1)});
     }},
    {"in a sequence",
     [](auto a) {
       return Sequence::create({a, DelayTime::create(1)});
     }},
    {"at a speed", [](auto a) { return Speed::create(a, 2); }},
};

TEST_F(Lifetime, ACallAfterRemoveSelfInTheSameSequenceStillRuns) {
  for (const Wrapper& w : kWrappers) {
    SCOPED_TRACE(w.name);
    auto effect = addNode();
    std::weak_ptr<Node> freed = effect;
    Handle<Node> handle(effect);
    std::vector<std::string> log;
    effect->runAction(w.wrap(Sequence::create({
        DelayTime::create(0.05),
        RemoveSelf::create(),
        CallFunc::create([&] { log.push_back(handle ? "still there" : "done"); }),
        CallFunc::create([&] { log.push_back("second"); }),
        DelayTime::create(0.1),
        CallFunc::create([&] { log.push_back("too late"); }),
    })));
    // The scene's reference must be the last one left, or the weak pointer below could not expire.
    effect.reset();
    // Three steps reach the 0.05 s wait at normal speed; the eased and double-speed variants get
    // there sooner.
    steps(3);
    EXPECT_EQ(log, (std::vector<std::string>{"done", "second"}));
    EXPECT_TRUE(freed.expired());  // freed at the end of that step
    steps(30);
    // Half a second is long enough for the repeats to start another loop, so a count of two also
    // shows that none did.
    EXPECT_EQ(log.size(), 2u);
  }
}

TEST_F(Lifetime, ACallbackMayStopItsOwnSequence) {
  for (const Wrapper& w : kWrappers) {
    SCOPED_TRACE(w.name);
    auto node = addNode();
    std::vector<std::string> log;
    node->runAction(w.wrap(Sequence::create({
        CallFunc::create([&] {
          log.push_back("stop");
          // Stopping is stricter than RemoveSelf: here not even the next instant call of the
          // sequence runs, and the wrappers start no further loop.
          node->stopAllActions();
        }),
        CallFunc::create([&] { log.push_back("after stop"); }),
        MoveBy::create(0.1, {10, 0}),
    })));
    steps(10);
    EXPECT_EQ(log, (std::vector<std::string>{"stop"}));
    EXPECT_EQ(node->position().x, 0);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
  }
}

TEST_F(Lifetime, ACallbackMayRemoveItsNodeAndItsParent) {
  auto panel = addNode();
  auto button = Node::create();
  panel->addChild(button);
  Handle<Node> buttonHandle(button), panelHandle(panel);
  int sparks = 0;
  button->runAction(RepeatForever::create(MoveBy::create(0.05, {1, 0})));
  performWithDelay(button.get(), 0.1, [&] { ++sparks; });
  button->runAction(Sequence::create({DelayTime::create(0.1), CallFunc::create([&] {
                                        // The dialog's button closes its dialog.
                                        panelHandle->removeFromParent();
                                        // The handle is already empty while the button's own
                                        // callback is still executing.
                                        EXPECT_FALSE(buttonHandle);
                                      })}));
  performWithDelay(button.get(), 0.1, [&] { sparks += 10; });
  button.reset();
  panel.reset();
  steps(6);
  // All three are due at 0.1 s and run in booking order: the first call adds 1, the sequence
  // removes the panel, and the call that would add 10 is dropped.
  EXPECT_EQ(sparks, 1);  // the call booked after the removing one is cancelled
  steps(10);
  EXPECT_EQ(director.actions().size(), 0u);
}

TEST_F(Lifetime, ANodeRemovedWhileItsActionWaitsLeavesNothingRunning) {
  auto node = addNode();
  bool fired = false;
  node->runAction(Sequence::create({DelayTime::create(0.5), CallFunc::create([&] { fired = true; })}));
  node->runAction(Blink::create(1, 5));
  steps(3);
  node->removeFromParent();
  // Checked before another step: removal cancels the actions at once, although the test still
  // holds the node.
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
  steps(60);
  EXPECT_FALSE(fired);
  // A removed node takes no new work.
  EXPECT_EQ(node->runAction(MoveBy::create(1, {1, 1})), nullptr);
}

TEST_F(Lifetime, ANodeDroppedByItsCallbackEndsItsActionSafely) {
  // The last owner lets go of a node from inside the node's own sequence.
  auto holder = addNode();
  auto node = Node::create();
  holder->addChild(node);
  std::weak_ptr<Node> gone = node;
  bool after = false;
  node->runAction(Sequence::create({
      DelayTime::create(0.05),
      CallFunc::create([&] {
        // This local keeps the node alive until the callback returns, so the test's last reference
        // goes while the sequence is partway through.
        auto last = node->detachFromParent();
        node.reset();
      }),
      CallFunc::create([&] { after = true; }),
      Blink::create(0.1, 2),
  }));
  steps(3);
  EXPECT_TRUE(gone.expired());
  EXPECT_FALSE(after);
  steps(10);
  EXPECT_EQ(director.actions().size(), 0u);
}

}  // namespace
}  // namespace eng::test
