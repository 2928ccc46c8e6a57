// The actor rows: which rows exist, and the values that the combos, forms and bodies depend on.

#include "fight/entities/actor_tables.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using L = std::vector<std::string>;

// The lists are compared whole and in order, so an added, lost or renumbered row fails here. The
// player rows 101 to 105 match 1 to 5 plus 100, and row 0 has no such partner.
TEST(ActorTables, RowsByNumber) {
  auto keys = [](const ActorTable& t) {
    std::vector<int> k;
    for (auto& [id, row] : t) k.push_back(id);
    return k;
  };
  EXPECT_EQ(keys(PlayerRoles_AmtInfo()), (std::vector<int>{0, 1, 2, 3, 4, 5, 101, 102, 103, 104, 105}));
  EXPECT_EQ(keys(EnemyRoles_AmtInfo()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  EXPECT_EQ(keys(EnemyBossRoles_AmtInfo()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(keys(PetRoles_AmtInfo()), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(ActorTables, EveryHeroHasTheThreeStepGroundComboAndEndingMovements) {
  // The loop takes in the rows from 101 up too, so a form must keep the same ground combo and
  // ending movements as the heroes.
  for (auto& [id, row] : PlayerRoles_AmtInfo()) {
    SCOPED_TRACE(id);
    EXPECT_EQ(row.attackAmtName, MovementNames(L{"gongji1", "gongji2", "gongji3"}));
    EXPECT_EQ(row.deadAmtName, "sw");
    EXPECT_EQ(row.splatAmtName, "fg");
    EXPECT_EQ(row.bodyTag, CollisionType::kCollisionTypePlayerBody);
    EXPECT_EQ(row.sdownAmtName, row.downAmtName);
  }
}

TEST(ActorTables, FormsAndCombos) {
  const auto& heroes = PlayerRoles_AmtInfo();
  // Hero 1 and its berserk form share one figure, larger and higher.
  EXPECT_EQ(heroes.at(101).amtConfigName, heroes.at(1).amtConfigName);
  EXPECT_EQ(heroes.at(101).Scale, 1.5);
  EXPECT_EQ(heroes.at(101).offset->y, 30);
  EXPECT_EQ(heroes.at(104).chattackAmtName, MovementNames(L{"zsz2", "zs3", "zs4"}));
  EXPECT_EQ(heroes.at(105).waiteAmtName, "dj");
  EXPECT_EQ(heroes.at(103).FightEfInfo->steps.size(), 1u);
  EXPECT_EQ(heroes.at(103).BulletNum, 5);
  EXPECT_EQ(heroes.at(5).CFightEfInfo->vpos, (eng::Vec2{-25, -35}));
  // The call to at(1) throws if there are fewer than two steps, so this line checks the length as
  // well as the time.
  EXPECT_EQ(heroes.at(5).JFightEfInfo->steps.at(1).times, 0.15);
  EXPECT_EQ(heroes.at(2).JFightEfInfo->steps.at(0).times, 0.1);
  EXPECT_FALSE(heroes.at(0).JFightEfInfo);
  // The speed is optional, and unset is different from zero: code that reads it must handle a row
  // that gives none.
  EXPECT_FALSE(heroes.at(1).winAmtSpeed);
  EXPECT_EQ(heroes.at(5).winAmtSpeed, 0.8);
}

TEST(ActorTables, EnemiesBossesAndPets) {
  const auto& enemies = EnemyRoles_AmtInfo();
  EXPECT_EQ(enemies.at(1).offset->y, -10);
  EXPECT_EQ(enemies.at(1).hitAmtSpeed, 2);
  // With no offset in the row, the actor falls back on its own default; the test of an empty row
  // in BasicRoles finds the armature at y -10.
  EXPECT_FALSE(enemies.at(2).offset);
  EXPECT_EQ(enemies.at(8).bodySize, (eng::Size{120, 70}));
  // One movement is given here as a plain string, where the heroes give a list.
  EXPECT_EQ(enemies.at(13).attackAmtName, MovementNames(std::string("gj1")));
  EXPECT_EQ(enemies.at(13).skillAmtName, "dj");
  // Each row repeats its key as enemyId, so the two must be changed together.
  for (auto& [id, row] : enemies) EXPECT_EQ(row.enemyId, id);

  const auto& bosses = EnemyBossRoles_AmtInfo();
  EXPECT_EQ(bosses.at(4).waiteAmtName, "gj");
  EXPECT_EQ(bosses.at(4).saveAmtName, "hgh");
  EXPECT_EQ(bosses.at(8).readyAmtName, "gj");
  EXPECT_EQ(bosses.at(8).atkbackAmtName, "gj3");
  EXPECT_EQ(bosses.at(1).moveType, 2);
  EXPECT_EQ(bosses.at(1).fightPos, (eng::Vec2{-180, 90}));

  const auto& pets = PetRoles_AmtInfo();
  // Pets do not share one tag: row 3 carries the enemies' body tag and row 5 carries none, so code
  // that reads bodyTag must allow for both.
  EXPECT_EQ(pets.at(3).bodyTag, CollisionType::kCollisionTypeEnemyBody);
  EXPECT_FALSE(pets.at(5).bodyTag);
  EXPECT_EQ(pets.at(5).attackAmtName, MovementNames(std::string("bk")));
}

}  // namespace
}  // namespace game
