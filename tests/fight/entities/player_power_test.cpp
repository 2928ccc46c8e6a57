// The hero's power economy and berserk form over its 0.1 s ticks, and its power-ups' timers.

#include <gtest/gtest.h>

#include "hero_world.h"

namespace game {
namespace {

using hero_test::HeroWorld;

TEST(PlayerPower, GainsAndCostsStayInTheGauge) {
  struct Case {
    const char* name;
    PlayerParams params;
    RoleForm form;
    PowerCost kind;
    double mpVal, mp;
    int points;
  };
  // baozVal holds the saved charges and the gauge. In the first row a coin lifts 99.95 to the top
  // of 100, which becomes one charge and leaves the gauge at 0 with no remainder carried over.
  // With super_max_num reached, the gauge stays at 100 instead. An attack costing 5 from a gauge
  // of 3 stops at 0 rather than -2, and a coin worth 1 with the factor 1.5 gives 1.5.
  const std::vector<Case> cases{
      {"a full gauge turns into a charge",
       {.super_max_num = 2, .baozVal = std::pair{0, 99.95}},
       RoleForm::Normal,
       PowerCost::Coin,
       0,
       0,
       1},
      {"charges full: power stays at the top",
       {.super_max_num = 2, .baozVal = std::pair{2, 99.95}},
       RoleForm::Normal,
       PowerCost::Coin,
       100,
       100,
       2},
      {"no charges allowed: saved ones are cut",
       {.super_max_num = 0, .baozVal = std::pair{3, 99.95}},
       RoleForm::Normal,
       PowerCost::Coin,
       100,
       100,
       0},
      {"a coin in berserk form gives nothing",
       {.super_max_num = 2, .baozVal = std::pair{0, 50}},
       RoleForm::Berserk,
       PowerCost::Coin,
       50,
       50,
       0},
      {"an attack never goes below 0",
       {.powerAtkCostNum = 5, .baozVal = std::pair{0, 3}},
       RoleForm::Normal,
       PowerCost::Attack,
       0,
       0,
       0},
      {"the pet's factor multiplies gains",
       {.powerCoinRsmNum = 1, .AddPowerMul = 1.5},
       RoleForm::Normal,
       PowerCost::Coin,
       1.5,
       1.5,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeroWorld w;
    auto h = w.hero(c.params);
    // The form is set directly, without ChangeArmature, so no charge is spent and the gauge keeps
    // the value given in the case.
    h->RoleType = c.form;
    // Gains and costs go through the same call, told apart by the kind. It returns false in all
    // these cases, so the result must not be read as a sign that the gauge changed.
    EXPECT_FALSE(h->CostPowerLogicFight(c.kind));
    EXPECT_NEAR(h->MpVal, c.mp, 1e-9);
    EXPECT_EQ(h->MpPoint, c.points);
  }
}

// The comparison is strict: a gauge of exactly 2 cannot pay a cost of 2 and gives cue 14, while
// 2.01 is enough.
TEST(PlayerPower, AnAttackNeedsMoreThanItsCost) {
  HeroWorld w;
  auto h = w.hero({.powerAtkCostNum = 2, .baozVal = std::pair{0, 2.0}});
  EXPECT_EQ(h->isCanFight(), false);
  EXPECT_EQ(w.host.cues, (std::vector<int>{14}));
  h->MpVal = 2.01;
  EXPECT_EQ(h->isCanFight(), true);
  h->RoleType = RoleForm::Berserk;
  // In berserk form the other gauge decides. MpVal is still 2.01, yet the attack is refused
  // because BzVal is too low.
  h->BzVal = 0.1;
  EXPECT_EQ(h->isCanFight(), false);
}

TEST(PlayerPower, TheTickRegainsPower) {
  HeroWorld w;
  w.stepPhysics = false;
  auto h = w.hero({.powerRsmNum = 0.5});
  w.frames(1);  // the first tick ran on entering, before the host was set
  EXPECT_DOUBLE_EQ(h->MpVal, 0);
  w.seconds(1);  // ten ticks, six frames each
  // Ten ticks of 0.5 each, from an empty gauge.
  EXPECT_NEAR(h->MpVal, 5, 1e-9);
}

// A hero whose forms are rows 1/101 (kept armature) or 2/102 (replaced armature).
struct Forms {
  // A berserk row sits at the hero's index plus 100. Heroes receive this table by address through
  // formRows, so a Forms object has to outlive the use its hero makes of it.
  ActorTable rows;
  Forms() {
    rows[1] = hero_test::heroRow();
    rows[2] = hero_test::heroRow();
    ActorRow berserk = hero_test::heroRow();
    berserk.runAmtName = "fly";  // a movement that tells the forms apart
    berserk.fightId = std::vector<int>{5};
    berserk.Scale = 1.5;
    rows[101] = berserk;
    rows[102] = berserk;
  }
};

// Runs the whole change and return for both kinds of hero. One charge is paid, the berserk gauge
// starts at 100, and the attack goes from 15 to 30, both on the hero and in the shared
// PlayerAtkVal.
TEST(PlayerPower, BerserkFormDoublesTheAttackAndSwapsTheBars) {
  for (int index : {1, 2}) {
    SCOPED_TRACE(index);
    HeroWorld w;
    w.stepPhysics = false;
    Forms forms;
    auto h = w.hero({.RoleInd = index, .role_atk = 15, .super_max_num = 2, .baozVal = std::pair{1, 0.0}});
    h->formRows = &forms.rows;
    h->doEvent(RoleEvent::beRun);
    w.frames(2);
    // Remembered to tell the two kinds apart later: hero 1 must still have this same armature
    // after the change, hero 2 a different one.
    eng::Armature* before = h->armature();
    h->ChangeArmature();
    EXPECT_EQ(h->RoleType, RoleForm::Berserk);
    EXPECT_EQ(h->MpPoint, 0);
    EXPECT_DOUBLE_EQ(h->BzVal, 100);
    EXPECT_DOUBLE_EQ(h->attackValue(), 30);
    EXPECT_DOUBLE_EQ(w.rules.PlayerAtkVal, 30);
    EXPECT_FALSE(w.mpView->isVisible());
    EXPECT_TRUE(w.bzView->isVisible());
    EXPECT_EQ(h->fightId, (std::vector<int>{5}));
    EXPECT_EQ(w.host.speeds, (std::vector<double>{-600 * 1.3}));
    EXPECT_EQ(h->armature() == before, index == 1);
    EXPECT_DOUBLE_EQ(h->armature()->scale(), 1.5);
    w.frames(2);
    EXPECT_EQ(h->getState(), "run");
    // The kept armature goes on with its own run movement although the berserk row names another;
    // only the replaced one takes the row's name. The scale of 1.5 applies to both.
    EXPECT_EQ(h->armature()->currentMovement(), index == 1 ? "run" : "fly");

    // The single charge was spent above, so this call must not double the attack again to 60.
    h->ChangeArmature();  // no charge left: nothing
    EXPECT_DOUBLE_EQ(h->attackValue(), 30);
    h->ChangeBackArmature();
    EXPECT_EQ(h->RoleType, RoleForm::Normal);
    EXPECT_DOUBLE_EQ(w.rules.PlayerAtkVal, 15);
    EXPECT_TRUE(w.mpView->isVisible());
    EXPECT_FALSE(w.bzView->isVisible());
    EXPECT_EQ(h->fightId, (std::vector<int>{1, 2, 4}));
    // The host records each speed request in order: 1.3 times the ordinary -600 for the berserk
    // form, then plain -600 on the way back. The refused second change added no entry.
    EXPECT_EQ(w.host.speeds, (std::vector<double>{-600 * 1.3, -600}));
  }
}

// While the host reports that the map is not at ordinary speed, neither the change nor the return
// may request one. Otherwise a form switch would override whatever is controlling the map at that
// moment.
TEST(PlayerPower, FormSwitchLeavesAMapThatDoesNotScrollAtOrdinarySpeed) {
  HeroWorld w;
  Forms forms;
  w.host.ordinarySpeed = false;  // a spring flight, a vortex, a boss's death
  auto h = w.hero({.RoleInd = 2, .super_max_num = 1, .baozVal = std::pair{1, 0.0}});
  h->formRows = &forms.rows;
  h->ChangeArmature();
  h->ChangeBackArmature();
  EXPECT_TRUE(w.host.speeds.empty());
}

TEST(PlayerPower, ANewArmatureInAStateThatStopCannotLeavePlaysThatState) {
  HeroWorld w;
  w.stepPhysics = false;
  Forms forms;
  // Hero 2 is used because its armature is replaced. The new one has to be given the movement of
  // the current state, as the hero does not pass through run on the way.
  auto h = w.hero({.RoleInd = 2, .super_max_num = 1, .baozVal = std::pair{1, 0.0}, .ParkourTimes = 10});
  h->formRows = &forms.rows;
  h->doEvent(RoleEvent::beFly);
  w.frames(2);
  h->ChangeArmature();
  w.frames(2);
  EXPECT_EQ(h->getState(), "fly");
  EXPECT_EQ(h->armature()->currentMovement(), "fly");
}

TEST(PlayerPower, HeroesOnARopeStayOnIt) {
  HeroWorld w;
  w.stepPhysics = false;
  Forms forms;
  auto h = w.hero({.RoleInd = 2, .super_max_num = 1, .baozVal = std::pair{1, 0.0}});
  h->formRows = &forms.rows;
  h->doEvent(RoleEvent::beCatch);
  // The state is checked with no frame in between, so the change itself must not drop the hero
  // from the rope, even for an instant.
  h->ChangeArmature();
  EXPECT_EQ(h->getState(), "catch");
}

TEST(PlayerPower, BerserkGaugeDrainsOverTicksAndEndsTheForm) {
  HeroWorld w;
  w.stepPhysics = false;
  Forms forms;
  auto h = w.hero({.super_max_num = 1, .baozVal = std::pair{1, 0.0}});
  h->formRows = &forms.rows;
  w.frames(1);
  h->ChangeArmature();
  // About 99 s with the defaults (990 ticks), within a tick.
  int ticks = 0;
  // Each pass is six frames, one 0.1 s tick. The bound of 1200 ends the loop if the form never
  // does. A gauge of 100 lasting about 990 ticks loses about 0.1 per tick.
  while (h->RoleType == RoleForm::Berserk && ticks < 1200) {
    w.frames(6);
    ++ticks;
  }
  EXPECT_NEAR(ticks, 990, 1);
  EXPECT_TRUE(w.mpView->isVisible());
}

TEST(PlayerPower, TalentOneHoldsTheGaugeForFiveSeconds) {
  HeroWorld w;
  w.stepPhysics = false;
  Forms forms;
  w.rules.HeroSkillInfos[1] = 1;
  auto h = w.hero({.super_max_num = 1, .baozVal = std::pair{1, 0.0}});
  h->formRows = &forms.rows;
  w.frames(1);
  h->ChangeArmature();
  // Puts the gauge so near the end of the form that the first few ticks after the hold finish it.
  // At 4.9 s it must still be exactly 1, which shows that nothing was drained during the hold.
  h->BzVal = 1;
  EXPECT_EQ(w.host.toasts, (std::vector<std::string>{"天赋技能:暴走时间加成"}));
  w.seconds(4.9);
  EXPECT_EQ(h->RoleType, RoleForm::Berserk);
  EXPECT_DOUBLE_EQ(h->BzVal, 1);
  w.seconds(0.3);
  EXPECT_EQ(h->RoleType, RoleForm::Normal);
}

TEST(PlayerPower, ANewHeroShowsThePowerBarAndResetsTheSharedAttack) {
  HeroWorld w;
  w.stepPhysics = false;
  Forms forms;
  auto dead = w.hero({.super_max_num = 1, .baozVal = std::pair{1, 0.0}});
  dead->formRows = &forms.rows;
  dead->ChangeArmature();
  ASSERT_DOUBLE_EQ(w.rules.PlayerAtkVal, 20);
  // Removal skips ChangeBackArmature, so the doubled shared attack of 20 and the berserk bar are
  // left behind. The next hero has to put both right itself, here within 0.1 s.
  dead->removeFromParent();  // died in berserk form
  auto revived = w.hero();
  w.seconds(0.1);
  EXPECT_TRUE(w.mpView->isVisible());
  EXPECT_FALSE(w.bzView->isVisible());
  EXPECT_DOUBLE_EQ(w.rules.PlayerAtkVal, 10);
  EXPECT_DOUBLE_EQ(revived->attackValue(), 10);
}

TEST(PlayerPower, RealHeroesChangeFormAndKeepRunning) {
  for (int index = 1; index <= 5; ++index) {
    SCOPED_TRACE(index);
    HeroWorld w;
    w.stepPhysics = false;
    w.realArmatures();
    const ActorRow& normal = PlayerRoles_AmtInfo().at(index);
    const ActorRow& berserk = PlayerRoles_AmtInfo().at(100 + index);
    // Both forms have their own armature file. They are registered up front, since the change
    // below switches to the berserk one and then back.
    ASSERT_TRUE(w.library->registerFile("Animation/Player/" + normal.amtConfigName));
    ASSERT_TRUE(w.library->registerFile("Animation/Player/" + berserk.amtConfigName));
    auto h = w.hero({.RoleInd = index, .super_max_num = 1, .baozVal = std::pair{1, 0.0}}, normal);
    h->doEvent(RoleEvent::beRun);
    w.frames(2);
    h->ChangeArmature();
    w.frames(2);
    EXPECT_EQ(h->getState(), "run");
    EXPECT_EQ(h->LoadConfig, berserk.amtConfigName);
    EXPECT_TRUE(h->armature()->isPlaying());
    EXPECT_EQ(h->armature()->currentMovement(), berserk.runAmtName.value_or(""));
    // A row without a scale counts as 1. This matters on the return as well, where the berserk
    // scale must not linger.
    EXPECT_DOUBLE_EQ(h->armature()->scale(), berserk.Scale.value_or(1));
    h->ChangeBackArmature();
    w.frames(2);
    EXPECT_EQ(h->LoadConfig, normal.amtConfigName);
    EXPECT_EQ(h->armature()->currentMovement(), normal.runAmtName.value_or(""));
    EXPECT_DOUBLE_EQ(h->armature()->scale(), normal.Scale.value_or(1));
  }
}

// ---- power-ups ----

TEST(PlayerPowerUps, ASecondMagnetNeitherAddsNorRestarts) {
  HeroWorld w;
  w.stepPhysics = false;
  auto h = w.hero();
  h->BeginMagnet();
  w.seconds(1);
  EXPECT_EQ(w.rules.magnetAll, 1);
  h->BeginMagnet();
  EXPECT_EQ(w.rules.magnetAll, 1);
  w.seconds(0.65);
  EXPECT_FALSE(h->magnetDisEf);
  w.seconds(0.1);
  EXPECT_TRUE(h->magnetDisEf);  // blinks from 1.7 s
  w.seconds(1.2);
  EXPECT_TRUE(h->IsMagnet);
  w.seconds(0.1);
  EXPECT_FALSE(h->IsMagnet);
  EXPECT_FALSE(h->magnetEf);
}

// StopMagnet must withdraw the pending timers as well as the effect. A leftover blink from the
// first start would come 0.7 s into the second, and a leftover end about 2 s into it, both before
// the checks that rule them out.
TEST(PlayerPowerUps, AMagnetStoppedAndTakenAgainBlinksOnlyBeforeItsNewEnd) {
  HeroWorld w;
  w.stepPhysics = false;
  auto h = w.hero();
  h->BeginMagnet();
  w.seconds(1);
  h->StopMagnet();
  EXPECT_FALSE(h->magnetEf);
  h->BeginMagnet();
  w.seconds(1.65);  // past the first start's blink time, short of the second's
  EXPECT_FALSE(h->magnetDisEf);
  w.seconds(0.1);
  EXPECT_TRUE(h->magnetDisEf);
  w.seconds(1.3);
  EXPECT_FALSE(h->IsMagnet);
}

TEST(PlayerPowerUps, ARestartedShieldRunsItsFullTimeAndBlinksOnlyBeforeItsNewEnd) {
  HeroWorld w;
  w.stepPhysics = false;
  auto h = w.hero();
  h->BeginShield();
  w.seconds(3);
  h->BeginShield();
  w.seconds(0.5);  // 3.5 s: the first start's blink time (3.2 s) has passed
  EXPECT_FALSE(h->shieldDisEf);
  w.seconds(2.75);
  EXPECT_TRUE(h->shieldDisEf);
  EXPECT_EQ(h->ShieldNum, 1);
  w.seconds(1.3);
  EXPECT_EQ(h->ShieldNum, 0);
}

TEST(PlayerPowerUps, DashPassesThroughEverythingAndEndsWithTheLandingFlight) {
  HeroWorld w;
  w.stepPhysics = false;
  auto h = w.hero();
  h->doEvent(RoleEvent::beRun);
  h->BeginShield();
  h->BeginParkour();
  EXPECT_EQ(h->ShieldNum, 0);  // a dash ends the shield
  h->BeginShield();
  EXPECT_EQ(h->ShieldNum, 0);  // and refuses a new one
  EXPECT_EQ(h->getState(), "fly");
  EXPECT_FALSE(h->physicsBody()->isGravityEnabled());
  // Only the body's masks change for the dash. The catch range keeps its usual profile and so
  // collides as before.
  EXPECT_EQ(h->physicsBody()->shape(h->bodyShape)->masks, kDashingHeroMasks);
  EXPECT_EQ(h->physicsBody()->shape(h->CatchRange)->masks, profile(MaskKey::PlayerCatch));
  w.seconds(2.95);
  EXPECT_TRUE(h->IsParkour);
  EXPECT_FALSE(h->parkourDisEf);
  w.seconds(0.1);
  // The dash time is up: the landing flight begins and the effect blinks.
  EXPECT_FALSE(h->IsParkour);
  EXPECT_TRUE(h->parkourDisEf);
  EXPECT_EQ(w.host.flyToPlant, 1);
  EXPECT_EQ(h->getState(), "fly");
  // The host here only counts the request for a landing flight, so the test reports the arrival
  // itself. Until that call the hero stays in the fly state with its gravity off.
  h->FlyOnPlant(true);  // the flight arrives
  EXPECT_EQ(h->getState(), "run");
  EXPECT_TRUE(h->physicsBody()->isGravityEnabled());
  EXPECT_EQ(h->physicsBody()->shape(h->bodyShape)->masks, profile(MaskKey::Player));
  EXPECT_FALSE(h->parkourEf);
  EXPECT_EQ(w.host.resetSpeed, 0);  // the flight itself reset the speed
}

// The first dash lasts 1 s and is already in its landing flight when the second begins. The new
// one must cancel that flight, run its own 2 s (still on at 1.95 s, over at 2.05 s) and then ask
// for a second flight.
TEST(PlayerPowerUps, ADashBegunDuringTheLandingFlightEndsOnItsOwnTime) {
  HeroWorld w;
  w.stepPhysics = false;
  auto h = w.hero();
  h->BeginParkour(1);
  w.seconds(1.05);
  ASSERT_EQ(w.host.flyToPlant, 1);
  h->BeginParkour(2);  // a dash pick-up during the flight
  EXPECT_EQ(w.host.cancelFly, 2);
  EXPECT_FALSE(h->IsFlyToPlant);
  EXPECT_TRUE(h->IsParkour);
  EXPECT_EQ(h->getState(), "fly");
  EXPECT_DOUBLE_EQ(h->ParkourViewTimes, 3);  // the view time is the hero's, not the given one
  w.seconds(1.95);
  EXPECT_TRUE(h->IsParkour);
  w.seconds(0.1);
  EXPECT_FALSE(h->IsParkour);
  EXPECT_EQ(w.host.flyToPlant, 2);
}

TEST(PlayerPowerUps, ADeathDashEndsTheRun) {
  HeroWorld w;
  w.stepPhysics = false;
  auto h = w.hero();
  // With this flag set, the end of the dash calls game over instead of the landing flight. The
  // hero goes straight back to run, and the speed is reset here because no flight will do it.
  h->IsFlyDie = true;
  h->BeginParkour();
  w.seconds(3.05);
  EXPECT_EQ(w.host.gameOver, 1);
  EXPECT_EQ(w.host.flyToPlant, 0);
  EXPECT_EQ(h->getState(), "run");
  EXPECT_EQ(w.host.resetSpeed, 1);
}

TEST(PlayerPowerUps, AForcedStopLandsAtOnceWithoutTouchingTheMapSpeed) {
  HeroWorld w;
  w.stepPhysics = false;
  auto h = w.hero();
  h->BeginParkour();
  // The forced stop skips the landing flight and also withdraws the timed end. The wait of 3.5 s
  // goes past the usual 3 s, where a leftover timer would have requested a flight.
  h->StopParkour(true);
  EXPECT_FALSE(h->IsParkour);
  EXPECT_EQ(h->getState(), "run");
  EXPECT_EQ(w.host.resetSpeed, 0);
  w.seconds(3.5);  // the withdrawn end does nothing
  EXPECT_EQ(w.host.flyToPlant, 0);
}

}  // namespace
}  // namespace game
