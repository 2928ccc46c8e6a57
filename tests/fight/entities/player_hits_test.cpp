// The hero's attacks (hitboxes by combo step) and the hits it takes (shield, invulnerability,
// berserk form, talents), and healing.

#include <gtest/gtest.h>

#include "fight/entities/player_bullets.h"
#include "hero_world.h"

namespace game {
namespace {

using hero_test::childrenOf;
using hero_test::HeroWorld;

// The event and its hitbox come at different times: ptFight takes the power at once (50 - 0.1 =
// 49.9), while the PlayerBullet joins mainRes only once a frame has run. A check for the box
// straight after doEvent would find nothing.
TEST(PlayerAttacks, AGroundComboSpawnsAHitboxPerStep) {
  HeroWorld w;
  w.stepPhysics = false;
  auto h = w.hero({.baozVal = std::pair{0, 50.0}});
  h->doEvent(RoleEvent::beRun);
  ASSERT_TRUE(h->doEvent(RoleEvent::ptFight));
  EXPECT_NEAR(h->MpVal, 49.9, 1e-9);  // the attack's cost
  EXPECT_TRUE(childrenOf<PlayerBullet>(*w.mainRes).empty());
  w.frames(1);  // 0.01 s: one frame
  auto boxes = childrenOf<PlayerBullet>(*w.mainRes);
  ASSERT_EQ(boxes.size(), 1u);
  PlayerBullet& first = *boxes[0];
  EXPECT_EQ(first.ActInd, 1);
  EXPECT_EQ(first.ViewInd, 1);
  EXPECT_EQ(first.localZOrder(), 10);
  EXPECT_EQ(first._delegate, &w.host);
  EXPECT_DOUBLE_EQ(*first.AtkVal, 10);
  const eng::ShapeDef* shape = first.body->shape(first.body->shapeIds().at(0));
  const auto& box = std::get<eng::BoxShape>(shape->geometry);
  EXPECT_EQ(box.size, (eng::Size{150, 150}));
  EXPECT_EQ(box.offset, (eng::Vec2{-40, -30}));
  EXPECT_EQ(shape->tag, tagOf(CollisionType::kCollisionTypeBulletBody));
  EXPECT_EQ(shape->masks, profile(MaskKey::PhyBullets));
  EXPECT_NEAR(first.position().x, 300, 1);

  // Chained: the next steps take the row's second and third patterns and looks.
  std::vector<std::pair<int, int>> seen;
  // The tag marks a hitbox as already recorded. Without it the first box would be collected again
  // by the loop below, and each later one once per frame of its life.
  first.setTag(1);
  for (int i = 0; i < 40; ++i) {
    // Asked for on every frame, as by a player who keeps pressing, so that the request is there
    // whenever a step is ready to chain.
    h->isMulFight();
    w.frames(1);
    for (PlayerBullet* b : childrenOf<PlayerBullet>(*w.mainRes))
      if (b->tag() != 1) {
        b->setTag(1);
        seen.emplace_back(b->ActInd, b->ViewInd);
      }
  }
  // With the first box the patterns are 1, 2, 4 and the looks 1, 2, 6. The exact comparison also
  // shows that the continued requests start no fourth step within the 40 frames.
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{2, 2}, {4, 6}}));
  EXPECT_EQ(h->getState(), "run");
}

