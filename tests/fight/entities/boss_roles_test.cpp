// Bosses in a small run: the behaviour cycle timed by the "enemyAi" row, the death and its
// hand-over to the fight screen, aimed shots against a hero body, summoned minions.

#include "fight/entities/boss_roles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/scene/director.h"
#include "fight/entities/actor_tables.h"
#include "fight/entities/boss_bullets.h"
#include "fight/entities/boss_kinds.h"
#include "fight/entities/enemy_arena.h"

namespace game {
namespace {

using test::EnemyArena;

// Builds a boss from its real table row and joins it to the arena both ways: the boss points to
// the host and the host holds the boss. The host pointer is a plain one, so the arena must outlive
// the boss. InitLogic is not called here, so the behaviour cycle runs only in tests that start it,
// and the others place the boss and call its steps themselves.
std::shared_ptr<EnemyBossRoles> addBoss(EnemyArena& a, int index, BossParams params = {}) {
  params.row = EnemyBossRoles_AmtInfo().at(index);
  auto boss = createBossOfKind(index, std::move(params));
  boss->EnemyId = 100000 + index;
  boss->_delegate = &a.host;
  boss->setPosition(-200, 450);
  a.bossLayer->addChild(boss);
  a.host.BossRoles = boss;
  return boss;
}

// The tolerance allows for a few frames of timing slack: at the 200 units per second of the entry
// glide, 15 units are 0.075 s.
void expectAt(const eng::Node& node, eng::Vec2 p, double tolerance = 15) {
  EXPECT_NEAR(node.position().x, p.x, tolerance);
  EXPECT_NEAR(node.position().y, p.y, tolerance);
}

TEST(BossRoles, TimeAiGivesTheAttackCountsAndAMalformedOneFallsBackTo1To3) {
  struct Case {
    std::optional<std::string> text;
    int low, high;
  };
  // A range is taken only when the whole text is two numbers in rising or equal order. Swapped
  // ends, a missing half, letters and trailing characters all give 1 to 3.
  for (const Case& c : {Case{"2-4", 2, 4}, Case{"1-1", 1, 1}, Case{std::nullopt, 1, 3}, Case{"3-1", 1, 3},
                        Case{"2", 1, 3}, Case{"a-b", 1, 3}, Case{"1-3x", 1, 3}, Case{"-2", 1, 3}, Case{"", 1, 3}}) {
    const AttackRange r = parseTimeAi(c.text);
    EXPECT_EQ(r.low, c.low) << c.text.value_or("(none)");
    EXPECT_EQ(r.high, c.high) << c.text.value_or("(none)");
  }
}

TEST(BossRoles, TheCycleFollowsTheEnemyAiRow) {
  struct Case {
    const char* table;
    double vulnerableAt;  // move pass 3 s, then n attacks 1.5 s apart
    int maxHits;
  };
  // Two attacks end at 3 + 2 x 1.5 = 6 s and one at 3 + 1.5 = 4.5 s. The second row leaves out
  // atttime_ai, which gives a limit of 3 hits.
  for (const Case& c : {Case{R"([{"out_ai": 10001, "atttime_ai": 2, "Time_ai": "2-2"}])", 6, 2},
                        Case{R"([{"out_ai": 10001, "Time_ai": "1-1"}])", 4.5, 3}}) {
    SCOPED_TRACE(c.table);
    EnemyArena a(c.table);
    auto boss = addBoss(a, 5);  // move pattern 5: in from the right
    EXPECT_EQ(boss->BeHitMaxNum, c.maxHits);
    boss->InitLogic();
    a.steps(2);
    expectAt(*boss, {1600, 400});
    EXPECT_EQ(boss->getState(), "run");
    a.seconds(2.2);
    expectAt(*boss, {1200, 400});
    EXPECT_FALSE(boss->canFight);
    a.seconds(1.0);  // 3.2 s
    EXPECT_TRUE(boss->canFight);
    EXPECT_FALSE(boss->canAttack);
    // This stops 0.2 s before the vulnerable pass: 3.2 s have gone, and 3.2 + 6 - 3.4 is 5.8 in
    // the first case. The 0.4 s that follow end 0.2 s after its start, so the change is pinned
    // from both sides.
    a.seconds(c.vulnerableAt - 3.4);
    EXPECT_TRUE(boss->canFight);
    a.seconds(0.4);
    EXPECT_FALSE(boss->canFight);
    EXPECT_TRUE(boss->canAttack);
    EXPECT_TRUE(boss->IsInPhySics);
    a.seconds(5.0);  // the charge ends past the left edge
    expectAt(*boss, {-500, 300});
    // The vulnerable pass takes 6 s, and this point is 6.2 s after its start. At 200 units per
    // second, 0.2 s of glide brings the boss from 1600 to 1560.
    a.seconds(1.0);  // and a new move pass begins: 0.2 s into its glide from (1600, 400)
    expectAt(*boss, {1560, 400}, 20);
    EXPECT_FALSE(boss->canAttack);
  }
}

TEST(BossRoles, HitsCountOnlyWhileTheBossCanBeHurt) {
  EnemyArena a(R"([{"out_ai": 10001, "atttime_ai": 2, "Time_ai": "1-1"}])");
  auto boss = addBoss(a, 5, {.BossBloodNum = 260});
  EXPECT_DOUBLE_EQ(*boss->Hp, 260);
  boss->ToHit({.damage = 10});
  EXPECT_DOUBLE_EQ(*boss->Hp, 260);
  // The forced hit skips the check that ignored the plain one: 260 stays 260 after ToHit and drops
  // to 250 here.
  boss->ToHitForced(10);
  EXPECT_DOUBLE_EQ(*boss->Hp, 250);
  boss->HitLogic();
  a.steps(2);
  ASSERT_TRUE(boss->canAttack);
  boss->ToHit({.damage = 10});
  boss->ToHit({.damage = 10});
  EXPECT_DOUBLE_EQ(*boss->Hp, 230);
  // The row allows two hits in a pass. The second one takes the hit points from 250 to 230 in all
  // and closes the pass, so the third does nothing.
  EXPECT_FALSE(boss->canAttack);
  boss->ToHit({.damage = 10});
  EXPECT_DOUBLE_EQ(*boss->Hp, 230);
  EXPECT_TRUE(EnemyArena::hasChild(*boss, "EnemyHitEf"));
}

TEST(BossRoles, TheKillingHitShowsNoHitEffect) {
  EnemyArena a;
  auto boss = addBoss(a, 3, {.BossBloodNum = 10});
  // Set by hand to open the boss to hits without running its cycle. Ten damage on ten hit points
  // then kills it through the ordinary hit path.
  boss->canAttack = true;
  boss->ToHit({.damage = 10});
  EXPECT_EQ(boss->getState(), "dead");
  EXPECT_FALSE(EnemyArena::hasChild(*boss, "EnemyHitEf"));
}

TEST(BossRoles, TheDeathHandsTheRunBackAfterTheBossNodeHasGone) {
  struct Case {
    bool hero;
    bool over;
    bool dash;
  };
  // The dash follows only when a hero is there and the game is not over. In the other two cases
  // the host is told to forget the boss instead.
  for (const Case& c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
    SCOPED_TRACE(std::to_string(c.hero) + std::to_string(c.over));
    EnemyArena a;
    if (c.hero) a.addHero({300, 230});
    a.host.gameIsOver = c.over;
    auto boss = addBoss(a, 3, {.BossBloodNum = 10});
    a.steps(2);
    boss->ToHitForced(10);
    EXPECT_EQ(boss->getState(), "dead");
    a.steps(1);
    ASSERT_EQ(a.rules.drops.size(), 1u);
    EXPECT_EQ(a.rules.drops[0].text, "4-6");
    a.seconds(0.1);
    EXPECT_DOUBLE_EQ(eng::Director::current()->timeScale(), EnemyBossRoles::kDeathTimeScale);
    EXPECT_EQ(a.host.stopAllMap, 1);
    // Time is slowed, so a second on the clock is only 0.2 s for the scene. The boss leaves its
    // layer in that time, though the test's own pointer keeps it readable.
    a.seconds(1.0);  // 0.2 s of game time: the 0.2 s death movement has removed the boss
    EXPECT_EQ(boss->parent(), nullptr);
    // The boss has gone but the hand-over is still to come, so it must not hang on an action of
    // the boss node, which would be lost with it.
    EXPECT_EQ(a.host.killBoss + a.host.forgetBoss, 0);
    a.seconds(1.1);
    EXPECT_DOUBLE_EQ(eng::Director::current()->timeScale(), 1);
    EXPECT_TRUE(a.host.IsBossDie);
    EXPECT_FALSE(a.host.BossRoles);
    // Exactly one of killBoss and forgetBoss is called in each case, and the map speed is reset
    // only along with the dash.
    EXPECT_EQ(a.host.killBoss, c.dash ? 1 : 0);
    EXPECT_EQ(a.host.resetMapSpeed, c.dash ? 1 : 0);
    EXPECT_EQ(a.host.forgetBoss, c.dash ? 0 : 1);
  }
}

TEST(BossRoles, AnAimedShotEndsAtTheScaledDirectionAndCrossesTheHerosHeight) {
  const AimedShot shot = aimShot({920, 530}, {300, 230});
  EXPECT_NEAR(shot.end.x, -926.03, 0.01);
  EXPECT_NEAR(shot.end.y, -64.31, 0.01);
  // The angle is in radians, about -154 degrees: down and to the left, from a start above and to
  // the right of the hero.
  EXPECT_NEAR(shot.angle, -2.6883, 1e-4);
  // A start on the reference point still flies somewhere finite.
  const AimedShot onPoint = aimShot({300, 480}, {300, 230});
  EXPECT_TRUE(std::isfinite(onPoint.end.x) && std::isfinite(onPoint.end.y));

  for (int kind : {3, 7}) {
    SCOPED_TRACE(kind);
    EnemyArena a;
    a.addHero({300, 230});
    auto boss = addBoss(a, kind);
    boss->setPosition(1200, 400);
    a.steps(2);
    boss->startFight();
    boss->doFight();
    EXPECT_EQ(boss->getState(), "attack");
    // An aimed shot waits 0.3 s, so at 0.25 s it must not have touched the hero yet.
    a.seconds(0.25);
    EXPECT_FALSE(a.met(CollisionType::kCollisionTypePitfallBody, CollisionType::kCollisionTypePlayerBody));
    a.seconds(2.5);
    EXPECT_TRUE(a.met(CollisionType::kCollisionTypePitfallBody, CollisionType::kCollisionTypePlayerBody));
    bool anyShot = false;
    for (const auto& child : a.camera->children()) anyShot |= dynamic_cast<BossFireBullets*>(child.get()) != nullptr;
    EXPECT_FALSE(anyShot);  // gone 2.1 s after firing
  }
}

TEST(BossRoles, ShotsStayHiddenFromTheirFirstFrameUntilTheirWaitIsOver) {
  // Checked after every step, as a frame is drawn after every step.
  struct Case {
    int kind;
    int hiddenSteps;  // 0.3 s for aimed shots, 2.3 s for the blast
    bool showsLater;  // the blast goes as it shows
  };
  // A step is 1/60 s, so 0.3 s is 18 steps and 2.3 s is 138.
  for (const Case& c : {Case{2, 18, true}, Case{3, 18, true}, Case{7, 18, true}, Case{8, 138, false}}) {
    SCOPED_TRACE(c.kind);
    EnemyArena a;
    a.addHero({300, 230});
    auto boss = addBoss(a, c.kind);
    boss->setPosition(1200, 400);
    a.steps(2);
    boss->startFight();
    boss->doFight();
    std::map<const BossFireBullets*, int> seenFor;  // steps since the shot first showed up
    int shownEarly = 0, shownLater = 0;
    // 200 steps are about 3.3 s, long enough to outlast the blast's wait as well.
    for (int i = 0; i < 200; ++i) {
      a.steps(1);
      for (const auto& child : a.camera->children()) {
        auto* shot = dynamic_cast<const BossFireBullets*>(child.get());
        if (!shot) continue;
        // The age is 0 on the step where a shot is first seen, so with 18 hidden steps it may show
        // from age 18 on.
        const int age = seenFor[shot]++;
        if (!shot->isVisible()) continue;
        (age < c.hiddenSteps ? shownEarly : shownLater) += 1;
      }
    }
    // Without this check, a boss that fired nothing would pass the test for early showing.
    EXPECT_FALSE(seenFor.empty());
    EXPECT_EQ(shownEarly, 0);
    EXPECT_EQ(shownLater > 0, c.showsLater);  // an aimed shot does show once its wait is over
  }
}

TEST(BossRoles, NoShotIsFiredWithoutAHero) {
  EnemyArena a;
  auto boss = addBoss(a, 3);
  boss->setPosition(1200, 400);
  boss->startFight();
  boss->doFight();
  // A shot lives 2.1 s after firing, so one fired by now would still be among the camera's
  // children.
  a.seconds(0.6);
  for (const auto& child : a.camera->children()) EXPECT_EQ(dynamic_cast<BossFireBullets*>(child.get()), nullptr);
}

TEST(BossRoles, MinionsGoOncePastTheLeftEdgeWhenTheirTimedRemovalIsLost) {
  for (int kind : {1, 6}) {
    SCOPED_TRACE(kind);
    EnemyArena a;
    auto boss = addBoss(a, kind);
    boss->setPosition(1200, 400);
    boss->startFight();
    boss->doFight();
    a.seconds(0.6);
    // Handles do not keep the minions alive, so they turn false once the run layer has dropped
    // them.
    std::vector<eng::Handle<EnemyRoles>> minions;
    for (const auto& child : a.runLayer->children())
      if (auto* m = dynamic_cast<EnemyRoles*>(child.get())) minions.push_back(m->handle<EnemyRoles>());
    ASSERT_FALSE(minions.empty());
    for (auto& m : minions) {
      EXPECT_EQ(m->IsSum, kind == 1);
      EXPECT_EQ(m->EnemyId, kMinionEnemyId);
      if (kind == 6) m->ToHit({.damage = 1});  // survives, and its own removal is cancelled
    }
    if (kind == 1) a.runLayer->stopAllActions();  // scrolling stopped: the removal on the layer is lost
    // The minions must still be there after 3 s, which shows that their timed removal really was
    // lost. Only then can the check at the left edge be given the credit for removing them.
    a.seconds(3);
    for (auto& m : minions) EXPECT_TRUE(m);
    // Moving the layer carries every minion past the left edge, and one step is enough for each to
    // notice.
    a.runLayer->setPositionX(-2000);
    a.steps(1);
    for (auto& m : minions) EXPECT_FALSE(m);
  }
}

TEST(BossRoles, TheAttritionBossLosesThreeHitPointsPerMinionAndDiesOfIt) {
  EnemyArena a;
  // Three hit points are the price of one minion, so the first summons brings the boss to zero
  // inside doFight.
  auto boss = addBoss(a, 6, {.BossBloodNum = 3});
  boss->setPosition(1200, 400);
  boss->startFight();
  boss->doFight();
  EXPECT_EQ(boss->getState(), "dead");
  // In the test above the minions were on the layer after the same 0.6 s, so finding none means
  // that the death stopped the summons.
  a.seconds(0.6);
  for (const auto& child : a.runLayer->children()) EXPECT_EQ(dynamic_cast<EnemyRoles*>(child.get()), nullptr);
}

TEST(BossRoles, TheBlastBossWindsUpBlastsAndStandsAgain) {
  EnemyArena a;
  auto boss = addBoss(a, 8);
  EXPECT_EQ(boss->doFightInd, 3);
  boss->setPosition(1200, 400);
  a.steps(2);
  boss->startFight();
  boss->doFight();
  EXPECT_EQ(boss->getState(), "ready");
  a.seconds(1.1);
  EXPECT_EQ(boss->getState(), "skill");
  // Counts only blasts that are still hidden, which is how they spend their wait. The 7 is the
  // kind of the bullet, not of the boss, which is 8 here.
  auto blasts = [&] {
    int n = 0;
    for (const auto& child : a.camera->children())
      if (auto* b = dynamic_cast<BossFireBullets*>(child.get())) n += b->kind() == 7 && !b->isVisible();
    return n;
  };
  EXPECT_EQ(blasts(), 1);
  a.seconds(1.0);
  EXPECT_EQ(boss->getState(), "waite");
  // This brings the time since the first count to 2.5 s, longer than the blast's wait of 2.3 s, so
  // it must have gone off and been removed.
  a.seconds(1.5);
  EXPECT_EQ(blasts(), 0);
  // It never has a vulnerable pass, so the hero cannot hurt it.
  boss->HitLogic();
  // The same call and two steps open boss 5 to hits in the test of counted hits, so the wait is
  // long enough for a pass to show.
  a.steps(2);
  EXPECT_FALSE(boss->canAttack);
}

}  // namespace
}  // namespace game
