// What timed actions do to a node: exact ends, moves that add up, fades and blinks from the
// current state, spawn length, jumps and the turn about the vertical axis.
#include <cmath>

#include "action_fixture.h"

namespace eng::test {
namespace {

class Interval : public ActionTest {};

TEST_F(Interval, ActionsEndExactlyOnTheirTargets) {
  // From 0.7 to 0.1 the plain a + (b - a) * t misses by one bit; as the last part of a
  // sequence of 0.1 + 0.2 s the part's own t would end at 1.0000000000000002.
  struct Case {
    const char* name;
    std::function<std::shared_ptr<FiniteTimeAction>()> make;
    std::function<void(const Node&)> check;
  } cases[] = {
      {"move to",
       [] {
         return MoveTo::create(0.2, {0.1, 0.1});
       },
       [](const Node& n) {
         EXPECT_EQ(n.position(), (Vec2{0.1, 0.1}));
       }},
      {"jump to",
       [] {
         return JumpTo::create(0.2, {0.1, 0.1}, 40, 3);
       },
       [](const Node& n) {
         EXPECT_EQ(n.position(), (Vec2{0.1, 0.1}));
       }},
      {"bezier to",
       [] {
         return BezierTo::create(0.2, {{5, 9}, {-3, 2}, {0.1, 0.1}});
       },
       [](const Node& n) {
         EXPECT_EQ(n.position(), (Vec2{0.1, 0.1}));
       }},
      {"scale to", [] { return ScaleTo::create(0.2, 0.1); }, [](const Node& n) { EXPECT_EQ(n.scaleX(), 0.1); }},
      {"rotate to", [] { return RotateTo::create(0.2, 0.1); }, [](const Node& n) { EXPECT_EQ(n.rotation(), 0.1); }},
      {"fade to", [] { return FadeTo::create(0.2, 7); }, [](const Node& n) { EXPECT_EQ(n.opacity(), 7); }},
      {"tint to",
       [] {
         return TintTo::create(0.2, {1, 2, 3});
       },
       [](const Node& n) {
         EXPECT_EQ(n.color(), (Color3B{1, 2, 3}));
       }},
      {"turn", [] { return TurnY::create(0.2, 0, 90); }, [](const Node& n) { EXPECT_EQ(n.scaleX(), 0); }},
  };
  const std::pair<const char*, std::function<std::shared_ptr<FiniteTimeAction>(std::shared_ptr<FiniteTimeAction>)>>
      wraps[] = {
          {"alone", [](auto a) { return a; }},
          {"after a wait",
           [](auto a) {
             return Sequence::create({DelayTime::create(0.1), a});
           }},
          {"eased out", [](auto a) { return Ease::create(a, easing::exponentialOut); }},
          {"sine in", [](auto a) { return Ease::create(a, easing::sineIn); }},
          {"in a spawn",
           [](auto a) {
             return Spawn::create({a, DelayTime::create(0.3)});
           }},
          {"repeated",
           [](auto a) {
             return Repeat::create(Sequence::create({DelayTime::create(0.1), a}), 3);
           }},
      };
  for (const Case& c : cases) {
    for (const auto& [how, wrap] : wraps) {
      SCOPED_TRACE(testing::Message() << c.name << " " << how);
      auto node = addNode({0.7, 0.7});
      node->setScale(0.7);
      node->setRotation(0.7);
      node->setOpacity(200);
      node->setColor({200, 100, 50});
      node->runAction(wrap(c.make()));
      steps(60);
      c.check(*node);
    }
  }
}

TEST_F(Interval, MovesRunningTogetherAddUp) {
  auto node = addNode({10, 10});
  node->runAction(MoveBy::create(0.5, {100, 0}));
  node->runAction(MoveBy::create(0.25, {0, 50}));
  node->runAction(JumpBy::create(0.5, {0, 0}, 30, 1));
  steps(15);
  EXPECT_NEAR(node->position().x, 60, 1e-9);
  EXPECT_NEAR(node->position().y, 60 + 30, 1e-9);
  steps(15);
  EXPECT_NEAR(node->position().x, 110, 1e-9);
  EXPECT_NEAR(node->position().y, 60, 1e-9);
}

TEST_F(Interval, AMoveToIsADisplacementFixedAtItsStart) {
  // A knock-back during a glide shifts the rest of the glide: it still covers its own way.
  auto boss = addNode({900, 300});
  boss->runAction(MoveTo::create(1, {300, 300}));
  steps(30);
  EXPECT_NEAR(boss->position().x, 600, 1e-9);
  boss->runAction(MoveBy::create(0.1, {50, 0}));
  boss->setPositionY(320);  // a direct change counts too
  steps(30);
  EXPECT_NEAR(boss->position().x, 350, 1e-9);
  EXPECT_NEAR(boss->position().y, 320, 1e-9);
}

TEST_F(Interval, AJumpRisesFourHTimesUTimesOneMinusUInEachHop) {
  auto node = addNode({0, 100});
  node->runAction(JumpBy::create(1, {120, 0}, 80, 2));
  steps(15);  // the middle of the first hop
  EXPECT_NEAR(node->position().x, 30, 1e-9);
  EXPECT_NEAR(node->position().y, 180, 1e-9);
  steps(6);  // 0.35 s: u = 0.7 of the first hop
  EXPECT_NEAR(node->position().y, 100 + 4 * 80 * 0.7 * 0.3, 1e-9);
  steps(9);  // between the hops it touches down
  EXPECT_NEAR(node->position().y, 100, 1e-9);
  steps(30);
  EXPECT_EQ(node->position(), (Vec2{120, 100}));
}

TEST_F(Interval, ABezierMoveFollowsItsCubicCurve) {
  auto node = addNode({10, 10});
  node->runAction(BezierBy::create(1, {{0, 100}, {100, 100}, {100, 0}}));
  steps(30);
  EXPECT_NEAR(node->position().x, 10 + 50, 1e-9);
  EXPECT_NEAR(node->position().y, 10 + 75, 1e-9);
  steps(15);  // t = 0.75: 3·u·t²·c2 + t³·end
  EXPECT_NEAR(node->position().x, 10 + 3 * 0.25 * 0.5625 * 100 + 0.421875 * 100, 1e-9);
  EXPECT_NEAR(node->position().y, 10 + 3 * 0.0625 * 0.75 * 100 + 3 * 0.25 * 0.5625 * 100, 1e-9);
}

TEST_F(Interval, FadesStartFromTheCurrentOpacity) {
  struct Case {
    uint8_t from;
    std::function<std::shared_ptr<FiniteTimeAction>()> make;
    uint8_t half, end;
  } cases[] = {
      {100, [] { return FadeIn::create(0.5); }, 178, 255},
      {100, [] { return FadeOut::create(0.5); }, 50, 0},
      {1, [] { return FadeIn::create(0.5); }, 128, 255},
      {40, [] { return FadeTo::create(0.5, 140); }, 90, 140},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.from});
    auto node = addNode();
    node->setOpacity(c.from);
    node->runAction(c.make());
    steps(15);
    EXPECT_EQ(node->opacity(), c.half);
    steps(15);
    EXPECT_EQ(node->opacity(), c.end);
  }
  // A fade that a sequence reaches starts from what the sequence left.
  auto node = addNode();
  node->runAction(Sequence::create({FadeTo::create(0.1, 1), FadeIn::create(0.5)}));
  steps(6 + 15);
  EXPECT_EQ(node->opacity(), 128);
}

