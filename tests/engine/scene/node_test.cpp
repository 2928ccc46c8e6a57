/*
 * Drives a Director by hand, with no renderer, to pin down when nodes enter, leave and are freed,
 * how children are ordered and placed, and how the design frame is fitted to a window. A scene
 * given to replaceScene is entered by the next step(), so tests that need a live tree step once
 * before adding to it. Probe nodes write to a log owned by the test, which makes the moment of
 * each enter and exit visible.
 */
#include <gtest/gtest.h>

#include "engine/scene/director.h"

namespace eng {
namespace {

// Holds a plain pointer to the log, so the vector must outlive each call of onEnter and onExit.
struct Probe : Node {
  std::vector<std::string>* log;
  std::string label;
  Probe(std::vector<std::string>* l, std::string n) : log(l), label(std::move(n)) {}
  void onEnter() override { log->push_back(label + ".enter"); }
  void onExit() override { log->push_back(label + ".exit"); }
};

TEST(Node, RemovalDetachesAtOnceAndFreesAtEndOfStep) {
  Director d;
  auto scene = Node::create<Scene>();
  d.replaceScene(scene);
  d.step();
  std::vector<std::string> log;
  auto child = Node::create<Probe>(&log, "a");
  Handle<Probe> h(child);
  std::weak_ptr<Probe> raw = child;
  scene->addChild(child);
  // With the test's own reference gone, only the engine can keep the child alive, which is what
  // raw then measures.
  child.reset();
  EXPECT_EQ(log, (std::vector<std::string>{"a.enter"}));
  h->removeFromParent();
  EXPECT_EQ(log.back(), "a.exit");
  EXPECT_FALSE(h);              // disposed: handles answer null at once
  EXPECT_FALSE(raw.expired());  // memory stays for the rest of the step
  d.step();
  EXPECT_TRUE(raw.expired());
}

// A dialog bound to a screen goes when the screen is disposed, also when the dialog is a sibling
// of the screen's ancestor and that ancestor's parent is being disposed.
TEST(Node, DisposingATreeSurvivesAComponentRemovingAnotherBranch) {
  // Removes another node while its own owner is being disposed. The handle answers null once that
  // node is disposed, so a second removal is skipped.
  struct TakesAlong : Component {
    Handle<Node> other;
    void onDispose(Node&) override {
      if (auto* n = other.get()) n->removeFromParent();
    }
  };
  Director d;
  auto scene = Node::create<Scene>();
  d.replaceScene(scene);
  d.step();
  auto root = Node::create();
  auto screen = Node::create();
  root->addChild(screen);
  scene->addChild(root);
  // These fillers put the dialog at index 4 of 6, well behind the root at index 0. Disposing the
  // root's branch therefore takes out a later child of the scene while the scene itself is being
  // disposed.
  for (int i = 0; i < 3; ++i) scene->addChild(Node::create());
  auto dialog = Node::create();
  scene->addChild(dialog);
  scene->addChild(Node::create());  // one after it, so that its removal shifts the rest
  auto along = std::make_shared<TakesAlong>();
  along->other = dialog;
  screen->addComponent(along);
  Handle<Node> dialogH = dialog, screenH = screen;
  dialog.reset();
  screen.reset();
  root.reset();
  scene.reset();
  d.replaceScene(Node::create<Scene>());  // the old scene is disposed whole
  d.step();
  d.step();
  EXPECT_FALSE(dialogH);
  EXPECT_FALSE(screenH);
}

TEST(Node, EqualZKeepsOrderOfAddingAndNegativeZDrawsFirst) {
  Director d;
  auto root = Node::create();
  auto a = Node::create(), b = Node::create(), c = Node::create();
  root->addChild(a, 1);
  root->addChild(b, 1);
  root->addChild(c, -1);
  // With z of 1, 1 and -1 the order becomes c, a, b: sorting must be stable, or a and b could
  // swap.
  root->sortChildren();
  EXPECT_EQ(root->children()[0], c);
  EXPECT_EQ(root->children()[1], a);
  EXPECT_EQ(root->children()[2], b);
}

TEST(Node, ChildrenArePlacedFromTheParentsLowerLeftCorner) {
  Director d;
  auto parent = Node::create();
  parent->setContentSize({100, 50});
  parent->setAnchorPoint({0.5, 0.5});
  parent->setPosition(200, 100);
  auto child = Node::create();
  parent->addChild(child);
  child->setPosition(10, 0);
  // The parent's lower-left corner is at 200 - 0.5 * 100 = 150 and 100 - 0.5 * 50 = 75; the
  // child's offset of 10 gives (160, 75).
  Vec2 w = child->convertToWorldSpace({0, 0});
  EXPECT_DOUBLE_EQ(w.x, 160);
  EXPECT_DOUBLE_EQ(w.y, 75);
}

TEST(Node, PositiveRotationTurnsClockwise) {
  Director d;
  auto n = Node::create();
  n->setRotation(90);
  // The y axis points up, so a clockwise quarter turn takes (10, 0) to (0, -10); a
  // counterclockwise one would give (0, 10).
  Vec2 p = n->convertToWorldSpace({10, 0});
  EXPECT_NEAR(p.x, 0, 1e-9);
  EXPECT_NEAR(p.y, -10, 1e-9);
}

TEST(Director, SceneChangeAnswersTheNewSceneAtOnceAndEntersOnTheNextStep) {
  // Declared before the Director, and so destroyed after it, because the probe is still in the
  // running scene when the test ends.
  std::vector<std::string> log;
  Director d;
  auto first = Node::create<Scene>();
  d.replaceScene(first);
  d.step();
  auto second = Node::create<Scene>();
  auto probe = Node::create<Probe>(&log, "p");
  second->addChild(probe);
  d.replaceScene(second);
  EXPECT_EQ(d.runningScene(), second.get());
  EXPECT_TRUE(log.empty());
  d.step();
  EXPECT_EQ(log, (std::vector<std::string>{"p.enter"}));
}

TEST(Fit, GrowsOneAxisAndKeepsTheFrameWhole) {
  struct Case {
    Size pixels;
    Size visible;
    Vec2 origin;
  } cases[] = {
      {{2340, 1080}, {1560, 720}, {140, 0}},
      {{1024, 768}, {1280, 960}, {0, 120}},
      {{1920, 1080}, {1280, 720}, {0, 0}},
  };
  for (auto& c : cases) {
    // The smaller of the two axis ratios is the scale. For 2340 x 1080 it is 1080 / 720 = 1.5, so
    // 2340 / 1.5 = 1560 units are visible and the frame starts at (1560 - 1280) / 2 = 140. For
    // 1024 x 768 it is 0.8, which adds height instead: 960 units, 120 below the frame.
    Fit f = Fit::compute({1280, 720}, c.pixels);
    EXPECT_DOUBLE_EQ(f.visible.width, c.visible.width);
    EXPECT_DOUBLE_EQ(f.visible.height, c.visible.height);
    EXPECT_DOUBLE_EQ(f.frameOrigin().x, c.origin.x);
    EXPECT_DOUBLE_EQ(f.frameOrigin().y, c.origin.y);
  }
}

}  // namespace
}  // namespace eng
