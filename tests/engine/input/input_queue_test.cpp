/*
 * Checks how raw input becomes calls on nodes. The first test looks at the queue alone, turning
 * drained events into short strings; the others run a fixture in which events pass from the queue
 * to the router and on to listeners that append to one shared log. An expected log therefore fixes
 * both which calls arrive and their order. The queue must be drained and dispatched before the
 * director steps, and the key order test skips the queue and calls the router's key side directly.
 */
#include "engine/input/input_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_router.h"
#include "engine/input/text_input.h"
#include "engine/scene/director.h"

namespace eng {
namespace {

using Log = std::vector<std::string>;

// Coordinates are cut to a whole x, so a move of finger 0 to (4, 0) reads "move0@4". Whatever is
// neither a touch nor a key, such as a composition, comes out as "text".
std::string describe(const InputEvent& e) {
  if (auto* t = std::get_if<TouchEvent>(&e)) {
    // Indexed by the numeric value of the phase, so this order must match the enum's.
    const char* names[] = {"down", "move", "up", "cancel"};
    return std::string(names[static_cast<int>(t->phase)]) + std::to_string(t->id) + "@" +
           std::to_string(static_cast<int>(t->location.x));
  }
  if (auto* k = std::get_if<KeyEvent>(&e)) return (k->pressed ? "press" : "release") + std::to_string(int(k->key));
  return "text";
}

// Draining empties the queue, so a second call shows just what was queued after the first.
Log drained(InputQueue& q) {
  std::vector<InputEvent> out;
  q.drain(out);
  Log log;
  for (auto& e : out) log.push_back(describe(e));
  return log;
}

// Eleven calls become eight events. Finger 0's moves to 2, 3 and 4 fold into the place of the
// first one, ahead of finger 1's down, and keep the last position. The up and second down end that
// run, so the moves to 7 and 8 form a new entry instead of changing the earlier one.
TEST(InputQueue, MergesMovesPerFingerAndKeepsEveryDownAndUp) {
  InputQueue q;
  q.touchDown(0, {1, 0});
  q.touchMove(0, {2, 0});
  q.touchDown(1, {50, 0});
  q.touchMove(0, {3, 0});
  q.touchMove(1, {51, 0});
  q.touchMove(0, {4, 0});
  q.touchUp(0, {5, 0});
  q.touchDown(0, {6, 0});  // a second tap of the same finger inside the step
  q.touchMove(0, {7, 0});
  q.touchMove(0, {8, 0});
  q.touchUp(0, {9, 0});
  EXPECT_EQ(drained(q), (Log{"down0@1", "move0@4", "down1@50", "move1@51", "up0@5", "down0@6", "move0@8", "up0@9"}));
  EXPECT_TRUE(q.empty());
  EXPECT_TRUE(drained(q).empty());
}

class Routing : public ::testing::Test {
 protected:
  void SetUp() override {
    // The step below carries out the replacement, so that the scene is the running one before a
    // test adds nodes.
    director.replaceScene(scene);
    director.step();
  }
  // One logic step as the app runs it: the queue is drained before the director steps.
  void step() {
    std::vector<InputEvent> events;
    queue.drain(events);
    router.dispatch(events);
    director.step();
  }
  Director director;
  std::shared_ptr<Scene> scene = Node::create<Scene>();
  InputQueue queue;
  InputRouter router;
  Log log;
};

TEST_F(Routing, APressAndReleaseInsideOneStepBothArrive) {
  auto button = Node::create();
  button->setContentSize({100, 100});
  // The comma expression logs and then returns true; without that claim the node would hear no
  // moved or ended.
  button->setTouchListener(
      {.onBegan = [&](const Touch&) { return log.push_back("began"), true; },
       .onMoved = [&](const Touch& t) { log.push_back("moved" + std::to_string(int(t.location.x))); },
       .onEnded = [&](const Touch&) { log.push_back("ended"); }});
  button->setKeyListener(
      {.onPressed = [&](Key) { log.push_back("key down"); }, .onReleased = [&](Key) { log.push_back("key up"); }});
  scene->addChild(button);
  queue.touchDown(0, {10, 10});
  queue.touchUp(0, {10, 10});
  queue.keyDown(Key::J);
  queue.keyUp(Key::J);
  step();
  EXPECT_EQ(log, (Log{"began", "ended", "key down", "key up"}));

  // A drag sampled far faster than the frame rate reaches the node as one move a step, so the
  // step between two moves is the finger's travel in one frame.
  log.clear();
  queue.touchDown(0, {10, 10});
  step();
  // Twenty moves in one step arrive as the last, x = 30. The next twenty give 50, still delivered
  // before the up queued behind them.
  for (int x = 11; x <= 30; ++x) queue.touchMove(0, {double(x), 10});
  step();
  for (int x = 31; x <= 50; ++x) queue.touchMove(0, {double(x), 10});
  queue.touchUp(0, {50, 10});
  step();
  EXPECT_EQ(log, (Log{"began", "moved30", "moved50", "ended"}));
}

TEST_F(Routing, KeysGoFrontFirstToVisibleNodesWithoutRepeat) {
  // Captures the name by value because the listener outlives this call's parameter.
  auto listen = [&](const std::string& name) {
    auto n = Node::create();
    n->setKeyListener({.onPressed = [this, name](Key) { log.push_back(name + " down"); },
                       .onReleased = [this, name](Key) { log.push_back(name + " up"); }});
    return n;
  };
  // Added in the order back, front, hidden, so hidden would be asked first if visibility did not
  // rule it out.
  auto back = listen("back"), front = listen("front"), hidden = listen("hidden");
  hidden->setVisible(false);
  scene->addChild(back);
  scene->addChild(front);
  scene->addChild(hidden);
  router.keys().pressed(Key::Back);
  router.keys().pressed(Key::Back);  // held: an auto-repeat is no second press
  router.keys().released(Key::Back);
  router.keys().released(Key::Back);  // never pressed again: nothing
  router.keys().released(Key::K);     // pressed before anyone listened: nothing
  EXPECT_EQ(log, (Log{"front down", "back down", "front up", "back up"}));

  // A listener that leaves the scene: the rest of the old scene hears nothing.
  log.clear();
  // Replaces the whole listener, so front no longer logs a press. It still comes first on release,
  // and emptying the scene there keeps back from hearing that release.
  front->setKeyListener({.onReleased = [&](Key) {
    log.push_back("front leaves");
    scene->removeAllChildren();
  }});
  router.keys().pressed(Key::Back);
  router.keys().released(Key::Back);
  EXPECT_EQ(log, (Log{"back down", "front leaves"}));
}

// Being both a node and a text target, one object can sit in the scene with a key listener and
// also hold the text focus, which lets the test see which of the two ways a key takes.
struct Field : Node, TextInputTarget {
  Log* log;
  explicit Field(Log* l) : log(l) {}
  void insertText(std::string_view s) override { log->push_back("insert " + std::string(s)); }
  void setComposition(std::string_view s) override { log->push_back("compose " + std::string(s)); }
  void deleteBackward() override { log->push_back("backspace"); }
  void submit() override { log->push_back("submit"); }
  void focusLost() override {}
  Rect inputArea() const override { return {}; }
};

// While the field has focus, Backspace and Enter turn into editing calls and its key listener
// stays silent. After the blur the same Backspace reaches the listener as an ordinary key.
TEST_F(Routing, FocusedFieldTakesTextBackspaceAndReturn) {
  TextInput text;
  auto field = Node::create<Field>(&log);
  scene->addChild(field);
  field->setKeyListener({.onPressed = [&](Key k) { log.push_back("key " + std::to_string(int(k))); }});
  text.focus(field.get());
  queue.push(CompositionEvent{"ni"});
  queue.push(TextEvent{"你"});
  queue.keyDown(Key::Backspace);
  queue.keyUp(Key::Backspace);
  queue.keyDown(Key::Enter);
  queue.keyUp(Key::Enter);
  step();
  text.blur(field.get());
  queue.keyDown(Key::Backspace);
  step();
  EXPECT_EQ(log, (Log{"compose ni", "insert 你", "backspace", "submit", "key " + std::to_string(int(Key::Backspace))}));
}

}  // namespace
}  // namespace eng