TEST(PlayerAttacks, AirAndRopeAttacksTakeTheGroundCombosPatternAndTheirOwnOrigin) {
  HeroWorld w;
  w.stepPhysics = false;
  ActorRow row = hero_test::heroRow();
  // Only the origin is given here, with no steps. The rope attack at the end of the test must
  // start from this offset.
  row.CFightEfInfo = AttackEffects{.steps = {}, .vpos = eng::Vec2{-25, -35}};
  auto h = w.hero({.baozVal = std::pair{0, 50.0}}, row);
  // Selects the second entry of the ground combo, which is why the air hitbox below has pattern 2
  // and look 2.
  h->FightMulType = 2;
  h->doEvent(RoleEvent::beJump);
  // A rising speed is set first, so that the zero velocity after the attack proves that the attack
  // stopped the hero in the air.
  h->physicsBody()->setVelocity({0, 100});
  ASSERT_TRUE(h->doEvent(RoleEvent::ptJpFight));
  EXPECT_EQ(h->physicsBody()->velocity(), (eng::Vec2{0, 0}));
  EXPECT_FALSE(h->physicsBody()->isGravityEnabled());
  w.frames(1);
  auto boxes = childrenOf<PlayerBullet>(*w.mainRes);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->ActInd, 2);
  EXPECT_EQ(boxes[0]->ViewInd, 2);
  EXPECT_EQ(boxes[0]->EfType, 5);

  // A hitbox keeps the damage of its making: berserk form later does not change it.
  h->RoleType = RoleForm::Berserk;
  EXPECT_DOUBLE_EQ(*boxes[0]->AtkVal, 10);
  EXPECT_DOUBLE_EQ(h->attackValue(), 20);
  h->RoleType = RoleForm::Normal;

  // The air attack gets time to play out, then stop and beCatch bring the hero onto the rope, from
  // where beChFight must be accepted.
  w.frames(20);
  h->doEvent(RoleEvent::stop);
  h->doEvent(RoleEvent::beCatch);
  ASSERT_TRUE(h->doEvent(RoleEvent::beChFight));
  w.frames(1);
  boxes = childrenOf<PlayerBullet>(*w.mainRes);
  ASSERT_FALSE(boxes.empty());
  // The offset is in the hero's own space, but a hitbox is a child of mainRes. The point therefore
  // goes through world space before it is compared.
  const eng::Vec2 expected = w.mainRes->convertToNodeSpace(h->convertToWorldSpace({-25, -35}));
  EXPECT_NEAR(boxes.back()->position().x, expected.x, 1e-3);
  EXPECT_NEAR(boxes.back()->position().y, expected.y, 1e-3);
}

// Each row gets one hit. Talent 8 holds the share taken off the damage: 10 * (1 - 0.2) = 8, which
// leaves 92 of 100. Berserk form loses no health but still gives cue 13, whereas a shield
// suppresses the cue as well.
TEST(PlayerHits, HitsByShieldFormAndTalent) {
  struct Case {
    const char* name;
    bool shield;
    RoleForm form;
    std::optional<double> talent8;
    std::optional<double> damage;
    double hpAfter;
    bool vignette;
  };
  for (const Case& c : {
           Case{"plain", false, RoleForm::Normal, std::nullopt, 10, 90, true},
           Case{"absent damage counts 1", false, RoleForm::Normal, std::nullopt, std::nullopt, 99, true},
           Case{"shield", true, RoleForm::Normal, std::nullopt, 10, 100, false},
           Case{"berserk form", false, RoleForm::Berserk, std::nullopt, 10, 100, true},
           Case{"talent 8 cuts a fifth", false, RoleForm::Normal, 0.2, 10, 92, true},
       }) {
    SCOPED_TRACE(c.name);
    HeroWorld w;
    w.stepPhysics = false;
    if (c.talent8) w.rules.HeroSkillInfos[8] = *c.talent8;
    auto h = w.hero({.bloodNum = 100});
    h->RoleType = c.form;
    if (c.shield) h->BeginShield();
    h->beHit(c.damage);
    EXPECT_DOUBLE_EQ(h->HpVal, 100);  // a frame later
    w.frames(1);
    EXPECT_DOUBLE_EQ(h->HpVal, c.hpAfter);
    EXPECT_EQ(std::ranges::count(w.host.cues, 13), c.vignette ? 1 : 0);
    // Despite its name, IsAttackIng is the flag for the hero's invulnerability after a hit. It
    // holds at 1.95 s and is gone at 2.05 s, so the period is about 2 s.
    EXPECT_TRUE(h->IsAttackIng);  // a block is followed by invulnerability too
    w.seconds(1.95);
    EXPECT_TRUE(h->IsAttackIng);
    w.seconds(0.1);
    EXPECT_FALSE(h->IsAttackIng);
  }
}

// The second hit costs no health but brings the end forward. Invulnerability would normally last
// about 2 s; here it is over about 1 s after the ignored hit, between roughly 1.47 s and 1.57 s
// from the first.
TEST(PlayerHits, AHitDuringInvulnerabilityIsIgnoredAndEndsIt) {
  HeroWorld w;
  w.stepPhysics = false;
  auto h = w.hero({.bloodNum = 100});
  h->beHit(10);
  w.seconds(0.5);
  h->beHit(10);
  w.frames(1);
  EXPECT_DOUBLE_EQ(h->HpVal, 90);
  w.seconds(0.95);
  EXPECT_TRUE(h->IsAttackIng);
  w.seconds(0.1);
  EXPECT_FALSE(h->IsAttackIng);  // 1.5 s after the first hit
}

