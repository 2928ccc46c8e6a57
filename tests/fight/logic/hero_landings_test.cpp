// The real hero against ground and ledges in the physics world: the landing's state event and
// jump reset, the 40 px ledge rule, the treasure-mode landing, the camera hand-back and its
// 0.01 s guard, the fall while followed, and the stomp.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/physics_body.h"
#include "hero_run.h"

namespace game::test {
namespace {

// A target that loses the damage it takes.
class FakeEnemy : public eng::Node, public FightObject, public Hittable {
 public:
  void ToHit(const HitArgs& a) override {
    hits.push_back(a);
    *Hp -= a.damage.value_or(1);
  }
  std::vector<HitArgs> hits;
};

class Landings : public HeroRun {
 protected:
  // The hero falling from `y` in the state `event` leads to.
  void fallFrom(double y, std::optional<RoleEvent> event) {
    hero(1, {300, y});
    hero_->doEvent(RoleEvent::beRun);
    if (event) hero_->doEvent(*event);
    frames(1);
  }
  // The states the hero passes through in `n` frames.
  std::vector<std::string> statesOver(int n) {
    std::vector<std::string> seen{hero_->getState()};
    for (int i = 0; i < n; ++i) {
      frames(1);
      if (seen.back() != hero_->getState()) seen.push_back(hero_->getState());
    }
    return seen;
  }
  bool passed(const std::vector<std::string>& states, std::string_view s) {
    return std::ranges::find(states, s) != states.end();
  }
  // A landing on `ground` reported with the contact point 50 px under the hero's body.
  bool landOn(eng::Node& ground, bool ledge = false) {
    const ContactInfo c{.point = eng::Vec2{body().position().x, bodyY() - 50}};
    return ledge ? logic().PlayerJumpToSideCallBack(*hero_, ground, c) : logic().PlayerJumpCallBack(*hero_, ground, c);
  }
};

TEST_F(Landings, GroundLandingSendsTheFallsEventAndRestoresTheJumps) {
  struct Case {
    const char* name;
    std::vector<RoleEvent> events;
    const char* landedIn;  // a state the landing leads to
  } cases[] = {
      {"falling", {RoleEvent::beDown}, "plat"},
      {"falling after an air jump", {RoleEvent::beJump, RoleEvent::beSjump, RoleEvent::beSdown}, "splat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_->mapRunRes->removeAllChildren();
    ground(180);
    hero(1, {300, 420});
    hero_->doEvent(RoleEvent::beRun);
    for (RoleEvent e : c.events) hero_->doEvent(e);
    hero_->JumpAttackNum = 0;
    host_->JumpDelay = 2;
    const auto states = statesOver(60);
    EXPECT_TRUE(passed(states, c.landedIn)) << states.back();
    EXPECT_EQ(hero_->JumpAttackNum, 2);
    EXPECT_EQ(host_->JumpDelay, 0);
    EXPECT_NEAR(bodyY(), 230, 3);  // resting on the ground, the body's centre 50 above it
  }
}

TEST_F(Landings, HeroWithLandingsOffFallsThroughTheGround) {
  ground(180);
  hero(1, {300, 300});
  hero_->CanOnPlant = false;
  frames(30);
  EXPECT_LT(bodyY(), 120);
}

TEST_F(Landings, LedgeIsPassedFromBelowAndLandedOnFromAbove) {
  ground(180);
  ground(400, CollisionType::kCollisionTypeMapPassStaticUnit, 300, 600);
  hero(1, {300, 232});
  hero_->doEvent(RoleEvent::beRun);
  frames(5);
  body().setVelocity({0, 330});  // up through the ledge, then down onto it
  hero_->doEvent(RoleEvent::beJump);
  double top = 0;
  for (int i = 0; i < 90; ++i) {
    frames(1);
    top = std::max(top, bodyY());
  }
  EXPECT_GT(top, 460);
  EXPECT_NEAR(bodyY(), 450, 3);  // standing on the ledge
}

TEST_F(Landings, LedgeLandsOnlyAHeroMoreThanFortyPixelsAboveTheContact) {
  auto ledge = ground(400, CollisionType::kCollisionTypeMapPassStaticUnit);
  hero(1, {300, 600});
  frames(1);
  physics_->setGravity({0, 0});
  body().setVelocity({0, 0});
  for (double above : {40.0, 41.0, -20.0}) {
    SCOPED_TRACE(above);
    hero_->JumpAttackNum = 0;
    const ContactInfo c{.point = eng::Vec2{300, bodyY() - above}};
    const bool lands = logic().PlayerJumpToSideCallBack(*hero_, *ledge, c);
    EXPECT_EQ(lands, above > 40);
    EXPECT_EQ(hero_->JumpAttackNum, above > 40 ? 2 : 0);
  }
}

TEST_F(Landings, TreasureModeLanding) {
  struct Case {
    const char* name;
    bool ledge, guid, over;
    bool armedAfter;
    int slotsHidden, preMaps;
    bool toast;
  } cases[] = {
      {"ground opens the treasure map", false, false, false, false, 1, 1, false},
      {"a ledge leaves the keys for the next ground landing", true, false, false, true, 0, 0, false},
      {"a tutorial run empties the slots and says why", false, true, false, false, 1, 0, true},
      {"a run that is over only disarms", false, false, true, false, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_->mapRunRes->removeAllChildren();
    auto floor = ground(180);
    hero(1, {300, 232});
    frames(2);
    host_->chestSlotsHidden = host_->preMaps = 0;
    host_->toasts.clear();
    host_->isGuid = c.guid;
    host_->gameIsOver = c.over;
    logic().isOpenChests = true;
    logic().GetChestsMaps = 2;
    EXPECT_TRUE(landOn(*floor, c.ledge));
    seconds(0.2);
    EXPECT_EQ(logic().isOpenChests, c.armedAfter);
    EXPECT_EQ(host_->chestSlotsHidden, c.slotsHidden);
    EXPECT_EQ(host_->preMaps, c.preMaps);
    EXPECT_EQ(toasted("BOSS已出来，宝藏模式已关闭！"), c.toast);
    if (c.slotsHidden) {
      EXPECT_EQ(logic().GetChestsMaps, 0);
    }
    if (c.ledge) {  // the next landing on ground opens the map
      EXPECT_TRUE(landOn(*floor));
      seconds(0.2);
      EXPECT_EQ(host_->preMaps, 1);
      EXPECT_FALSE(logic().isOpenChests);
    }
  }
}

TEST_F(Landings, CameraHandBackFoldsTheHerosAdvanceIntoTheRunLayer) {
  auto floor = ground(180);
  hero(1, {300, 232});
  frames(2);
  logic().StarPlayerCamera();
  EXPECT_TRUE(hero_->IsCarmerFollow);
  EXPECT_EQ(host_->zooms, std::vector<int>{1});
  EXPECT_EQ(host_->speedStops, 1);

  // A landing in the same instant as the throw keeps the follow camera.
  landOn(*floor);
  steps(1);
  EXPECT_TRUE(hero_->IsCarmerFollow);

  // Once the guard has passed: the hero at x 500 is put back home and the run layer moves 200 left.
  steps(1);
  ASSERT_TRUE(hero_->CanStopCarmer);
  host_->mapMainRes->setPosition(-120, 0);
  hero_->setPosition(500, hero_->position().y);
  landOn(*floor);
  EXPECT_TRUE(hero_->IsCarmerFollow);  // deferred to the next frame
  steps(1);
  EXPECT_FALSE(hero_->IsCarmerFollow);
  EXPECT_NEAR(hero_->position().x, 300, 1);
  EXPECT_NEAR(host_->mapRunRes->position().x, -200, 1e-6);
  EXPECT_EQ(host_->mapMainRes->position().x, 0);
  EXPECT_EQ(host_->zooms, (std::vector<int>{1, 2}));
  EXPECT_EQ(host_->speedResets, 1);
  EXPECT_TRUE(host_->Carmer_Default.Carmer_Follow);

  // Given back once: a second call in the scrolling state changes nothing.
  logic().StopPlayerCamera(true);
  EXPECT_EQ(host_->zooms.size(), 2u);
}

TEST_F(Landings, ImmediateHandBackFoldsTheCameraLayersOffset) {
  hero(1, {300, 232});
  logic().StarPlayerCamera(false);
  EXPECT_TRUE(host_->zooms.empty());
  steps(2);
  host_->mapMainRes->setPosition(-120, 0);
  logic().StopPlayerCamera(true, true, false);
  EXPECT_FALSE(hero_->IsCarmerFollow);
  EXPECT_NEAR(host_->mapRunRes->position().x, -120, 1e-6);
  EXPECT_EQ(host_->mapMainRes->position().x, 0);
  EXPECT_TRUE(host_->zooms.empty());
}

TEST_F(Landings, FallWhileFollowedGivesTheCameraBackBeforeTheRunEnds) {
  auto strip = ground(-200, CollisionType::kCollisionTypeMapDieUnit);
  hero(1, {300, 232});
  logic().StarPlayerCamera();
  steps(2);
  EXPECT_TRUE(logic().PlayerJumpToDieUnitCallBack(*hero_, *strip, {}));
  steps(1);
  EXPECT_EQ(host_->gameOvers, std::vector<std::optional<bool>>{std::nullopt});
  EXPECT_EQ(hero_->HpVal, 0);
  EXPECT_FALSE(hero_->IsCarmerFollow);
  EXPECT_EQ(host_->zooms, (std::vector<int>{1, 2}));
  EXPECT_TRUE(host_->Carmer_Default.Carmer_Follow);
}

TEST_F(Landings, StompNeedsTheTalentAndTheHeroAboveAndNotBehind) {
  struct Case {
    const char* name;
    bool talent;
    double enemyX;
    bool shield;
    bool answer, stomped;
  } cases[] = {
      {"stomp", true, 320, false, true, true},
      {"the hero 70 px or more behind the enemy", true, 370, false, true, false},
      {"no talent: runs on against the enemy", false, 320, false, true, false},
      {"a shield passes through", true, 320, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero(1, {300, 300});
    frames(1);
    physics_->setGravity({0, 0});
    body().setVelocity({0, -40});
    logic().HeroSkillInfos.clear();
    if (c.talent) logic().HeroSkillInfos[11] = 1;
    hero_->ShieldNum = c.shield ? 1 : 0;
    logic().KillEnemys = 0;
    auto enemy = eng::Node::create<FakeEnemy>();
    enemy->setPosition(c.enemyX, 200);
    enemy->Hp = 10;
    enemy->EnemyId = 3;
    host_->mapRunRes->addChild(enemy);
    const ContactInfo at{.point = eng::Vec2{300, bodyY() - 50}};
    EXPECT_EQ(logic().AttackPlayerJumpEnemyCallBack(*hero_, *enemy, at), c.answer);
    ASSERT_EQ(enemy->hits.size(), c.stomped ? 1u : 0u);
    if (c.stomped) {
      EXPECT_TRUE(enemy->hits[0].noJump);
      EXPECT_DOUBLE_EQ(*enemy->hits[0].damage, 10);
      EXPECT_EQ(logic().KillEnemys, 1);  // a kill without courage or tip
      EXPECT_EQ(logic().GetYQs, 0);
      EXPECT_EQ(body().velocity(), (eng::Vec2{0, 150}));
      EXPECT_EQ(hero_->getState(), RoleState::jump);
    }
    physics_->setGravity({0, -80});
    enemy->removeFromParent();
  }
}

}  // namespace
}  // namespace game::test
