// The coin and kill combos through the real scheduler, and the contact handlers that need no hero:
// treasure bags, a hitbox's hits, the finish line.

#include <gtest/gtest.h>

#include "fight/entities/basic_bullets.h"
#include "fight/entities/player_bullets.h"
#include "logic_fixture.h"

namespace game::test {
namespace {

using CT = CollisionType;

// A target that loses the damage it takes.
class FakeEnemy : public eng::Node, public FightObject, public Hittable {
 public:
  // A hit without a damage value costs 1. Hp must be set before the first hit because it is
  // dereferenced here, and it may go below zero: 15 less 20 leaves -5.
  void ToHit(const HitArgs& a) override {
    hits.push_back(a);
    *Hp -= a.damage.value_or(1);
  }
  std::vector<HitArgs> hits;
};

class FakeHitbox : public eng::Node, public FightObject, public HitMarks {};
class FakePickUp : public eng::Node, public FightObject {};

class Handlers : public LogicTest {
 protected:
  Handlers() {
    // The row has to be written before InitData reads the goals. Its part 5-3-2 asks for two kills
    // of kind 3, which the finish line test relies on.
    writeTable("levels.data", R"([{"id": 1, "victory": "5-3-2|1"}])");
    logic().InitData();
  }
  // The node goes into the run layer, while the returned pointer keeps it alive after its removal,
  // so tests can still ask for its parent, its hits or whether it was disposed.
  template <class T>
  std::shared_ptr<T> placed() {
    auto n = eng::Node::create<T>();
    host_->mapRunRes->addChild(n);
    return n;
  }
  // Calls the logic directly, with no physics step, and keeps the order of the two sides so that a
  // test can try both. The answer comes back at once; the hits and the game's end are only checked
  // after further steps.
  bool contact(CT a, eng::Node& x, CT b, eng::Node& y) {
    return logic().BeginCallBack(tagOf(a), &x, tagOf(b), &y, eng::Vec2{0, 0});
  }
};

TEST_F(Handlers, CoinComboCountsTenCoinsAndPaysNineWhenTheWindowCloses) {
  FightLogic& l = logic();
  l.GetCoinMulNum = 1.1;
  l.startGame();
  std::vector<int> labels;
  // The coins come 0.2 s apart, inside the window of 0.5 s, so each one prolongs the combo. The
  // first shows no label, which is why ten coins give the labels 1 to 9.
  for (int coin = 0; coin < 10; ++coin) {
    l.MulCatchLogic();
    seconds(0.2);
    if (host_->comboLabel) labels.push_back(*host_->comboLabel);
  }
  EXPECT_EQ(labels, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(l.GetPoints, 0);
  // The loop already ran 0.2 s after the last coin, so these 0.3 s bring the total to the 0.5 s at
  // which the window closes.
  seconds(0.3);               // 0.5 s after the last coin
  EXPECT_EQ(l.GetPoints, 9);  // integer part of 9 x 1.1
  EXPECT_EQ(l.MaxMulCatch, 9);
  EXPECT_FALSE(host_->comboLabel);
  EXPECT_EQ(std::ranges::count(host_->cartoons, std::pair{8, 9}), 1);

  l.MulCatchLogic();  // a lone coin pays nothing and shows nothing
  seconds(1);
  EXPECT_EQ(l.GetPoints, 9);
}

TEST_F(Handlers, PauseFreezesTheCoinWindow) {
  FightLogic& l = logic();
  l.startGame();
  l.MulCatchLogic();
  steps(1);
  l.MulCatchLogic();
  steps(1);
  // Two coins make a combo of 1, and the pause then lasts four times the window. The label is
  // still there after it, so the window's time runs with gameBg. The point is paid only once play
  // has gone on.
  host_->gameBg->pause();
  seconds(2);
  host_->gameBg->resume();
  EXPECT_EQ(host_->comboLabel, 1);
  seconds(1);
  EXPECT_EQ(l.GetPoints, 1);
}

TEST_F(Handlers, PerfectKillsPayRisingPointsUntilABreak) {
  FightLogic& l = logic();
  for (int i = 0; i < 5; ++i) l.MulFightLogic();
  // The n-th kill in a row pays 10 x n, so five kills make 150.
  EXPECT_EQ(l.GetPoints, 10 + 20 + 30 + 40 + 50);
  // The break clears the running count but keeps the best count and the points already paid.
  l.ResetMulFightLogic();
  EXPECT_EQ(l.MulFightNum, 0);
  EXPECT_EQ(l.MaxMulKill, 5);
  EXPECT_EQ(l.GetPoints, 150);
}

TEST_F(Handlers, TheEleventhBagIsTurnedAway) {
  FightLogic& l = logic();
  l.GetPreBoxs = 10;
  auto bag = placed<FakePickUp>();
  EXPECT_FALSE(contact(CT::kCollisionTypePrBody, *bag, CT::kCollisionTypePlayerCatchRange, *host_));
  // The same bag meets the second range, with the two sides swapped. Both contacts answer false,
  // but only one of them may raise the message.
  EXPECT_FALSE(contact(CT::kCollisionTypePlayerCatch2Range, *host_, CT::kCollisionTypePrBody, *bag));
  steps(2);
  EXPECT_EQ(l.GetPreBoxs, 10);
  EXPECT_TRUE(toasted("盗宝背包已满！"));
  EXPECT_EQ(std::ranges::count(host_->toasts, "盗宝背包已满！"), 1);  // caught once by both ranges
  EXPECT_TRUE(bag->isDisposed());
}

TEST_F(Handlers, HitboxHitsEachOfThreeEnemiesOnceAndCountsTheKills) {
  FightLogic& l = logic();
  auto box = placed<FakeHitbox>();
  box->EfType = 4;
  box->AtkVal = 20;
  std::vector<std::shared_ptr<FakeEnemy>> enemies;
  for (int i = 0; i < 3; ++i) {
    auto e = placed<FakeEnemy>();
    // Damage is 20, so the two targets with 15 die and the one with 50 lives on with 30. That
    // gives three hits but two kills.
    e->Hp = i == 2 ? 50 : 15;
    e->EnemyId = 3;
    // Hits are told apart by creation number, so each target needs its own. With a shared number
    // the second target would look like one already hit.
    e->EnemyCraeteInd = 100 + i;
    enemies.push_back(e);
    EXPECT_TRUE(contact(CT::kCollisionTypeEnemyBody, *e, CT::kCollisionTypeBulletBody, *box));
  }
  // A repeated contact still answers true, yet it books no second hit: the loop below finds
  // exactly one per target.
  EXPECT_TRUE(contact(CT::kCollisionTypeBulletBody, *box, CT::kCollisionTypeEnemyBody, *enemies[0]));
  box->removeFromParent();  // the hits booked in the step still land
  steps(1);
  for (auto& e : enemies) {
    ASSERT_EQ(e->hits.size(), 1u);
    EXPECT_EQ(e->hits[0].efType, 4);
    EXPECT_DOUBLE_EQ(*e->hits[0].damage, 20);
  }
  EXPECT_EQ(l.KillEnemys, 2);
  EXPECT_EQ(l.KillEnemyIdInfos[3], 2);
  EXPECT_DOUBLE_EQ(l.GetYQs, 20);  // courage 10 each when the target has none
}

TEST_F(Handlers, AVolleyKeepsItsSubBoxesAfterTheFirstTargetAndAOneBoxShotGoes) {
  // A volley of four sub-boxes (berserk hero 3): a sub-box that hits stays, and so does the volley.
  auto volley = eng::Node::create<PlayerBullet>(BulletParams{.ActInd = 3, .ViewInd = 3});
  host_->mapMainRes->addChild(volley);
  ASSERT_EQ(volley->BulltNode.size(), 4u);
  auto first = placed<FakeEnemy>(), second = placed<FakeEnemy>();
  first->Hp = second->Hp = 100;
  first->EnemyCraeteInd = 1, second->EnemyCraeteInd = 2;
  // The contact carries the sub-box, not the volley that owns it, so the handler has to find its
  // way from the part to the whole.
  EXPECT_TRUE(contact(CT::kCollisionTypeBulletBody, *volley->BulltNode[0].get(), CT::kCollisionTypeEnemyBody, *first));
  steps(2);
  ASSERT_TRUE(volley->parent());
  EXPECT_TRUE(contact(CT::kCollisionTypeBulletBody, *volley->BulltNode[1].get(), CT::kCollisionTypeEnemyBody, *second));
  // Sub-box 0 has already hit this target, so this contact adds nothing. Sub-box 2 on the next
  // line has not, and it brings the first target's count to 2.
  EXPECT_TRUE(contact(CT::kCollisionTypeBulletBody, *volley->BulltNode[0].get(), CT::kCollisionTypeEnemyBody, *first));
  EXPECT_TRUE(contact(CT::kCollisionTypeBulletBody, *volley->BulltNode[2].get(), CT::kCollisionTypeEnemyBody, *first));
  steps(2);
  EXPECT_TRUE(volley->parent());
  EXPECT_EQ(first->hits.size(), 2u) << "each sub-box hits a creation number once";
  EXPECT_EQ(second->hits.size(), 1u);

  // A shot with its own body is spent on its first target.
  auto shot = eng::Node::create<PlayerBullet>(BulletParams{.ActInd = 1, .ViewInd = 1});
  host_->mapMainRes->addChild(shot);
  auto third = placed<FakeEnemy>();
  // With 100 left the target survives, so the shot goes because it hit, not because it killed.
  third->Hp = 100;
  third->EnemyCraeteInd = 3;
  EXPECT_TRUE(contact(CT::kCollisionTypeBulletBody, *shot, CT::kCollisionTypeEnemyBody, *third));
  steps(2);
  EXPECT_FALSE(shot->parent());
  EXPECT_EQ(third->hits.size(), 1u);
}

TEST_F(Handlers, FinishLineWinsOnlyWithEveryGoal) {
  FightLogic& l = logic();
  auto finish = placed<FakePickUp>();
  l.countKill(3);  // one kill of kind 3 short
  EXPECT_FALSE(contact(CT::kCollisionTypePlayerBody, *host_, CT::kCollisionTypeFinishingPoint, *finish));
  // A second contact before the step runs must not end the game twice: one result and one pause
  // are expected below.
  EXPECT_FALSE(contact(CT::kCollisionTypePlayerBody, *host_, CT::kCollisionTypeFinishingPoint, *finish));
  steps(3);
  EXPECT_EQ(host_->gameOvers, (std::vector<std::optional<bool>>{false}));
  EXPECT_EQ(host_->pauses, 1);

  // Both kills are counted again after the reset, so the goal is met from here on, whatever the
  // first half left behind.
  l.InitData();
  l.countKill(3);
  l.countKill(3);
  contact(CT::kCollisionTypePlayerBody, *host_, CT::kCollisionTypeFinishingPoint, *finish);
  steps(3);
  EXPECT_TRUE(l.IsGameWin);
  EXPECT_EQ(host_->gameOvers.back(), true);
}

}  // namespace
}  // namespace game::test
