// Contacts: which pairs raise begin events and which push, how long an answer holds, what starts a
// meeting afresh, and what a handler may do inside the step.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "physics_test_world.h"

namespace eng::test {
namespace {

// A box dropped onto a static floor; records the begin events between them.
struct Drop : TestWorld {
  // Kept as members so that tests can act on either body from outside or within the handler.
  BodyNode floor, faller;
  std::vector<std::string> begins;
  // Returned for each begin event; false lets the pair pass through each other.
  bool answer = true;
  std::function<void(const ContactBegin&)> inside;

  // The faller's bottom starts at 150 and the floor's top is at 120, so the fall covers 30 before
  // they meet. If they push, the faller comes to rest with its centre near 170.
  Drop(CollisionMasks fallerMasks, CollisionMasks floorMasks) {
    floor = add(*scene, {500, 100}, BodyType::Static, {box({600, 40}, 4, floorMasks)});
    faller = add(*scene, {500, 200}, BodyType::Dynamic, {box({100, 100}, 1, fallerMasks)}, 1.1);
    world->setContactBeginHandler([this](const ContactBegin& c) {
      // Which body comes as a and which as b is left open, so the tags are sorted and a pair
      // always reads the same, such as "1x4". The references that minmax returns stay valid
      // because the tags live in the event.
      auto [lo, hi] = std::minmax(c.a.tag, c.b.tag);
      begins.push_back(std::to_string(lo) + "x" + std::to_string(hi));
      // Runs before the answer is read, so a hook can still change it.
      if (inside) inside(c);
      return answer;
    });
  }
  // The faller's bottom is held up by the floor's top (120) when they push.
  bool resting() const { return faller.body->position().y > 120 + 50 - 3; }
};

// One pair of mask sets with its expected outcome. Event and push are separate fields because
// either can occur without the other.
struct Profiles {
  const char* name;
  CollisionMasks faller, floor;
  bool event, push;
};

class ProfilePairs : public ::testing::TestWithParam<Profiles> {};

TEST_P(ProfilePairs, EventAndPushFollowTheTwoWayMaskTests) {
  const Profiles& p = GetParam();
  Drop d(p.faller, p.floor);
  // Three seconds, though the gap of 30 closes in under one, so a faller that is not pushed ends
  // far below the floor and cannot pass for resting.
  d.frames(30);
  EXPECT_EQ(d.begins.size(), p.event ? 1u : 0u);
  EXPECT_EQ(d.resting(), p.push);
}

// The rows cover all four mixes of event and push: an enemy is held up by the ground without an
// event, and a trap raises an event without pushing. The last row puts the categories in the two
// topmost bits. The lambda turns the names into test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Runner, ProfilePairs,
    ::testing::Values(Profiles{"PlayerOnGround", profile::kPlayer, profile::kGround, true, true},
                      Profiles{"EnemyOnGround", profile::kEnemy, profile::kGround, false, true},
                      Profiles{"ProjectileThroughGround", profile::kProjectile, profile::kGround, false, false},
                      Profiles{"PlayerIntoTrap", profile::kPlayer, profile::kProjectile, true, false},
                      Profiles{"PlayerOnEnemy", profile::kPlayer, profile::kEnemy, true, true},
                      Profiles{"EnemyThroughEnemy", profile::kEnemy, profile::kEnemy, false, false},
                      Profiles{"CategoryZeroDoesNothing", profile::kInert, profile::kGround, false, false},
                      Profiles{"HighBitsCount",
                               {.category = 1u << 31, .contact = 1u << 30, .collision = 1u << 30},
                               {.category = 1u << 30, .contact = 1u << 31, .collision = 1u << 31},
                               true,
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

// After the refusal the bodies overlap for many steps as the faller sinks through. The handler is
// not asked again, and no push sets in later.
TEST(ContactAnswer, FalseHoldsForTheWholeContact) {
  Drop d(profile::kPlayer, profile::kGround);
  d.answer = false;
  d.frames(40);
  EXPECT_EQ(d.begins.size(), 1u);
  EXPECT_FALSE(d.resting());
}

TEST(ContactAnswer, VelocitySetInTheHandlerSurvivesTheStep) {
  Drop d(profile::kPlayer, profile::kGround);
  d.inside = [&](const ContactBegin& c) {
    // Picks the faller by its tag, since it may be on either side of the event.
    PhysicsBody& me = c.a.tag == 1 ? c.a.body : c.b.body;
    me.resetForces();
    me.setVelocity({0, 150});  // a stomp's bounce
  };
  d.faller.body->applyForce({0, -60});
  // Stops at the frame in which the contact begins, so the checks see the velocity as that same
  // step left it. Gravity takes at most 8 of the 150 in a frame, well clear of the bound of 100.
  for (int i = 0; i < 20 && d.begins.empty(); ++i) d.frame();
  ASSERT_EQ(d.begins.size(), 1u);
  EXPECT_GT(d.faller.body->velocity().y, 100);
  EXPECT_EQ(d.faller.body->force(), Vec2{});
}

TEST(ContactAnswer, NewShapesMaskChangesAndReenabledBodiesMeetAfresh) {
  Drop d(profile::kPlayer, profile::kGround);
  d.frames(10);
  ASSERT_EQ(d.begins.size(), 1u);
  d.frames(10);
  EXPECT_EQ(d.begins.size(), 1u);  // resting is one long contact

  // Same size and masks as the first box, but a shape of its own, so it meets the floor with its
  // own event while the old contact goes on.
  ShapeId extra = d.faller.body->addShape(TestWorld::box({100, 100}, 9, profile::kPlayer));
  d.frame();
  EXPECT_EQ(d.begins.size(), 2u);
  EXPECT_EQ(d.begins.back(), "4x9");
  d.faller.body->removeShape(extra);

  // The masks are the ones it already has; setting them is enough to start the contact anew.
  d.faller.body->setShapeMasks(d.faller.body->shapeIds().front(), profile::kPlayer);
  d.frame();
  EXPECT_EQ(d.begins.size(), 3u);

  d.faller.body->setEnabled(false);
  // One frame passes while the body is disabled, so that the old contact is over before it
  // returns.
  d.frame();
  d.faller.body->setEnabled(true);
  d.frame();
  EXPECT_EQ(d.begins.size(), 4u);
  EXPECT_TRUE(d.resting());
}

TEST(ContactPoint, IsTheTopOfTheOverlapMidwayAcross) {
  struct Case {
    Vec2 moverAt;  // a 100 x 100 box meets a 200 x 40 box centred at (500, 100), top 120
    Vec2 point;
  };
  // The mover spans 510 to 610 across and the other box 400 to 600, so they share 510 to 600 with
  // the middle at 555. Their heights overlap from 112 to 120, and the top of that is 120.
  for (const Case& c : {Case{{560, 162}, {555, 120}},     // sunk 8 into the top, over the right end
                        Case{{500, 60}, {500, 110}},      // rising into it from below: its own top
                        Case{{400, 100}, {425, 120}}}) {  // across the left end
    TestWorld w;
    std::optional<Vec2> point;
    w.world->setContactBeginHandler([&](const ContactBegin& b) { return point = b.point, true; });
    auto holder = Node::create();
    w.scene->addChild(holder);
    TestWorld::add(*w.scene, {500, 100}, BodyType::Static, {TestWorld::box({200, 40}, 4, profile::kGround)});
    // Starts far above the other box, so no contact can begin before the holder's move.
    BodyNode mover = TestWorld::add(*holder, {c.moverAt.x, 1000}, BodyType::Dynamic,
                                    {TestWorld::box({100, 100}, 1, profile::kPlayer)});
    mover.body->setGravityEnabled(false);
    // Brings the mover from 1000 to the wanted height through its parent. With gravity off, it
    // meets the other box exactly at the position the case gives.
    holder->setPositionY(c.moverAt.y - 1000);  // placed there in one move
    w.frame();
    ASSERT_TRUE(point.has_value());
    EXPECT_NEAR(point->x, c.point.x, 1e-3);
    EXPECT_NEAR(point->y, c.point.y, 1e-3);
  }
}

// An edge box is a hollow outline. Once moved, it spans 280 to 320 inside a catcher reaching from
// 237.5 to 362.5, so no edges cross, and still a contact must begin. Both collision masks are 0,
// so nothing is pushed.
TEST(ContactAnswer, AnOutlineWhollyInsideAnotherShapeTouchesIt) {
  TestWorld w;
  int begins = 0;
  w.world->setContactBeginHandler([&](const ContactBegin&) { return ++begins, true; });
  BodyNode catcher = TestWorld::add(*w.scene, {300, 300}, BodyType::Dynamic,
                                    {TestWorld::box({125, 125}, 6, {.category = 4, .contact = 32, .collision = 0})});
  catcher.body->setGravityEnabled(false);
  auto parent = Node::create();
  w.scene->addChild(parent);
  BodyNode goal = TestWorld::add(
      *parent, {0, 300}, BodyType::Static,
      {{.geometry = edgeBox({40, 40}), .tag = 27, .masks = {.category = 32, .contact = 4, .collision = 0}}});
  w.frame();
  EXPECT_EQ(begins, 0);
  parent->setPositionX(300);  // arrives wholly inside the catch box in one move
  w.frame();
  EXPECT_EQ(begins, 1);
}

TEST(InsideTheStep, RemovalsNewShapesAndMasksWaitForTheEndOfTheStep) {
  Drop d(profile::kPlayer, profile::kGround);
  // Far from the other two, so it takes no part in the contact and serves as a body to remove
  // while the step is running.
  auto bystander =
      TestWorld::add(*d.scene, {900, 500}, BodyType::Dynamic, {TestWorld::box({10, 10}, 2, profile::kEnemy)});
  // Read inside the handler: of the three bodies, the bystander is already left out of the count
  // before the step is over.
  size_t bodiesDuring = 0;
  d.inside = [&](const ContactBegin& c) {
    PhysicsBody& floor = c.a.tag == 4 ? c.a.body : c.b.body;
    PhysicsBody& me = c.a.tag == 1 ? c.a.body : c.b.body;
    floor.removeShapesByTag(4);
    floor.addShape(TestWorld::box({600, 40}, 5, profile::kGround));
    // Turns the faller into an enemy while its contact as a player is being reported. Enemy
    // against ground pushes without an event, so the new floor shape holds it up and no "1x5" is
    // logged.
    me.setShapeMasks(me.shapeIds().front(), profile::kEnemy);
    bystander.node->removeFromParent();
    bodiesDuring = d.world->bodyCount();
    d.world->step(1);  // refused: the world is stepping
  };
  d.frames(10);
  EXPECT_EQ(bodiesDuring, 2u);
  EXPECT_EQ(d.world->bodyCount(), 2u);
  // The floor's new shape pushes the faller, now an enemy, without an event.
  EXPECT_EQ(d.begins, (std::vector<std::string>{"1x4"}));
  EXPECT_TRUE(d.resting());
}

// Both bodies of the contact being reported go away, one through its node and the rest through the
// world. The step has to finish without them, and the remaining frames run on an empty world.
TEST(InsideTheStep, AHandlerMayRemoveEveryBody) {
  Drop d(profile::kPlayer, profile::kGround);
  d.inside = [&](const ContactBegin&) {
    d.floor.node->removeFromParent();
    d.world->removeAllBodies();
  };
  d.frames(10);
  EXPECT_EQ(d.world->bodyCount(), 0u);
  EXPECT_EQ(d.begins.size(), 1u);
}

}  // namespace
}  // namespace eng::test
