// Common enemies in a small run: hits and their effects, the death with its drop and combo step,
// the warning sensors met by a hero body in the physics world.

#include "fight/entities/enemy_roles.h"

#include <gtest/gtest.h>

#include "fight/entities/actor_tables.h"
#include "fight/entities/basic_bullets.h"
#include "fight/entities/enemy_arena.h"
#include "fight/entities/enemy_kinds.h"

namespace game {
namespace {

using test::EnemyArena;

// Puts single enemies into an EnemyArena, drives them with ToHit, catchPlayer or a hero body
// inside their sensor, and reads the drops and combo steps that RecordingRules noted. ToHit lowers
// Hp at once, but state, effects, combo and drop follow over the next frames, so the number of
// steps after a hit is part of what is tested. addEnemy gives the enemy its id, host and position
// before adding it to the run layer. It also turns pacing off, which is why the pacing test builds
// its enemy by hand.
std::shared_ptr<EnemyRoles> addEnemy(EnemyArena& a, int id, EnemyParams params = {}, eng::Vec2 at = {700, 300}) {
  params.row = EnemyRoles_AmtInfo().at(id);
  auto enemy = createEnemyOfKind(id, std::move(params), /*noPace=*/true);
  enemy->EnemyId = id;
  enemy->_delegate = &a.host;
  enemy->setPosition(at);
  a.runLayer->addChild(enemy, 10);
  return enemy;
}

TEST(EnemyRoles, ASurvivingHitShowsTheAttackersEffectOneFrameLater) {
  struct Case {
    std::optional<int> efType;
    const char* effect;  // nullptr: none
  };
  // Without a type the plain effect shows, 3 and 6 have their own, and 9 shows nothing: it does
  // not fall back to the plain one.
  for (const Case& c :
       {Case{std::nullopt, "EnemyHitEf"}, Case{3, "EnemyHitEf3"}, Case{6, "EnemyHitEf6"}, Case{9, nullptr}}) {
    SCOPED_TRACE(c.effect ? c.effect : "none");
    EnemyArena a;
    auto enemy = addEnemy(a, 1, {.hp = 12});
    a.steps(2);
    enemy->ToHit({.damage = 5, .efType = c.efType});
    // Hp is already 12 - 5 = 7 while the state is still the idle one; the hit state comes with the
    // next frame.
    EXPECT_DOUBLE_EQ(*enemy->Hp, 7);
    EXPECT_EQ(enemy->getState(), "waite");
    a.steps(1);
    EXPECT_EQ(enemy->getState(), "hit");
    // All three names are looked for in each case, so a second effect beside the expected one
    // fails too.
    for (const char* name : {"EnemyHitEf", "EnemyHitEf3", "EnemyHitEf6"})
      EXPECT_EQ(EnemyArena::hasChild(*enemy, name), c.effect && std::string(c.effect) == name) << name;
    EXPECT_TRUE(a.rules.drops.empty());
    EXPECT_EQ(a.rules.comboResets, 0);
  }
}

TEST(EnemyRoles, AFatalHitEndsTheComboThenDropsAndJumpsAFrameLater) {
  struct Case {
    EnemyParams params;
    bool noJump;
    std::optional<std::string> dropText;
  };
  // para wins over DropInfos: 7 turns the text into "7-1" although "3-2" is given. With neither, a
  // drop is still asked for, but without a text.
  for (const Case& c :
       {Case{{.hp = 10, .DropInfos = "3-2"}, false, "3-2"},
        Case{{.hp = 10, .DropInfos = "3-2", .para = 7}, false, "7-1"}, Case{{.hp = 10}, true, std::nullopt}}) {
    EnemyArena a;
    auto enemy = addEnemy(a, 1, c.params);
    a.steps(2);
    const eng::Vec2 start = enemy->position();
    enemy->ToHit({.damage = 10, .noJump = c.noJump});
    // The first frame brings the blood and the combo reset. The body, the state change and the
    // drop are left to the second.
    a.steps(1);
    EXPECT_TRUE(EnemyArena::hasChild(*enemy, "EnemyBloodEf"));
    EXPECT_EQ(a.rules.comboResets, 1);
    EXPECT_EQ(a.rules.combos, 0);
    EXPECT_TRUE(a.rules.drops.empty());
    ASSERT_NE(enemy->physicsBody(), nullptr);

    a.steps(1);
    EXPECT_EQ(enemy->physicsBody(), nullptr);
    EXPECT_EQ(enemy->getState(), "dead");
    ASSERT_EQ(a.rules.drops.size(), 1u);
    EXPECT_EQ(a.rules.drops[0].text, c.dropText);
    // Worked out after the dropping frame, so the close match also shows that the death jump has
    // not yet moved the enemy.
    const eng::Vec2 dropAt = enemy->convertToWorldSpace({0, 50});
    EXPECT_NEAR(a.rules.drops[0].point.x, dropAt.x, 1e-9);
    EXPECT_NEAR(a.rules.drops[0].point.y, dropAt.y, 1e-9);
    EXPECT_FALSE(EnemyArena::hasChild(*enemy, "EnemyBloodEf"));

    a.steps(6);  // the death movement is 0.2 s: the death jump is still under way
    const double moved = enemy->position().x - start.x;
    if (c.noJump)
      EXPECT_DOUBLE_EQ(moved, 0);
    else
      EXPECT_GT(moved, 20);
    a.seconds(0.5);
    // The test's own pointer keeps the removed enemy alive, so its parent can still be asked.
    EXPECT_EQ(enemy->parent(), nullptr);
  }
}

TEST(EnemyRoles, KindsThatDropOrHealDifferently) {
  struct Case {
    int kind;
    double damage;
    bool drops;
    bool heals;
  };
  // Kind 1 drops and heals, kind 12 dies without either, and kind 13 dies from 1 damage out of 30
  // Hp, dropping but not healing.
  for (const Case& c : {Case{1, 30, true, true}, Case{12, 30, false, false}, Case{13, 1, true, false}}) {
    SCOPED_TRACE(c.kind);
    EnemyArena a;
    auto& hero = a.addHero({200, 300});
    hero.HpVal = 1;
    // This 13 is a key of HeroSkillInfos and has nothing to do with kind 13. Its value is the
    // heal: 1 + 2 = 3.
    a.rules.HeroSkillInfos[13] = 2;
    auto enemy = addEnemy(a, c.kind, {.hp = 30});
    a.steps(2);
    enemy->ToHit({.damage = c.damage});
    a.seconds(0.1);
    EXPECT_EQ(enemy->getState(), "dead");
    EXPECT_EQ(a.rules.drops.size(), c.drops ? 1u : 0u);
    EXPECT_DOUBLE_EQ(hero.HpVal, c.heals ? 3 : 1);
    EXPECT_EQ(a.rules.comboResets, 1);
  }
}

TEST(EnemyRoles, SensorsAreCentredBoxesOfTheKindsWidth) {
  EnemyArena a;
  struct Case {
    int kind;
    eng::Size size;
  };
  // One arena serves all cases because no frame is run and only the size is read.
  for (const Case& c : {Case{1, {600, 250}}, Case{4, {2048, 250}}, Case{5, {512, 250}}, Case{12, {600, 250}}}) {
    auto enemy = addEnemy(a, c.kind);
    EXPECT_EQ(enemy->sensorSize(), c.size) << c.kind;
  }
}

TEST(EnemyRoles, TheHeroInTheSensorArmsAPerfectKillForKinds7And12Only) {
  struct Case {
    int kind;
    bool perfect;
  };
  for (const Case& c : {Case{7, true}, Case{12, true}, Case{1, false}, Case{6, false}}) {
    SCOPED_TRACE(c.kind);
    EnemyArena a;
    auto enemy = addEnemy(a, c.kind, {.hp = 10});
    a.addHero({500, 300});  // 200 left of the enemy, inside its sensor
    // The contact arises in a physics step, and the arena puts catchPlayer off to a later director
    // step, so one frame would not be enough.
    a.steps(3);
    EXPECT_TRUE(a.met(CollisionType::kCollisionTypeCatchPlayer, CollisionType::kCollisionTypePlayerBody));
    EXPECT_FALSE(enemy->hasSensor());
    EXPECT_TRUE(enemy->warnPic);
    EXPECT_EQ(enemy->IsPerfect, c.perfect);

    enemy->ToHit({.damage = 10});
    a.steps(1);
    // The same fatal hit either adds a combo step or resets the combo, never both; IsPerfect
    // decides which.
    EXPECT_EQ(a.rules.combos, c.perfect ? 1 : 0);
    EXPECT_EQ(a.rules.comboResets, c.perfect ? 0 : 1);
  }
}

TEST(EnemyRoles, AKillBeforeTheSensorFiredIsNeverPerfect) {
  EnemyArena a;
  auto enemy = addEnemy(a, 7, {.hp = 10});
  a.steps(2);
  // No hero is in the arena, so the sensor has met nothing. Being of kind 7 does not make the kill
  // perfect by itself.
  enemy->ToHit({.damage = 10});
  a.steps(1);
  EXPECT_EQ(a.rules.comboResets, 1);
  EXPECT_EQ(a.rules.combos, 0);
}

TEST(EnemyRoles, TheSensorOfAPacerFiringJustAfterAFatalHitLeavesTheDeathAlone) {
  EnemyArena a;
  auto& hero = a.addHero({200, 300});
  auto enemy = addEnemy(a, 5, {.hp = 10});
  a.steps(2);
  enemy->ToHit({.damage = 10});
  // Called in the same frame as the fatal hit, before the death has taken hold. The hero is 500
  // away and the sensor reaches 512 / 2 = 256, so the physics would not fire it here.
  enemy->catchPlayer(hero);
  a.steps(2);
  EXPECT_EQ(enemy->getState(), "dead");
  EXPECT_EQ(a.rules.drops.size(), 1u);
  EXPECT_EQ(enemy->physicsBody(), nullptr);
}

TEST(EnemyRoles, ARepeatingShooterThatSurvivesAHitShootsNoMore) {
  EnemyArena a;
  auto& hero = a.addHero({200, 300});
  auto enemy = addEnemy(a, 4, {.hp = 30});
  a.steps(2);
  enemy->catchPlayer(hero);
  a.seconds(1.5);
  auto shots = [&] {
    size_t n = 0;
    // Shots are children of their enemy; each one found adds 1.
    for (const auto& child : enemy->children()) n += dynamic_cast<BasicBullets*>(child.get()) != nullptr;
    return n;
  };
  EXPECT_GT(shots(), 0u);
  enemy->ToHit({.damage = 1});
  a.seconds(1.5);  // every shot so far has flown its 1.1 s
  EXPECT_EQ(shots(), 0u);
  // The wait before this cleared the shots in flight; these 2 s show that no new one is started.
  a.seconds(2);
  EXPECT_EQ(shots(), 0u);
}

TEST(EnemyRoles, TheBatFadesOutOnItsOwnWithoutDropOrKill) {
  EnemyArena a;
  auto& hero = a.addHero({200, 300});
  auto bat = addEnemy(a, 3, {.hp = 10});
  a.steps(2);
  bat->catchPlayer(hero);
  a.seconds(1.5);
  EXPECT_NE(bat->getState(), "dead");
  EXPECT_EQ(bat->parent(), a.runLayer.get());  // faded, left for the screen to remove
  EXPECT_LT(bat->armature()->displayedOpacity(), 255);
  EXPECT_TRUE(a.rules.drops.empty());
  // Neither count can go below zero, so a sum of 0 means that the combo was left alone both ways.
  EXPECT_EQ(a.rules.combos + a.rules.comboResets, 0);
}

TEST(EnemyRoles, ThePacerWalksBothWaysUntilTheHeroComes) {
  for (bool noPace : {false, true}) {
    SCOPED_TRACE(noPace);
    EnemyArena a;
    auto& hero = a.addHero({200, 300});
    EnemyParams params{.row = EnemyRoles_AmtInfo().at(5)};
    auto enemy = createEnemyOfKind(5, std::move(params), noPace);
    enemy->_delegate = &a.host;
    enemy->setPosition(700, 300);
    // Gravity is off so that the walk is the only thing moving the enemy.
    enemy->physicsBody()->setGravityEnabled(false);
    a.runLayer->addChild(enemy, 10);
    // 0.45 s is 27 frames: 700 - 27 * 2.5 = 632.5. Even at 625 the sensor's left edge is at 369,
    // clear of the hero's right edge at 250, so nothing cuts the walk short.
    a.seconds(0.45);  // on its way to x - 75, 2.5 px a frame
    EXPECT_NEAR(enemy->position().x, noPace ? 700 : 632.5, 2.5);
    EXPECT_DOUBLE_EQ(enemy->scaleX(), 1);
    // The turn at 625 comes after 30 frames. Of the 45 run by now about 14 go to the way back: 625
    // + 14 * 5 = 695, with one frame of tolerance.
    a.seconds(0.3);  // turned at x - 75, on its way to x + 75 at 5 px a frame
    EXPECT_NEAR(enemy->position().x, noPace ? 700 : 695, 5);
    EXPECT_DOUBLE_EQ(enemy->scaleX(), noPace ? 1 : -1);
    enemy->catchPlayer(hero);
    const double stoppedAt = enemy->position().x;
    a.seconds(0.5);
    EXPECT_DOUBLE_EQ(enemy->position().x, stoppedAt);
    EXPECT_DOUBLE_EQ(enemy->scaleX(), 1);  // facing the hero
  }
}

TEST(EnemyRoles, TheCoffinOfKind12OpensOnTheTriggerAndOnEveryHit) {
  EnemyArena a;
  auto& hero = a.addHero({200, 300});
  auto enemy = std::dynamic_pointer_cast<Enemy_Zongz>(addEnemy(a, 12, {.hp = 30}));
  ASSERT_TRUE(enemy && enemy->coffin());
  a.steps(2);
  EXPECT_FALSE(enemy->coffin()->isPlaying());
  // Fired by hand, since the hero is 500 away and this kind's sensor reaches 600 / 2 = 300.
  enemy->catchPlayer(hero);
  a.steps(3);
  EXPECT_EQ(enemy->coffin()->currentMovement(), "gj2");
  // The arena's movements play for 0.3 s, so 0.5 s is enough for the opening to end.
  a.seconds(0.5);  // the opening has ended
  EXPECT_FALSE(enemy->coffin()->isPlaying());
  enemy->ToHit({.damage = 1});
  // No frame is run in between: the hit starts the coffin inside ToHit itself, unlike the enemy's
  // own hit state.
  EXPECT_TRUE(enemy->coffin()->isPlaying());
}

}  // namespace
}  // namespace game
