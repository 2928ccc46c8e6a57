// What the shape profiles give in the real physics world: which pairs raise a begin event and
// which push, and the run's situations built on them (landing, a hole, a dash, a boss's passes).

#include <gtest/gtest.h>

#include "fight_world.h"

namespace game {
namespace {

using test::FightWorld;
using test::Shape;
using CT = CollisionType;

// The two flags are independent, since a pair may raise an event, push, do both or do neither. The
// name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct Pair {
  const char* name;
  eng::CollisionMasks faller, below;
  bool event, push;
};

class ProfilePairs : public ::testing::TestWithParam<Pair> {};

// A box dropped onto a still one: B when a begin event is raised, P when it comes to rest on it.
TEST_P(ProfilePairs, GiveTheirEventsAndPushes) {
  // The still box is 40 high at y 100, so its top is at 120, and the 100-high faller starts with
  // its lower edge at 150. It either comes to rest near 170 or, within the 30 steps of 0.1 s,
  // falls far below.
  const Pair& p = GetParam();
  FightWorld w;
  w.add({640, 100}, eng::BodyType::Static, {{{600, 40}, CT::kCollisionTypeMapStaticUnit, p.below}});
  eng::PhysicsBody& faller =
      w.add({640, 200}, eng::BodyType::Dynamic, {{{100, 100}, CT::kCollisionTypePlayerBody, p.faller}});
  w.steps(30);
  // At most one begin event is expected, even when the faller stays in touch with the box until
  // the end.
  EXPECT_EQ(w.begins.size(), p.event ? 1u : 0u);
  // The resting height is 120 + 50 = 170, and the 3 units taken off allow for a little sinking
  // into the box.
  EXPECT_EQ(faller.position().y > 120 + 50 - 3, p.push) << faller.position().y;
}

// Short names for the profiles used in the table and in the situations below it.
constexpr auto Player = profile(MaskKey::Player);
constexpr auto Roles = profile(MaskKey::Roles);
constexpr auto MapUnit = profile(MaskKey::MapUnit);
constexpr auto OtherPlayer = profile(MaskKey::OtherPlayer);
constexpr auto FinishingPoint = profile(MaskKey::FinishingPoint);
constexpr auto PitFalls = profile(MaskKey::PitFalls);
constexpr auto CatchPlayer = profile(MaskKey::CatchPlayer);
constexpr auto PlayerSkill = profile(MaskKey::PlayerSkill);
constexpr auto Tools = profile(MaskKey::Tools);

// An outcome needs both sides to agree. For events, each contact mask must hold the other's
// category: Roles lists MapUnit, but MapUnit's 526338 lacks the Roles bit 8, so an enemy stands on
// the ground unheard. Pushing follows the same rule with the collision masks: Player lists the
// ground's bit 16, but the death strip's mask is 0, so the hero drops through it and still raises
// the event.
INSTANTIATE_TEST_SUITE_P(
    Fight, ProfilePairs,
    ::testing::Values(Pair{"PlayerAndRoles", Player, Roles, true, true},
                      Pair{"PlayerAndMapUnit", Player, MapUnit, true, true},
                      Pair{"PlayerAndPitFalls", Player, PitFalls, true, false},
                      Pair{"PlayerAndCatchPlayer", Player, CatchPlayer, true, false},
                      Pair{"PlayerAndFinishingPoint", Player, FinishingPoint, true, false},
                      Pair{"PlayerAndOtherPlayer", Player, OtherPlayer, true, false},
                      Pair{"PlayerAndDeathStrip", Player, kDeathStripMasks, true, false},
                      Pair{"OtherPlayerAndMapUnit", OtherPlayer, MapUnit, true, true},
                      Pair{"OtherPlayerAndFinishingPoint", OtherPlayer, FinishingPoint, true, false},
                      Pair{"OtherPlayerAndDeathStrip", OtherPlayer, kDeathStripMasks, true, false},
                      Pair{"PlayerCatchAndTools", profile(MaskKey::PlayerCatch), Tools, true, false},
                      Pair{"RolesStandOnMapUnitWithoutEvents", Roles, MapUnit, false, true},
                      Pair{"RolesAndBullets", Roles, profile(MaskKey::Bullets), true, false},
                      Pair{"RolesAndPhyBullets", Roles, profile(MaskKey::PhyBullets), true, false},
                      Pair{"RolesAndPlayerSkill", Roles, PlayerSkill, true, false},
                      Pair{"PitFallsAndPlayerSkill", PitFalls, PlayerSkill, true, false},
                      Pair{"DashingHeroAndFinishingPoint", kDashingHeroMasks, FinishingPoint, true, false},
                      Pair{"DashingHeroAndMapUnit", kDashingHeroMasks, MapUnit, false, false},
                      Pair{"DashingHeroAndRoles", kDashingHeroMasks, Roles, false, false},
                      Pair{"DashingHeroAndPitFalls", kDashingHeroMasks, PitFalls, false, false},
                      Pair{"EnemiesPassThroughEnemies", Roles, Roles, false, false},
                      Pair{"ProjectilesPassThroughGround", PitFalls, MapUnit, false, false},
                      Pair{"PickUpsPassThroughGround", Tools, MapUnit, false, false},
                      Pair{"PickUpsPassThroughTheHero", Tools, Player, false, false},
                      Pair{"TriggersPassThroughGround", CatchPlayer, MapUnit, false, false},
                      Pair{"CommonMeetsNothing", profile(MaskKey::Common), Player, false, false},
                      Pair{"StonesRestOnGroundUnheard", profile(MaskKey::StonePitFalls), MapUnit, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Hero and enemy stand 500 apart on the same ground, so they never touch and the one event
// recorded must be the hero's landing.
TEST(FightContacts, TheHeroLandsOnGroundWithAnEventAndAnEnemyStandsSilently) {
  FightWorld w;
  w.add({640, 100}, eng::BodyType::Static, {{{1000, 110}, CT::kCollisionTypeMapStaticUnit, MapUnit}});
  eng::PhysicsBody& hero =
      w.add({400, 300}, eng::BodyType::Dynamic, {{{100, 100}, CT::kCollisionTypePlayerBody, Player}});
  eng::PhysicsBody& enemy =
      w.add({900, 300}, eng::BodyType::Dynamic, {{{100, 100}, CT::kCollisionTypeEnemyBody, Roles}});
  w.steps(30);
  EXPECT_EQ(w.begins, (std::vector<std::pair<int, int>>{{1, 4}}));
  // The ground's centre is at 100 and half its height is 55, so its top is at 155; half a body
  // more gives 205 for both.
  EXPECT_NEAR(hero.position().y, 100 + 55 + 50, 3);
  EXPECT_NEAR(enemy.position().y, 100 + 55 + 50, 3);
}

TEST(FightContacts, TheHeroFallsThroughAHoleOntoTheBottomStripAndThrough) {
  FightWorld w;
  // The two ground pieces end at x 325.5 and begin again at 684.5, and the hero, 455 to 555 wide,
  // falls between them without touching either.
  w.add({200, 300}, eng::BodyType::Static, {{{251, 110}, CT::kCollisionTypeMapStaticUnit, MapUnit}});
  w.add({810, 300}, eng::BodyType::Static, {{{251, 110}, CT::kCollisionTypeMapStaticUnit, MapUnit}});
  w.add({640, 75}, eng::BodyType::Static, {{{1280, 150}, CT::kCollisionTypeMapDieUnit, kDeathStripMasks}});
  eng::PhysicsBody& hero =
      w.add({505, 500}, eng::BodyType::Dynamic, {{{100, 100}, CT::kCollisionTypePlayerBody, Player}});
  // More steps than in the landing test, because the hero has to fall from 500 to below the strip,
  // about 3.7 s at gravity 80.
  w.steps(40);
  EXPECT_EQ(w.begins, (std::vector<std::pair<int, int>>{{1, 5}}));
  // The strip reaches from 0 to 150. A centre below -50 puts even the hero's upper edge under it,
  // so the hero went all the way through.
  EXPECT_LT(hero.position().y, -50);  // not held up
}

// All obstacles lie on the hero's straight path. The ground's top at 355 even overlaps the hero's
// lower edge at 350, so passing without events or pushes comes from the masks and not from a gap.
TEST(FightContacts, ADashingHeroPassesEverythingButTheFinishAndItsCatchBoxStillCollects) {
  FightWorld w;
  w.add({640, 300}, eng::BodyType::Static, {{{2000, 110}, CT::kCollisionTypeMapStaticUnit, MapUnit}});
  w.add({700, 400}, eng::BodyType::Dynamic, {{{100, 100}, CT::kCollisionTypeEnemyBody, Roles}})
      .setGravityEnabled(false);
  w.add({900, 400}, eng::BodyType::Static, {{{128, 64}, CT::kCollisionTypePitfallBody, PitFalls}});
  w.add({1100, 400}, eng::BodyType::Static, {{{300, 250}, CT::kCollisionTypeCatchPlayer, CatchPlayer}});
  w.add({1300, 400}, eng::BodyType::Static, {{{40, 40}, CT::kCollisionTypeCoinBody, Tools}});
  w.add({1500, 400}, eng::BodyType::Static, {{{50, 2560}, CT::kCollisionTypeFinishingPoint, FinishingPoint}});
  // Each shape on the body has its own tag and masks, so the dash masks on the hero's box leave
  // the catch box around it able to meet the coin.
  eng::PhysicsBody& hero = w.add({400, 400}, eng::BodyType::Dynamic,
                                 {{{100, 100}, CT::kCollisionTypePlayerBody, kDashingHeroMasks},
                                  {{125, 125}, CT::kCollisionTypePlayerCatchRange, profile(MaskKey::PlayerCatch)}});
  // Without gravity the hero keeps its height, and at speed 400 the 30 steps of 0.1 s carry it
  // 1200 units, from 400 to about 1600, beyond the finish at 1500.
  hero.setGravityEnabled(false);
  hero.setVelocity({400, 0});
  w.steps(30);
  // Just the coin and the finish: the enemy, the pitfall, the trigger and the ground raise
  // nothing.
  EXPECT_EQ(w.begins.size(), 2u);
  EXPECT_TRUE(w.met(CT::kCollisionTypeCoinBody, CT::kCollisionTypePlayerCatchRange));
  EXPECT_TRUE(w.met(CT::kCollisionTypePlayerBody, CT::kCollisionTypeFinishingPoint));
  // An unchanged speed shows that nothing on the way pushed back.
  EXPECT_NEAR(hero.velocity().x, 400, 1e-3);
  EXPECT_GT(hero.position().x, 1500);
}

// The two boxes overlap from the start, the boss from x 625 to 975 and the hitbox from 600 to 800,
// and with gravity off they stay so. Only the masks decide whether a hit is raised.
TEST(FightContacts, ABossIsHitOnlyInItsVulnerablePass) {
  FightWorld w;
  // Common's category is 0, so there is no bit for the hitbox's contact mask to match.
  eng::PhysicsBody& boss = w.add({800, 400}, eng::BodyType::Dynamic,
                                 {{{350, 400}, CT::kCollisionTypeEnemyBossBody, profile(MaskKey::Common)}});
  boss.setGravityEnabled(false);
  eng::PhysicsBody& hitbox = w.add({700, 400}, eng::BodyType::Dynamic,
                                   {{{200, 170}, CT::kCollisionTypeBulletBody, profile(MaskKey::PhyBullets)}});
  hitbox.setGravityEnabled(false);
  w.steps(3);
  EXPECT_TRUE(w.begins.empty());  // the move pass
  // The masks are swapped while the boxes already overlap, and a begin event must still follow;
  // the boss need not leave the hitbox and come back to be hit.
  boss.setShapeMasks(boss.shapeIds().front(), Roles);
  w.steps(2);
  EXPECT_EQ(w.begins, (std::vector<std::pair<int, int>>{{3, 14}}));
}

}  // namespace
}  // namespace game
