// Building the hero: its body whatever the row says, its defaults, and the ghost runner.

#include "fight/entities/player_roles.h"

#include <gtest/gtest.h>

#include "hero_world.h"

namespace game {
namespace {

using hero_test::HeroWorld;

// The id must belong to a shape still on the body, since the result of the lookup is dereferenced
// unchecked. std::get throws std::bad_variant_access when the geometry is not a box, so a wrong
// kind of shape fails the test instead of reading garbage.
const eng::BoxShape& box(const eng::PhysicsBody& body, eng::ShapeId id) {
  return std::get<eng::BoxShape>(body.shape(id)->geometry);
}

TEST(PlayerRoles, BodyAndPickUpBox) {
  HeroWorld w;
  ActorRow row = hero_test::heroRow();
  // The row asks for 30 by 300, far from the 100 by 100 expected below, so a body that took its
  // size from the row could not pass by chance.
  row.bodySize = eng::Size{30, 300};
  auto h = w.hero({}, row);
  const eng::PhysicsBody& body = *h->physicsBody();
  ASSERT_EQ(body.shapeIds().size(), 2u);
  EXPECT_EQ(box(body, h->bodyShape).size, (eng::Size{100, 100}));
  EXPECT_EQ(body.shape(h->bodyShape)->masks, profile(MaskKey::Player));
  EXPECT_EQ(body.shape(h->bodyShape)->tag, tagOf(CollisionType::kCollisionTypePlayerBody));
  EXPECT_EQ(box(body, h->CatchRange).size, (eng::Size{125, 125}));
  EXPECT_EQ(body.shape(h->CatchRange)->masks, profile(MaskKey::PlayerCatch));
  EXPECT_EQ(body.shape(h->CatchRange)->tag, tagOf(CollisionType::kCollisionTypePlayerCatchRange));
  EXPECT_DOUBLE_EQ(body.mass(), 1.1);
}

TEST(PlayerRoles, Defaults) {
  HeroWorld w;
  // Three saved charges and a value of 250 go in; the checks below expect 0 and 100, so neither
  // saved number is taken over as it stands.
  auto h = w.hero({.baozVal = std::pair{3, 250.0}});
  EXPECT_DOUBLE_EQ(h->HpVal, 5);
  EXPECT_DOUBLE_EQ(h->HpMaxVal, 5);
  EXPECT_EQ(h->JumpNumMax, 2);  // a hero without an upgrade row still jumps twice
  EXPECT_EQ(h->JumpAttackNumMax, 2);
  EXPECT_EQ(h->JumpAttackNum, 2);
  EXPECT_DOUBLE_EQ(h->attackValue(), 10);
  EXPECT_DOUBLE_EQ(h->ParkourTimes, 3);
  EXPECT_DOUBLE_EQ(h->MagnetTimes, 3);
  EXPECT_DOUBLE_EQ(h->ShieldTimes, 4.5);
  EXPECT_EQ(h->MpPoint, 0);  // no charges allowed: saved ones are cut
  EXPECT_DOUBLE_EQ(h->MpVal, 100);
  EXPECT_DOUBLE_EQ(h->MpNolAtkCostVal, -0.1);
  EXPECT_EQ(h->ParkourPos, (eng::Vec2{-80, -30}));
  EXPECT_EQ(h->RoleType, RoleForm::Normal);
}

TEST(PlayerRoles, AGhostRunnerMeetsOnlyGroundAndTheFinish) {
  HeroWorld w;
  auto h = w.hero({.IsOtherPlayer = true});
  const eng::PhysicsBody& body = *h->physicsBody();
  // One shape means the ghost has no pick-up box at all, not merely one with other masks.
  ASSERT_EQ(body.shapeIds().size(), 1u);
  EXPECT_EQ(body.shape(h->bodyShape)->masks, profile(MaskKey::OtherPlayer));
  EXPECT_EQ(body.shape(h->bodyShape)->tag, tagOf(CollisionType::kCollisionTypeOtherPlayerBody));
}

TEST(PlayerRoles, TheRopeBoxIsAddedWhileARopeIsHeld) {
  HeroWorld w;
  w.stepPhysics = false;
  auto h = w.hero();
  auto rope = eng::Node::create();
  w.runRes->addChild(rope);
  // The rope is assigned by hand, without a contact. The box follows from the hero's own update,
  // so time has to run before it can be checked.
  h->catchObj = rope;
  w.seconds(0.1);
  ASSERT_TRUE(h->Catch2Range);
  EXPECT_EQ(box(*h->physicsBody(), h->Catch2Range).offset, (eng::Vec2{0, -80}));
  EXPECT_EQ(h->physicsBody()->shape(h->Catch2Range)->tag, tagOf(CollisionType::kCollisionTypePlayerCatch2Range));
  h->catchObj.reset();
  w.seconds(0.1);
  EXPECT_FALSE(h->Catch2Range);
  // Back to the body and the pick-up box: the rope box has left the physics body, and the hero has
  // not just forgotten its id.
  EXPECT_EQ(h->physicsBody()->shapeIds().size(), 2u);
}

TEST(PlayerRoles, RunDustShowsOnlyWhileRunningOrAttacking) {
  HeroWorld w;
  w.stepPhysics = false;
  auto h = w.hero();
  h->doEvent(RoleEvent::beRun);
  w.seconds(0.1);
  EXPECT_TRUE(h->runEf->isVisible());
  h->doEvent(RoleEvent::beJump);
  w.seconds(0.1);
  EXPECT_FALSE(h->runEf->isVisible());
}

}  // namespace
}  // namespace game
