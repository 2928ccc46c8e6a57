// Bodies and their nodes: following moves, placing the node, scale and rotation, the scene's
// lifetime, mass, impulses, lasting forces, and the world's pause.

#include <gtest/gtest.h>

#include "engine/physics/shape_outline.h"
#include "physics_test_world.h"

namespace eng::test {
namespace {

constexpr double kTol = 1e-3;

void expectNear(Vec2 a, Vec2 b, double tol = kTol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
}

// The floor and the mover share one layer, so moving the layer moves both. Gravity is off for the
// mover, which leaves its path to what each test sets, and the two start too far apart to touch.
struct Follow : TestWorld {
  std::shared_ptr<Node> layer = Node::create();
  BodyNode floor, mover;
  Follow() {
    scene->addChild(layer);
    floor = add(*layer, {500, 100}, BodyType::Static, {box({400, 20}, 4, profile::kGround)});
    mover = add(*layer, {500, 300}, BodyType::Dynamic, {box({50, 50}, 1, profile::kPlayer)});
    mover.body->setGravityEnabled(false);
  }
};

TEST(BodyAndNode, MovesOfAnyAncestorCarryEveryBodyBeneathAndKeepVelocities) {
  Follow f;
  f.mover.body->setVelocity({10, 0});
  f.layer->setPosition(100, 50);
  // One frame is 0.1 s of simulation, and in it the world takes over node moves made since the
  // last one.
  f.frame();
  expectNear(f.floor.body->position(), {600, 150});
  expectNear(f.mover.body->position(), {601, 350});  // the move plus its own 10 px/s for 0.1 s
  expectNear(f.mover.body->velocity(), {10, 0});
  // The node does not follow its body until asked, and asking does not feed back.
  expectNear(f.mover.node->position(), {500, 300});
  f.mover.body->placeNodeOnBody();
  // The body's world position (601, 350) less the layer's (100, 50). The next frame adds just the
  // body's own 1 px, giving 602; had this placement counted as a node move, it would be 603.
  expectNear(f.mover.node->position(), {501, 300});
  f.frame();
  expectNear(f.mover.body->position(), {602, 350});
}

TEST(BodyAndNode, NodeOwnMovesAndActionsAddToThePhysicsMotion) {
  Follow f;
  f.mover.body->setGravityEnabled(true);
  // Builds up a downward speed first, so the test shows that the node's move and the impulse add
  // to a motion already under way.
  f.frames(5);  // falling
  Vec2 before = f.mover.body->position();
  Vec2 v = f.mover.body->velocity();
  f.mover.node->setPosition(f.mover.node->position() + Vec2{0, 40});  // a spring's move
  f.mover.body->applyImpulse({0, 20});                                // mass 1
  f.frame();
  Vec2 after = f.mover.body->position();
  // Impulse / mass, then gravity for 0.1 s in four sub-steps, each moving by its new velocity.
  EXPECT_NEAR(f.mover.body->velocity().y, v.y + 20 - 8, 1e-3);
  // The node's 40 comes on top of 0.1 s at the speed after the impulse. Gravity takes 8 px/s over
  // the frame, 2 in each sub-step of 0.025 s, so the loss in distance is (2 + 4 + 6 + 8) * 0.025 =
  // 0.5.
  EXPECT_NEAR(after.y - before.y, 40 + 0.1 * (v.y + 20) - 0.5, 1e-3);
}

// Unscaled and turned by 90 degrees, the 100 by 20 box must measure 20 across and 100 up. Had the
// parent's scale applied, its sides would be 200 and 60.
TEST(BodyAndNode, ShapesIgnoreScaleAndMirroringButTurnWithTheNode) {
  Follow f;
  auto parent = Node::create();
  parent->setPosition(700, 400);
  f.scene->addChild(parent);
  BodyNode b = TestWorld::add(*parent, {0, 0}, BodyType::Static, {TestWorld::box({100, 20}, 4, profile::kGround)});
  parent->setScaleX(-2);
  parent->setScaleY(3);
  parent->setRotation(90);  // clockwise: the long side becomes vertical
  f.frame();
  auto segments = f.world->outlines();
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  // The outlines cover all bodies in the world, so pick those near the box. Its corners lie about
  // 51 from its centre, within the 80, while the floor and mover are much farther off.
  for (auto& s : segments)
    if ((s.from - Vec2{700, 400}).length() < 80) {
      x0 = std::min(x0, s.from.x), x1 = std::max(x1, s.from.x);
      y0 = std::min(y0, s.from.y), y1 = std::max(y1, s.from.y);
    }
  EXPECT_NEAR(x1 - x0, 20, 0.01);
  EXPECT_NEAR(y1 - y0, 100, 0.01);
  expectNear(b.body->position(), {700, 400});
}

// Entering and leaving happen within the scene calls themselves: the counts are checked with no
// frame in between.
TEST(BodyAndNode, ABodyIsInTheWorldOnlyWhileItsNodeIsInTheRunningScene) {
  TestWorld w;
  auto node = Node::create();
  auto body = std::make_shared<PhysicsBody>();
  PhysicsBody* b = body.get();
  body->addShape(TestWorld::box({10, 10}, 1, profile::kPlayer));
  node->addComponent(body);
  EXPECT_FALSE(b->isInWorld());
  // Set while the body is outside the world; it must be kept and applied on entry, and kept again
  // across the detach and return below.
  b->setVelocity({0, 30});
  w.scene->addChild(node);
  EXPECT_TRUE(b->isInWorld());
  EXPECT_EQ(w.world->bodyCount(), 1u);
  expectNear(b->velocity(), {0, 30});
  // Keeps the returned owner, so the same node and body can be put back.
  auto kept = node->detachFromParent();
  EXPECT_FALSE(b->isInWorld());
  EXPECT_EQ(w.world->bodyCount(), 0u);
  w.scene->addChild(kept);
  EXPECT_TRUE(b->isInWorld());
  expectNear(b->velocity(), {0, 30});
  kept->removeFromParent();
  EXPECT_EQ(w.world->bodyCount(), 0u);
  // A body removed from a live node leaves the world at once.
  BodyNode other = TestWorld::add(*w.scene, {}, BodyType::Static, {});
  EXPECT_EQ(w.world->bodyCount(), 1u);
  other.node->removeComponent(other.body);
  EXPECT_EQ(w.world->bodyCount(), 0u);
  // Steps the world once after all the removals, so that a leftover of a departed body would have
  // a chance to show.
  w.frame();
}

TEST(BodyAndNode, MassIsFixedAndImpulsesChangeVelocityByImpulseOverMass) {
  TestWorld w;
  BodyNode plain =
      TestWorld::add(*w.scene, {0, 500}, BodyType::Dynamic, {TestWorld::box({30, 30}, 14, profile::kInert)});
  plain.body->applyImpulse({50, 0});
  expectNear(plain.body->velocity(), {50, 0});  // mass 1 until set
  BodyNode hero =
      TestWorld::add(*w.scene, {0, 300}, BodyType::Dynamic, {TestWorld::box({100, 100}, 1, profile::kInert)}, 1.1);
  hero.body->addShape(TestWorld::box({125, 125}, 6, profile::kInert));
  hero.body->removeShapesByTag(6);
  hero.body->addShape({.geometry = CircleShape{.radius = 300}, .tag = 7, .masks = profile::kInert});
  hero.body->applyImpulse({30, 0});
  EXPECT_NEAR(hero.body->velocity().x, 30 / 1.1, 1e-4);
  EXPECT_DOUBLE_EQ(hero.body->mass(), 1.1);
}

TEST(BodyAndNode, ForcesLastUntilResetAndGravityCanBeSwitchedOff) {
  TestWorld w;
  BodyNode b = TestWorld::add(*w.scene, {0, 0}, BodyType::Dynamic, {TestWorld::box({10, 10}, 1, profile::kInert)}, 1.1);
  b.body->setGravityEnabled(false);
  // Applied once, yet it acts through all ten frames: 60 / 1.1 for one second gives about 54.5
  // px/s. After the reset the speed neither grows nor fades.
  b.body->applyForce({0, 60});
  w.frames(10);  // one second of simulation time
  EXPECT_NEAR(b.body->velocity().y, 60 / 1.1, 1e-3);
  b.body->resetForces();
  w.frames(10);
  EXPECT_NEAR(b.body->velocity().y, 60 / 1.1, 1e-3);
  b.body->setGravityEnabled(true);
  w.frames(10);
  // Gravity takes off 80 px/s in the second, without dividing by the mass as the force does.
  EXPECT_NEAR(b.body->velocity().y, 60 / 1.1 - 80, 1e-3);
}

// The layer's move is held back during the pause and arrives whole in the first frame after it,
// taking the floor from 100 to 130. Paused time is not made up: at 5 px/s the mover gains 0.5, one
// frame's worth, not eleven.
TEST(World, PausedStepsMoveNothingAndNodeMovesWaitForTheNextStep) {
  Follow f;
  f.mover.body->setGravityEnabled(true);
  f.mover.body->setVelocity({5, 0});
  f.world->setPaused(true);
  f.layer->setPosition(0, 30);
  f.frames(10);
  expectNear(f.mover.body->position(), {500, 300});
  expectNear(f.mover.body->velocity(), {5, 0});
  expectNear(f.floor.body->position(), {500, 100});
  f.world->setPaused(false);
  f.frame();
  EXPECT_NEAR(f.floor.body->position().y, 130, kTol);
  EXPECT_NEAR(f.mover.body->position().x, 500.5, kTol);
  EXPECT_LT(f.mover.body->velocity().y, 0);
}

TEST(World, OutlinesFollowTheShapes) {
  TestWorld w;
  BodyNode b = TestWorld::add(*w.scene, {100, 100}, BodyType::Static,
                              {TestWorld::box({40, 20}, 1, profile::kInert, {10, 0}),
                               {.geometry = CircleShape{.radius = 5, .offset = {0, 50}}, .masks = profile::kInert}});
  auto segments = w.world->outlines();
  // Four sides for the box come first, then 24 segments for the circle. The box's offset puts its
  // centre at (110, 100), so its corners run from (90, 90) to (130, 110), and sides 0 and 2 start
  // at opposite ones. The circle's first point lies to the right of its centre (100, 150), at the
  // radius of 5.
  ASSERT_EQ(segments.size(), 4u + 24u);
  expectNear(segments[0].from, {90, 90});
  expectNear(segments[2].from, {130, 110});
  expectNear(segments[4].from, {105, 150});
}

}  // namespace
}  // namespace eng::test
