/*
 * Plays each effect on a node in the test screen and samples its pose, colour, opacity or
 * visibility at chosen moments. Time moves only through `d()`, so successive `stepSeconds` calls
 * add up, and each sample depends on the steps before it. Where an effect ends or its node goes,
 * the running actions are checked as well.
 */
#include "ui/effects.h"

#include "ui/sprite_factory.h"
#include "ui_fixture.h"

namespace game::testing {
namespace {

using EffectsTest = ToolkitTest;

// The parent and the caller both hold the node, so a test can still query it after an effect has
// removed it.
std::shared_ptr<eng::Node> placed(eng::Node& parent, eng::Vec2 at) {
  auto n = eng::Node::create();
  n->setPosition(at);
  parent.addChild(n);
  return n;
}

TEST_F(EffectsTest, TheSwingEndsEachCycleInItsStartingPose) {
  auto star = placed(screen(), {500, 300});
  playShakeEffect(star.get());
  d().stepSeconds(0.3);
  EXPECT_NE(star->rotation(), 0);
  d().stepSeconds(2.2);  // one cycle: ten steps of 0.1 and a pause of 1.5
  EXPECT_NEAR(star->position().x, 500, 1e-9);
  EXPECT_NEAR(star->rotation(), 0, 1e-9);
  // Nothing is asserted here: the test passes as long as a null node is accepted without a crash.
  playShakeEffect(nullptr);
}

TEST_F(EffectsTest, AStampLandsOnItsPlaceAtItsScale) {
  auto stamp = placed(screen(), {400, 200});
  playGZEffect(stamp.get(), 0.5, 1.5);
  EXPECT_FALSE(stamp->isVisible());
  d().stepSeconds(0.52);
  EXPECT_TRUE(stamp->isVisible());
  EXPECT_EQ(stamp->position(), (eng::Vec2{410, 235}));
  EXPECT_EQ(stamp->scale(), 8);
  d().stepSeconds(0.25);
  EXPECT_EQ(stamp->position(), (eng::Vec2{400, 200}));
  EXPECT_EQ(stamp->scale(), 1.5);
}

TEST_F(EffectsTest, VisibleEffectShowsTheSecondFirstAndStopsWithTheShownNode) {
  auto a = placed(screen(), {0, 0}), b = placed(screen(), {0, 0});
  playVisibleEffect({a, b}, 0.3);
  EXPECT_TRUE(b->isVisible());
  EXPECT_FALSE(a->isVisible());
  d().stepSeconds(0.3);
  EXPECT_TRUE(a->isVisible());
  EXPECT_FALSE(b->isVisible());
  d().stepSeconds(0.3);
  EXPECT_TRUE(b->isVisible());
  b->removeFromParent();
  // The length of this wait matters. A cycle still running would switch at 0.9, 1.2 and 1.5 s and
  // leave `a` visible at 1.6 s, so finding it hidden proves the stop.
  d().stepSeconds(1);
  EXPECT_FALSE(a->isVisible());  // the cycle stopped with the node it was bound to
}

TEST_F(EffectsTest, TheHitFlashTakesItsTimesOver) {
  auto hero = placed(screen(), {0, 0});
  TintFightPlayer(hero.get(), {255, 0, 0}, 0.1, 3);
  d().stepSeconds(0.1);
  EXPECT_EQ(hero->color(), (eng::Color3B{255, 0, 0}));
  d().stepSeconds(0.6);
  EXPECT_GT(hero->numberOfRunningActions(), 0u);
  d().stepSeconds(0.05);  // three flashes of 0.25
  EXPECT_EQ(hero->numberOfRunningActions(), 0u);
  EXPECT_EQ(hero->color(), eng::Color3B::white());
}

TEST_F(EffectsTest, ARippleRemovesItselfUnlessSomeoneElseDidFirst) {
  auto ripple = placed(screen(), {0, 0});
  playScaleOutEffect(ripple.get());
  d().stepSeconds(1.05);
  EXPECT_TRUE(ripple->isDisposed());
  auto other = placed(screen(), {0, 0});
  playScaleOutEffect(other.get());
  // Removed before the ripple ends, so the effect's own removal must not run on it later, and no
  // action may be left behind.
  other->removeFromParent();
  d().stepSeconds(1.05);
  EXPECT_EQ(d().director().actions().size(), 0u);
}

TEST_F(EffectsTest, AMoveFadesInAfterArriving) {
  auto icon = ZKcreateSprite("Ui/test/icon.png");
  auto child = ZKcreateSprite("Ui/test/icon.png");
  icon->addChild(child);
  screen().addChild(icon);
  playMoveEffect(icon.get(), {300, 300});
  EXPECT_EQ(child->displayedOpacity(), 0);
  d().stepSeconds(0.5);
  EXPECT_EQ(icon->position(), (eng::Vec2{300, 300}));
  d().stepSeconds(0.5);
  EXPECT_EQ(child->displayedOpacity(), 255);
}

TEST_F(EffectsTest, AGlowSwellsOffASnapshotOfTheNode) {
  auto cell = ZKcreateSprite("Ui/test/cell.png");
  cell->setPosition(640, 360);
  screen().addChild(cell);
  playScFoEffect(cell.get(), 1, 0.5);
  d().stepSeconds(0.55);
  // ASSERT rather than EXPECT, since the next line indexes the first child and must not run on an
  // empty list.
  ASSERT_EQ(cell->children().size(), 1u);
  auto& glow = *cell->children()[0];
  EXPECT_EQ(glow.localZOrder(), 10);
  EXPECT_EQ(glow.position(), (eng::Vec2{100, 50}));
  d().stepSeconds(0.5);
  EXPECT_NEAR(glow.scale(), 1.55, 0.02);  // 0.55 s into its swell
  d().frame();                            // drawing the snapshot must not draw it into itself
}

}  // namespace
}  // namespace game::testing
