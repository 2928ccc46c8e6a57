// Easing curves and the ease wrapper over composite actions.
#include <algorithm>
#include <cmath>

#include "action_fixture.h"

namespace eng::test {
namespace {

// Checks easing curves first as plain functions of 0 to 1, then through Ease on a running node.
// Ease bends the time of the whole action it wraps, so a curve that overshoots or turns back
// drives a sequence past its end or back into an earlier part. The node tests step through the
// full duration, watch the extremes on the way, and then check that the node rests on its target.
class Easing : public ActionTest {};

TEST(EasingCurve, EndsAndMiddlesAreTheStandardValues) {
  struct Case {
    const char* name;
    easing::Curve curve;
    double middle;
  } cases[] = {
      {"linear", easing::linear, 0.5},
      {"sine in", easing::sineIn, 1 - std::sqrt(0.5)},
      {"sine out", easing::sineOut, std::sqrt(0.5)},
      {"sine in-out", easing::sineInOut, 0.5},
      {"quad in", easing::quadIn, 0.25},
      {"quad out", easing::quadOut, 0.75},
      {"quad in-out", easing::quadInOut, 0.5},
      {"cubic in", easing::cubicIn, 0.125},
      {"cubic out", easing::cubicOut, 0.875},
      {"cubic in-out", easing::cubicInOut, 0.5},
      {"exponential in", easing::exponentialIn, 1.0 / 32},
      {"exponential out", easing::exponentialOut, 1 - 1.0 / 32},
      {"exponential in-out", easing::exponentialInOut, 0.5},
      {"back in", easing::backIn, 0.25 * (2.70158 * 0.5 - 1.70158)},
      {"back out", easing::backOut, 1 + 0.25 * (1.70158 - 2.70158 * 0.5)},
      {"back in-out", easing::backInOut, 0.5},
      {"elastic in", easing::elasticIn, -1.0 / 64},
      {"elastic out", easing::elasticOut, 1 + 1.0 / 64},
      {"elastic in-out", easing::elasticInOut, 0.5},
      {"bounce in", easing::bounceIn, 0.234375},
      {"bounce out", easing::bounceOut, 0.765625},
      {"bounce in-out", easing::bounceInOut, 0.5},
      {"rate in 2", easing::rateIn(2), 0.25},
      {"rate out 2", easing::rateOut(2), std::sqrt(0.5)},
      {"rate in-out 3", easing::rateInOut(3), 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.curve(0), 0, 1e-12);
    EXPECT_NEAR(c.curve(0.5), c.middle, 1e-12);
    EXPECT_NEAR(c.curve(1), 1, 1e-12);
  }
  // Every in-out curve in the table passes 0.5 at the middle, whatever its power, so a quarter
  // point is needed to pin the exponent: (2 * 0.25)^3 / 2 = 0.0625.
  EXPECT_NEAR(easing::rateInOut(3)(0.25), 0.0625, 1e-12);
  EXPECT_NEAR(easing::bounceOut(0.9), 0.988125, 1e-12);
}

TEST(EasingCurve, ExponentialOutIsExactlyOneAtTheEnd) {
  // The bare formula 1 - 2^(-10t) gives only about 0.99902 at t = 1, so the end needs its own
  // case. The value at 0.3, 1 - 2^-3 = 0.875, shows the rest of the curve is not rescaled to make
  // up for it.
  EXPECT_EQ(easing::exponentialOut(1), 1.0);
  EXPECT_LT(easing::exponentialOut(0.999), 1.0);
  EXPECT_NEAR(easing::exponentialOut(0.3), 1 - std::exp2(-3), 1e-15);
}

TEST_F(Easing, BackOutPassesItsTargetAndSettlesOnIt) {
  auto node = addNode();
  node->runAction(Ease::create(ScaleTo::create(0.5, 2), easing::backOut));
  double highest = 0;
  for (int i = 0; i < 30; ++i) {
    steps(1);
    highest = std::max(highest, node->scaleX());
  }
  // The curve peaks near 1.1, which takes a scale going from 1 to 2 up to about 2.1.
  EXPECT_GT(highest, 2.05);
  EXPECT_EQ(node->scaleX(), 2);
}

TEST_F(Easing, AnOvershootingEaseCarriesTheLastPartOfASequencePastItsEnd) {
  auto node = addNode();
  node->runAction(
      Ease::create(Sequence::create({DelayTime::create(0.2), MoveTo::create(0.3, {100, 0})}), easing::backOut));
  double furthest = 0;
  for (int i = 0; i < 30; ++i) {
    steps(1);
    furthest = std::max(furthest, node->position().x);
  }
  // A sequence that clamped its time to its own length would stop at 100 here.
  EXPECT_GT(furthest, 105);
  EXPECT_EQ(node->position().x, 100);
}

TEST_F(Easing, TheDialogPopInEasesASpawnOfASequenceAndAJump) {
  auto panel = addNode({640, 360});
  panel->setScale(0.1);
  auto grow = Sequence::create({ScaleTo::create(0.8, 1.2), ScaleTo::create(0.3, 1)});
  auto hop = JumpTo::create(1.1, {640, 360}, 80, 1);
  panel->runAction(Ease::create(Spawn::create({grow, hop}), easing::exponentialOut));
  steps(7);  // about 0.11 s: the top of the jump
  EXPECT_NEAR(panel->position().y, 440, 0.5);
  steps(23);  // 0.5 s
  // Step 30 of 66 eases to about 0.9572. The hop is then 4 * 80 * 0.9572 * 0.0428 = 13.12 high,
  // and the sequence stands at 1.0529 s, 0.843 into its second part: 1.2 - 0.2 * 0.843 = 1.0314.
  EXPECT_NEAR(panel->position().y - 360, 13.12, 0.01);
  EXPECT_NEAR(panel->scaleX(), 1.0314, 0.0001);
  steps(36);  // 1.1 s
  EXPECT_EQ(panel->position(), (Vec2{640, 360}));
  EXPECT_EQ(panel->scaleX(), 1);
  EXPECT_EQ(panel->scaleY(), 1);
  EXPECT_EQ(panel->numberOfRunningActions(), 0u);
}

TEST_F(Easing, ABounceEaseOverASequenceTurnsBackWithoutRepeatingItsCalls) {
  // Bounce-out dips back below parts already passed; instant parts still run once.
  auto node = addNode();
  int calls = 0;
  node->runAction(Ease::create(Sequence::create({MoveBy::create(0.5, {50, 0}), CallFunc::create([&] { ++calls; }),
                                                 MoveBy::create(0.04, {50, 0})}),
                               easing::bounceOut));
  double lowestAfterFirstReach = 1e9;
  bool reached = false;
  for (int i = 0; i < 40; ++i) {
    steps(1);
    if (node->position().x > 80) reached = true;  // into the second move
    if (reached) lowestAfterFirstReach = std::min(lowestAfterFirstReach, node->position().x);
  }
  EXPECT_TRUE(reached);
  // Between bounces the curve falls to about 0.75, or 0.405 s of the 0.54 s sequence, which is
  // near x = 40 in the first move. The call at 0.5 s is therefore crossed more than once.
  EXPECT_LT(lowestAfterFirstReach, 50);  // turned back into the first move
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(node->position().x, 100, 1e-9);
}

}  // namespace
}  // namespace eng::test