TEST_F(Interval, ABlinkGivesBackTheVisibilityItFound) {
  for (bool visible : {true, false}) {
    SCOPED_TRACE(visible);
    auto node = addNode();
    node->setVisible(visible);
    int changes = 0;
    bool last = visible;
    node->runAction(Blink::create(1, 5));
    for (int i = 0; i < 60; ++i) {
      steps(1);
      if (node->isVisible() != last) ++changes, last = node->isVisible();
    }
    EXPECT_EQ(changes, 10);  // five times off and on again
    EXPECT_EQ(node->isVisible(), visible);
  }
  // Stopped mid-blink, while off.
  auto node = addNode();
  node->runAction(Blink::create(1, 5));
  ASSERT_EQ(stepsUntil([&] { return !node->isVisible(); }), 1);
  node->stopAllActions();
  EXPECT_TRUE(node->isVisible());
  // A blink followed by a hide stays hidden when the sequence ends.
  node->runAction(Sequence::create({Blink::create(0.2, 2), Hide::create(), DelayTime::create(0.1)}));
  steps(30);
  EXPECT_FALSE(node->isVisible());
}

TEST_F(Interval, ASpawnLastsAsLongAsItsLongestPart) {
  auto node = addNode();
  int doneAt = 0;
  auto spawn = Spawn::create({MoveBy::create(0.5, {100, 0}), ScaleTo::create(1, 3), DelayTime::create(0.2)});
  EXPECT_DOUBLE_EQ(spawn->duration(), 1);
  node->runAction(
      Sequence::create({spawn, CallFunc::create([&] { doneAt = static_cast<int>(director.frameIndex()); })}));
  const int start = static_cast<int>(director.frameIndex());
  steps(30);
  EXPECT_EQ(node->position().x, 100);  // the short part holds its exact end
  EXPECT_NEAR(node->scaleX(), 2, 1e-9);
  steps(40);
  EXPECT_EQ(doneAt - start + 1, 60);
}

TEST_F(Interval, ATurnAboutTheVerticalAxisSquashesTheWidth) {
  // A card turns edge-on, grows while hidden, and turns back at its new size.
  auto card = addNode();
  card->runAction(Sequence::create({TurnY::create(0.2, 0, 90), Hide::create(), DelayTime::create(0.2), Show::create(),
                                    CallFunc::create([&] { card->setScale(1.2); }), TurnY::create(0.2, 90, 0)}));
  steps(6);  // 45 degrees
  EXPECT_NEAR(card->scaleX(), std::sqrt(0.5), 1e-9);
  EXPECT_EQ(card->scaleY(), 1);
  steps(6);
  EXPECT_EQ(card->scaleX(), 0);
  EXPECT_FALSE(card->isVisible());
  steps(18);  // 0.1 s into the turn back
  EXPECT_NEAR(card->scaleX(), 1.2 * std::sqrt(0.5), 1e-9);
  steps(6);
  EXPECT_EQ(card->scaleX(), 1.2);
  // A mirrored frame turning in from 270 keeps its mirroring.
  auto frame = addNode();
  frame->setScaleX(-1);
  frame->runAction(TurnY::create(0.2, 270, 360));
  steps(6);
  EXPECT_NEAR(frame->scaleX(), -std::sqrt(0.5), 1e-9);
  steps(6);
  EXPECT_EQ(frame->scaleX(), -1);
}

}  // namespace
}  // namespace eng::test
