// The run's handle on the physics world: taken from the running scene, paused, scaled, purged, and
// taken afresh once its world has gone.

#include "fight/rules/physics_manager.h"

#include <gtest/gtest.h>

#include "fight_world.h"

namespace game {
namespace {

using test::FightWorld;

// The base is built first, so the scene is already running when the faller joins it. The
// destructor purges the shared instance before the base's members go, so no test hands its
// instance, pause or speed on to the next.
struct Manager : FightWorld {
  eng::PhysicsBody& faller = add({640, 600}, eng::BodyType::Dynamic,
                                 {{{50, 50}, CollisionType::kCollisionTypePlayerBody, profile(MaskKey::Player)}});
  ~Manager() { PhysicsManager::purgeInstance(); }
};

TEST(PhysicsManager, StandsForTheRunningScenesWorld) {
  Manager m;
  PhysicsManager* pm = PhysicsManager::getInstance();
  ASSERT_NE(pm, nullptr);
  EXPECT_EQ(pm->world(), m.world);
  EXPECT_EQ(PhysicsManager::getInstance(), pm);
  EXPECT_EQ(pm->speedMul, 1);
  EXPECT_FALSE(pm->IsPause);
}

TEST(PhysicsManager, PauseHoldsEverythingUntilResume) {
  Manager m;
  PhysicsManager* pm = PhysicsManager::getInstance();
  // One step before the pause gives the faller some speed; without it the velocity check below
  // would only compare zeros.
  pm->DoStep(0.1);
  const eng::Vec2 at = m.faller.position();
  const eng::Vec2 v = m.faller.velocity();
  pm->Pause();
  pm->DoStep(0.1);
  pm->DoStep(0.1);
  EXPECT_EQ(m.faller.position(), at);
  EXPECT_EQ(m.faller.velocity(), v);
  pm->Resume();
  pm->DoStep(0.1);
  EXPECT_LT(m.faller.position().y, at.y);
}

TEST(PhysicsManager, StepsScaleWithTheSpeedFactor) {
  Manager m;
  PhysicsManager* pm = PhysicsManager::getInstance();
  // A factor of 2 turns a step of 0.05 s into 0.1 s of simulated time, so the expected speed is
  // -80 * 0.1 = -8.
  pm->SetSpeed(2);
  pm->DoStep(0.05);
  EXPECT_NEAR(m.faller.velocity().y, -80 * 0.1, 1e-3);  // gravity (0, -80) for 0.1 s
}

TEST(PhysicsManager, PurgeEmptiesTheWorldAndTheNextInstanceStartsAfresh) {
  Manager m;
  PhysicsManager* pm = PhysicsManager::getInstance();
  // Pause and speed are moved off their defaults so that an instance kept by mistake would show in
  // the last two checks.
  pm->Pause();
  pm->SetSpeed(3);
  PhysicsManager::purgeInstance();
  EXPECT_EQ(m.world->bodyCount(), 0u);
  PhysicsManager::purgeInstance();  // nothing to purge
  PhysicsManager* again = PhysicsManager::getInstance();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->speedMul, 1);
  EXPECT_FALSE(again->IsPause);
}

TEST(PhysicsManager, AWorldGoneWithItsSceneIsTakenAfreshFromTheNext) {
  Manager m;
  PhysicsManager* pm = PhysicsManager::getInstance();
  // The pause marks the old instance: the one taken after the scene change must be unpaused as
  // well as stand for the new world.
  pm->Pause();
  auto next = eng::Node::create<eng::Scene>();
  auto world = std::make_shared<eng::PhysicsWorld>();
  eng::PhysicsWorld* nextWorld = world.get();
  next->addComponent(std::move(world));
  m.director.replaceScene(next);
  m.director.step();
  m.director.freeRetired();
  PhysicsManager* fresh = PhysicsManager::getInstance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->world(), nextWorld);
  EXPECT_FALSE(fresh->IsPause);

  // A scene without a world has nothing to stand for.
  m.director.replaceScene(eng::Node::create<eng::Scene>());
  // The scene change is carried through before the handle is asked for again. With no world in the
  // running scene the answer is null, so callers have to allow for that.
  m.director.step();
  m.director.freeRetired();
  EXPECT_EQ(PhysicsManager::getInstance(), nullptr);
}

}  // namespace
}  // namespace game