TEST(PlayerHits, TheFatalHitStartsNoInvulnerability) {
  HeroWorld w;
  w.stepPhysics = false;
  auto h = w.hero({.bloodNum = 4});
  h->beHit(4);
  w.frames(1);
  EXPECT_DOUBLE_EQ(h->HpVal, 0);
  EXPECT_FALSE(h->IsAttackIng);
}

// bloodNum is both the starting health and the ceiling: 3 + 20 is held at 4. Without an argument
// AddBlood restores 1, so 2 becomes 3.
TEST(PlayerHits, HealingStopsAtTheMaximum) {
  HeroWorld w;
  auto h = w.hero({.bloodNum = 4});
  h->HpVal = 3;
  h->AddBlood(20);
  EXPECT_DOUBLE_EQ(h->HpVal, 4);
  h->HpVal = 2;
  h->AddBlood();
  EXPECT_DOUBLE_EQ(h->HpVal, 3);
}

TEST(PlayerHits, DeathRemovesThePowerUpsAndRestoresTheTimeScale) {
  HeroWorld w;
  w.stepPhysics = false;
  auto h = w.hero();
  h->doEvent(RoleEvent::beRun);
  h->BeginMagnet();
  h->BeginShield();
  // Slow motion is set before the death, so that the return to 1 is seen to come from beKilled.
  w.director->setTimeScale(0.2);
  ASSERT_TRUE(h->doEvent(RoleEvent::beKilled));
  EXPECT_FALSE(h->magnetEf);
  EXPECT_FALSE(h->shieldEf);
  EXPECT_DOUBLE_EQ(w.director->timeScale(), 1);
  eng::Handle<PlayerRoles> gone = h;
  // The test's own shared pointer would keep the hero alive. Once it is dropped, the handle shows
  // whether the scene has let go of the hero too.
  h.reset();
  w.seconds(0.5);
  EXPECT_FALSE(gone);  // the death movement's end removed the hero
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The real heroes: their armatures' attack steps end, so that a chained ground combo runs all
// three steps with the row's patterns and looks and comes back to running.
TEST(PlayerAttacks, RealHeroesRunTheirWholeGroundCombo) {
  for (int index = 1; index <= 5; ++index) {
    SCOPED_TRACE(index);
    HeroWorld w;
    w.stepPhysics = false;
    w.realArmatures();
    const ActorRow& row = PlayerRoles_AmtInfo().at(index);
    ASSERT_TRUE(w.library->registerFile("Animation/Player/" + row.amtConfigName));
    auto h = w.hero({.RoleInd = index, .baozVal = std::pair{0, 50.0}}, row);
    h->doEvent(RoleEvent::beRun);
    w.frames(2);
    ASSERT_TRUE(h->doEvent(RoleEvent::ptFight));
    constexpr int kSeen = 1;
    std::vector<int> patterns;
    int frames = 0;
    // Leaves once three patterns are recorded and the hero runs again. The limit of 180 frames (3
    // s) ends the loop if a step never finishes, and the time check below then fails.
    for (; frames < 180 && !(h->getState() == "run" && patterns.size() >= 3); ++frames) {
      h->isMulFight();
      w.frames(1);
      for (PlayerBullet* b : childrenOf<PlayerBullet>(*w.mainRes))
        if (b->tag() != kSeen) {
          b->setTag(kSeen);  // short-lived hitboxes may reuse an address
          patterns.push_back(b->ActInd);
        }
    }
    std::vector<int> expected = row.fightId.value_or(std::vector<int>{1});
    // A combo has three steps whatever the row lists. Missing entries count as pattern 1, so a row
    // without fightId is expected to give 1, 1, 1, and entries past the third are cut.
    expected.resize(3, 1);
    EXPECT_EQ(patterns, expected);
    EXPECT_EQ(h->getState(), "run");
    EXPECT_LT(frames / 60.0, 1.5);  // three steps of about 0.25-0.35 s
  }
}

}  // namespace
}  // namespace game
