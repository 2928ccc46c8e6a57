/*
 * Feeds touches straight into a dispatcher and checks which nodes hear them. Most nodes are pads
 * that write their name, the phase and the finger to a shared log, so one comparison covers both
 * the receivers and their order. A touch begins by offering itself to nodes from front to back;
 * those that claim it get its later phases, wherever the finger goes. Handlers run inside the
 * call, so the log can be checked right after it, whereas a scene replacement waits for a director
 * step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/touch_dispatcher.h"
#include "engine/scene/director.h"

namespace eng {
namespace {

using Log = std::vector<std::string>;

// The defaults describe an ordinary button: it claims the touch, keeps it from nodes behind, and
// takes one finger at a time. Tests name just the options they change.
struct Pad {
  bool claim = true;
  bool swallow = true;
  bool multi = false;
  bool observer = false;
};

// A square that logs every phase it hears as "<name>.<phase><finger>".
std::shared_ptr<Node> pad(Log& log, const std::string& name, Rect box, Pad opt = {}) {
  auto n = Node::create();
  n->setName(name);
  n->setPosition(box.origin);
  n->setContentSize(box.size);
  // The handlers hold the log by reference, so it must outlive any touch sent to the node; name
  // and options are copied because they are gone when this function returns.
  n->setTouchListener({
      .onBegan =
          [&log, name, opt](const Touch& t) {
            log.push_back(name + ".began" + std::to_string(t.id));
            // This answer decides whether the pad hears the rest of the touch. The began is logged
            // either way, so a refusing pad still shows that it was asked.
            return opt.claim;
          },
      .onMoved = [&log, name](const Touch& t) { log.push_back(name + ".moved" + std::to_string(t.id)); },
      .onEnded = [&log, name](const Touch& t) { log.push_back(name + ".ended" + std::to_string(t.id)); },
      .onCancelled = [&log, name](const Touch& t) { log.push_back(name + ".cancelled" + std::to_string(t.id)); },
      .swallow = opt.swallow,
      .multiTouch = opt.multi,
      .observer = opt.observer,
  });
  return n;
}

class TouchDispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    director.replaceScene(scene);
    director.step();
  }
  // Down and up at one point with no director step between them.
  void tap(Vec2 p, int id = 0) {
    touches.began(id, p);
    touches.ended(id, p);
  }
  const Rect full{{0, 0}, {100, 100}};
  Director director;
  std::shared_ptr<Scene> scene = Node::create<Scene>();
  TouchDispatcher touches;
  Log log;
};

// Every pad refuses, so the down travels through all six and the log spells out the full order. A
// higher z comes first, and a whole subtree is finished before the next sibling. Within a subtree,
// children at z 0 come before their parent and the child at z -1 after it.
TEST_F(TouchDispatch, GoesFrontToBackInReverseDrawOrder) {
  const Pad pass{.claim = false};
  auto parent = pad(log, "parent", full, pass);
  scene->addChild(parent, 0);
  parent->addChild(pad(log, "behind", full, pass), -1);  // drawn under its parent
  parent->addChild(pad(log, "childA", full, pass), 0);
  parent->addChild(pad(log, "childB", full, pass), 0);  // same z, added later: over childA
  scene->addChild(pad(log, "high", full, pass), 5);
  scene->addChild(pad(log, "low", full, pass), -2);
  touches.began(0, {50, 50});
  EXPECT_EQ(log,
            (Log{"high.began0", "childB.began0", "childA.began0", "parent.began0", "behind.began0", "low.began0"}));
  EXPECT_FALSE(touches.isActive(0));  // nobody claimed it
}

// From the front: elsewhere is missed, top refuses, middle claims but lets the touch through, and
// bottom claims as well. The later phases then go to middle and bottom in the order they claimed,
// and top hears no more.
TEST_F(TouchDispatch, SwallowingClaimStopsTheBeganAndOwnsTheRest) {
  scene->addChild(pad(log, "bottom", full));
  scene->addChild(pad(log, "middle", full, {.swallow = false}));
  scene->addChild(pad(log, "top", full, {.claim = false}));
  scene->addChild(pad(log, "elsewhere", {{200, 200}, {10, 10}}));
  touches.began(0, {50, 50});
  touches.moved(0, {300, 300});  // off every box: claimants still hear it
  touches.ended(0, {300, 300});
  EXPECT_EQ(log, (Log{"top.began0", "middle.began0", "bottom.began0", "middle.moved0", "bottom.moved0", "middle.ended0",
                      "bottom.ended0"}));
}

TEST_F(TouchDispatch, HiddenSubtreesGetNothingButOpacityZeroDoes) {
  scene->addChild(pad(log, "under", full));
  auto hidden = pad(log, "hidden", full);
  hidden->setVisible(false);
  // Visible in itself, so its silence comes from the hidden parent.
  hidden->addChild(pad(log, "childOfHidden", full));
  scene->addChild(hidden);
  // Covers 0 to 40 on both axes. The tap at 20 lands here and is swallowed despite the zero
  // opacity; the tap at 60 misses it and falls through to the pad named under.
  auto clear = pad(log, "clear", {{0, 0}, {40, 40}});
  clear->setOpacity(0);
  scene->addChild(clear);
  auto disabled = pad(log, "disabled", full);
  disabled->clearTouchListener();
  scene->addChild(disabled);
  auto plain = Node::create();  // a panel without a handler blocks nothing
  plain->setContentSize({100, 100});
  scene->addChild(plain);

  tap({20, 20});
  tap({60, 60});
  EXPECT_EQ(log, (Log{"clear.began0", "clear.ended0", "under.began0", "under.ended0"}));
}

// The icon covers 0 to 10 and its badge 30 to 40, so the joint box runs from 0 to 40. Taps at 35
// and 20 are inside and the one at 45 is not, which gives two pairs in the log.
TEST_F(TouchDispatch, HitBoxIsTheUnionWithChildren) {
  auto icon = pad(log, "icon", {{0, 0}, {10, 10}});
  auto badge = Node::create();
  badge->setPosition(30, 30);
  badge->setContentSize({10, 10});
  icon->addChild(badge);
  scene->addChild(icon);
  tap({35, 35});
  tap({20, 20});  // inside the union's box, outside both nodes
  tap({45, 45});
  EXPECT_EQ(log, (Log{"icon.began0", "icon.ended0", "icon.began0", "icon.ended0"}));
}

TEST_F(TouchDispatch, HandlerMayRemoveItsNodeOrTheScene) {
  auto self = pad(log, "self", full);
  // Takes the place of the pad's own listener, which is why these entries carry no finger number.
  // The lambdas refer to the local variable and hold no shared pointer, so the node does not keep
  // itself alive.
  self->setTouchListener({.onBegan =
                              [&](const Touch&) {
                                log.push_back("self.began");
                                self->removeFromParent();
                                return true;
                              },
                          .onEnded = [&](const Touch&) { log.push_back("self.ended"); }});
  scene->addChild(pad(log, "below", full));
  scene->addChild(self);
  tap({50, 50});  // the removed claimant still swallows the down and hears nothing more
  // Drops the test's own reference to the removed node; the next tap must then reach the pad
  // below.
  self.reset();
  director.step();
  tap({50, 50});
  EXPECT_EQ(log, (Log{"self.began", "below.began0", "below.ended0"}));

  log.clear();
  // A raw pointer, because the shared one is reset before the tap and the handler still has to
  // reach the old scene.
  Scene* current = scene.get();
  auto killer = Node::create();
  killer->setContentSize({100, 100});
  killer->setTouchListener({.onBegan =
                                [&](const Touch&) {
                                  log.push_back("killer.began");
                                  director.replaceScene(Node::create<Scene>());
                                  current->removeAllChildren();
                                  // Neither claims nor swallows, so the pad named below would be
                                  // next in line. It stays silent because the handler has just
                                  // taken it out of the scene.
                                  return false;
                                },
                            .swallow = false});
  scene->addChild(killer);
  std::weak_ptr<Scene> old = scene;
  // From here the test holds just a weak pointer. The old scene has to last through the tap, while
  // its handler is running, and be freed by the step that follows.
  scene.reset();
  tap({50, 50});
  EXPECT_EQ(log, (Log{"killer.began"}));
  director.step();
  EXPECT_TRUE(old.expired());
}

TEST_F(TouchDispatch, NodeAddedDuringATouchMissesItsLaterPhases) {
  // The spotlight acts on touch-down and puts up the next dialog; the lift must not click it.
  std::shared_ptr<Node> dialog;
  auto spot = Node::create();
  spot->setContentSize({100, 100});
  // The dialog covers the same area at a higher z, so a fresh hit test on the lift would find it.
  // Later phases go to those who claimed the down, and the dialog was not there then; the next tap
  // is a new touch and does reach it.
  spot->setTouchListener({.onBegan = [&](const Touch&) {
    dialog = pad(log, "dialog", full);
    scene->addChild(dialog, 10);
    spot->removeFromParent();
    return true;
  }});
  scene->addChild(spot);
  touches.began(0, {50, 50});
  touches.moved(0, {51, 51});
  touches.ended(0, {51, 51});
  EXPECT_TRUE(log.empty());
  tap({50, 50});
  EXPECT_EQ(log, (Log{"dialog.began0", "dialog.ended0"}));
}

// Single was added last and so is asked first, and neither pad swallows. The final cancel covers
// fingers 2 and 3, since finger 1 has already ended: multi alone holds finger 2, while both pads
// hold finger 3.
TEST_F(TouchDispatch, SingleTouchNodesTakeOneFingerMultiTouchNodesEvery) {
  scene->addChild(pad(log, "multi", full, {.swallow = false, .multi = true}));
  scene->addChild(pad(log, "single", full, {.swallow = false}));
  touches.began(1, {10, 10});
  touches.began(2, {20, 20});  // "single" is busy with finger 1: it passes finger 2 by
  touches.ended(1, {10, 10});
  touches.began(3, {30, 30});  // free again
  touches.cancelAll();
  EXPECT_EQ(log, (Log{"single.began1", "multi.began1", "multi.began2", "single.ended1", "multi.ended1", "single.began3",
                      "multi.began3", "multi.cancelled2", "single.cancelled3", "multi.cancelled3"}));
}

TEST_F(TouchDispatch, ObserverSeesEveryTouchFirstAndClaimsNothing) {
  scene->addChild(pad(log, "screen", full));
  scene->addChild(pad(log, "dialog", full), 10);
  // At the very back, with a box of 1 by 1 and a refusal, this pad could not hear a touch at (50,
  // 50) by the usual rules. The observer flag lifts the hit test, the order and the need to claim.
  scene->addChild(pad(log, "ripple", {{0, 0}, {1, 1}}, {.claim = false, .observer = true}), -5);
  touches.began(0, {50, 50});
  touches.ended(0, {50, 50});
  EXPECT_EQ(log, (Log{"ripple.began0", "dialog.began0", "ripple.ended0", "dialog.ended0"}));
}

TEST_F(TouchDispatch, AClippingWindowHidesItsChildrenOutsideIt) {
  // The item spans 0 to 100, but the window passes on just points with x below 50, so the tap at
  // 70 is withheld and the one at 30 arrives. The window sits at the origin, where its own and the
  // scene's coordinates agree.
  struct Window : Node {
    bool passesTouchToChildren(Vec2 p) const override { return p.x < 50; }
  };
  auto window = Node::create<Window>();
  window->addChild(pad(log, "item", full));
  scene->addChild(window);
  tap({70, 50});
  tap({30, 50});
  EXPECT_EQ(log, (Log{"item.began0", "item.ended0"}));
}

// The cancel comes before the new down, so the node sees each down closed by an ended or
// cancelled, and this one-finger pad is free to claim again.
TEST_F(TouchDispatch, SecondDownOfTheSameFingerCancelsTheFirst) {
  scene->addChild(pad(log, "a", full));
  touches.began(0, {10, 10});
  touches.began(0, {20, 20});
  touches.ended(0, {20, 20});
  EXPECT_EQ(log, (Log{"a.began0", "a.cancelled0", "a.began0", "a.ended0"}));
}

TEST_F(TouchDispatch, TouchCarriesStartAndPreviousPoints) {
  std::vector<Touch> seen;
  auto n = Node::create();
  n->setContentSize({100, 100});
  n->setTouchListener({.onBegan = [&](const Touch& t) { return seen.push_back(t), true; },
                       .onMoved = [&](const Touch& t) { seen.push_back(t); },
                       .onEnded = [&](const Touch& t) { seen.push_back(t); }});
  scene->addChild(n);
  touches.began(4, {10, 10});
  touches.moved(4, {20, 15});
  touches.ended(4, {30, 12});
  // Stops the test here if a phase is lost, since the lines below index the third entry. That
  // entry keeps the down point as its start and the move's point, not the down's, as its previous
  // one.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].id, 4);
  EXPECT_EQ(seen[2].start, (Vec2{10, 10}));
  EXPECT_EQ(seen[2].previous, (Vec2{20, 15}));
  EXPECT_EQ(seen[2].location, (Vec2{30, 12}));
}

}  // namespace
}  // namespace eng
