// The factories of the run's context: the ground pieces' edges, the level factors and talents on
// enemies and traps, the kinds of pick-ups, mechanisms, goal objects and pets, and the drops.

#include <gtest/gtest.h>

#include "fight/entities/enemy_roles.h"
#include "fight/entities/machines.h"
#include "fight/entities/map_units.h"
#include "fight/entities/pet_roles.h"
#include "fight/entities/pitfalls.h"
#include "fight/entities/tools.h"
#include "hero_run.h"

namespace game::test {
namespace {

using Edges = std::array<bool, 2>;  // left, right

// The rows are small so that each result can be worked out by hand. The level adds half to attack
// and a quarter to health, only enemy 1 and trap 7 have rows, and drops 4, 5 and 6 stand for a
// coin, a key and a pair of bags.
class Factories : public HeroRun {
 protected:
  Factories()
      : HeroRun({
            {"levels.data", R"([{"id": 1, "victory": "1", "monster_att": 0.5, "monster_hp": 0.25}])"},
            {"Monster.data", R"([{"id": 1, "Monster_Hp": 40, "Monster_hit": 10, "Monster_out": "7-1"}])"},
            {"trap.data", R"([{"Prop_ID": 7, "Attack": 6, "Prop_pit": 30}])"},
            {"drop.data", R"([
              {"id": 1, "drop_id": 4, "drop_type": 1, "drop_propId": 1, "drop_num": 1, "drop_mul": 1},
              {"id": 2, "drop_id": 5, "drop_type": 1, "drop_propId": 5, "drop_num": 1, "drop_mul": 1},
              {"id": 3, "drop_id": 6, "drop_type": 1, "drop_propId": 6, "drop_num": 2, "drop_mul": 1}])"},
        }) {}
  // All pieces are built before any edge is read, because a piece can change the one laid before
  // it: a flat piece only gets its right edge once the next piece is known.
  std::vector<Edges> lay(const std::vector<GroundRecord>& records) {
    std::vector<std::shared_ptr<BasicMapUnits>> pieces;
    for (const GroundRecord& r : records) pieces.push_back(logic().createUnitMapByType(r));
    std::vector<Edges> edges;
    for (auto& p : pieces) edges.push_back(p->sideUnit);
    return edges;
  }
};

// The gap goes into the horizontal offset of the record, the free space left before this piece.
GroundRecord piece(FightMapTypeData tp, double gap = 0) {
  return GroundRecord{.tp = static_cast<int>(tp), .offset = {gap, 0}};
}

TEST_F(Factories, GroundPiecesTakeEdgesAtGapsStepsAndHoles) {
  using T = FightMapTypeData;
  // In the first case the gap of 30 leaves the piece after it without a left edge, while the gap
  // of 80 shows edges on both of its sides. A step up does the same without any gap. A hole takes
  // no edges itself, but the pieces around it do.
  struct Case {
    const char* name;
    std::vector<GroundRecord> records;
    std::vector<Edges> edges;
  } cases[] = {
      {"gaps of 30 and 80",
       {piece(T::Flat), piece(T::Flat, 30), piece(T::Flat, 80)},
       {{true, true}, {false, true}, {true, false}}},
      {"a step up", {piece(T::Flat), piece(T::Upland)}, {{true, true}, {true, false}}},
      {"a hole", {piece(T::Flat), piece(T::Hole, 40), piece(T::Flat)}, {{true, true}, {false, false}, {true, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The builder remembers the last piece between calls. Without a fresh one the first piece of a
    // case would be compared with the last piece of the case before.
    logic().ground = GroundBuilder{};  // the first piece of a run: no piece before it
    EXPECT_EQ(lay(c.records), c.edges);
  }

  // The finish piece edges the flat piece before it and lies 300 further on than its class says.
  logic().ground = GroundBuilder{};
  auto flat = logic().createUnitMapByType(piece(T::Flat));
  // The class's own shift is read from a piece made outside the builder, so the check tests only
  // the extra 300 and holds if the class's number changes.
  const double classShift = BasicMapUnits::create(T::FinishingPoint, std::nullopt)->posOffset.x;
  auto finish = logic().createUnitMapByType(piece(T::FinishingPoint));
  EXPECT_TRUE(flat->sideUnit[1]);
  EXPECT_EQ(finish->sideUnit, (Edges{false, false}));
  EXPECT_DOUBLE_EQ(finish->posOffset.x, classShift + 300);
  // The finish piece also becomes the builder's last piece, although it takes no edges.
  EXPECT_EQ(logic().ground.OldMapUnit.get(), finish.get());
}

TEST_F(Factories, StageFactorAndTalentsScaleEnemiesAndTraps) {
  FightLogic& l = logic();
  // Talent 5 takes a fifth off enemy attack and talent 2 halves trap damage. For row 1 that is 10
  // x 1.5 = 15, less a fifth, 12; health is 40 x 1.25 = 50. The class default of 30 becomes 37.5.
  l.HeroSkillInfos = {{5, 0.2}, {2, 0.5}};
  struct Case {
    const char* name;
    int id;
    double atk, hp;
  } cases[] = {
      {"row 1: Monster_hit x 1.5, less a fifth", 1, 12, 50},
      {"no enemy row: the class defaults 10 and 30 scale alike", 2, 12, 37.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto enemy = l.createEnemy(c.id);
    ASSERT_TRUE(enemy);
    EXPECT_DOUBLE_EQ(*enemy->AtkInfos, c.atk);
    EXPECT_DOUBLE_EQ(*enemy->Hp, c.hp);
    EXPECT_EQ(enemy->EnemyId, c.id);
    EXPECT_EQ(enemy->_delegate, host_.get());
  }
  auto stranger = l.createEnemy(99);  // no actor row: built on row 1, counted as its own kind
  ASSERT_TRUE(stranger);
  EXPECT_EQ(stranger->EnemyId, 99);

  // Kind 1 leads to trap row 7. The level's attack factor is not used on traps: with it the result
  // would be 6 x 1.5 x 0.5 = 4.5 instead of 3.
  auto trap = l.createPitfall(ElementRecord{.uTp = ElementKind::Trap, .tp = 1});
  ASSERT_TRUE(trap);
  EXPECT_DOUBLE_EQ(*trap->AtkInfos, 3);  // row 7's 6, halved by talent 2
  auto plain = l.createPitfall(ElementRecord{.uTp = ElementKind::Trap, .tp = 2});
  EXPECT_DOUBLE_EQ(*plain->AtkInfos, 0.5);  // the class's 1, halved
}

TEST_F(Factories, KindsOfPickUpsMechanismsGoalsAndPets) {
  FightLogic& l = logic();
  // Gives no value both when nothing was made and when the node is not a BasicTools, so either
  // case fails the comparison with a number.
  auto toolType = [&](int tp) -> std::optional<int> {
    auto node = l.createGameTools(ElementRecord{.uTp = ElementKind::PickUp, .tp = tp});
    auto* t = as<BasicTools>(node.get());
    return t ? t->toolType : std::nullopt;
  };
  std::set<int> drawn;
  // Kind 12 is fixed to tool 2, while kind 1 draws among three tools. If the three are equally
  // likely, the chance that 40 draws miss one is about 3 x (2/3)^40, less than one in a million. A
  // missing tool would enter the set as 0 and fail the check.
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(toolType(12), 2);
    drawn.insert(toolType(1).value_or(0));
  }
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
  EXPECT_TRUE(as<PreciousTools>(l.createGameTools({.uTp = ElementKind::PickUp, .tp = 2}).get()));
  EXPECT_TRUE(as<ChestsTools>(l.createGameTools({.uTp = ElementKind::PickUp, .tp = 3}).get()));
  // A kind the factory does not know gives null, not a default pick-up, so callers have to check.
  // The same holds for the mechanism, goal and pet checks further down.
  EXPECT_FALSE(l.createGameTools({.uTp = ElementKind::PickUp, .tp = 4}));

  auto big = l.createCoins({.uTp = ElementKind::Coins, .tp = 14});
  EXPECT_EQ(big->coinType, 14);
  EXPECT_DOUBLE_EQ(big->CoinPointNum, 1);  // row 4 is absent
  EXPECT_TRUE(std::holds_alternative<std::string>(big->picName.value));
  EXPECT_EQ(std::get<std::string>(big->picName.value), "#jinbi/jinbi-1.png");
  EXPECT_EQ(big->physicsBody(), nullptr);  // coins catch themselves by distance

  EXPECT_TRUE(as<StropMachines>(l.createMachines({.uTp = ElementKind::Machine, .tp = 1}).get()));
  EXPECT_TRUE(as<SpringMachines>(l.createMachines({.uTp = ElementKind::Machine, .tp = 2}).get()));
  auto guid = l.createMachines({.uTp = ElementKind::Machine, .tp = 99});
  ASSERT_TRUE(as<GuidMachines>(guid.get()));
  EXPECT_EQ(as<FightObject>(guid.get())->_delegate, host_.get());
  EXPECT_FALSE(l.createMachines({.uTp = ElementKind::Machine, .tp = 3}));

  // The picture number is not the kind: goal 1 takes picture 1, but goal 2 takes picture 0.
  EXPECT_EQ(l.createTargets({.uTp = ElementKind::Goal, .tp = 1})->picType, 1);
  EXPECT_EQ(l.createTargets({.uTp = ElementKind::Goal, .tp = 2})->picType, 0);
  EXPECT_FALSE(l.createTargets({.uTp = ElementKind::Goal, .tp = 3}));

  // The hero has to be there before the pet is made, because the pet is tied to the current hero
  // on creation.
  hero(1);
  auto pet = l.createPet(1);
  ASSERT_TRUE(as<PetDragonRoles>(pet.get()));
  EXPECT_EQ(pet->playerObj.get(), hero_.get());
  EXPECT_EQ(pet->_delegate, host_.get());
  EXPECT_FALSE(l.createPet(5));
}

TEST_F(Factories, DropsHopInTurnAndDroppedCoinsFlyIntoTheHero) {
  // The hero stands 200 to the left of the drop, so the coins have to fly to reach it.
  hero(1, {300, 232});
  ground(180);
  frames(5);
  FightLogic& l = logic();
  eng::Node& layer = *host_->mapEfRes.get();
  l.startGame();
  // The text names drop 4 and a count of 6; its row gives one coin at a time, so six coins are
  // expected.
  l.DropItems({500, 400}, "4-6");
  std::vector<CoinTools*> coins;
  // These raw pointers do not own the coins, which may go once they are caught. Positions are
  // therefore read only before the flight, and the later checks use the logic's counters.
  for (auto& c : layer.children())
    if (auto* coin = dynamic_cast<CoinTools*>(c.get())) coins.push_back(coin);
  ASSERT_EQ(coins.size(), 6u);
  EXPECT_FALSE(coins[0]->IsInPhySics);
  frames(9);  // 0.15 s: the first has started its hop, the sixth waits until 0.24 s
  EXPECT_NE(coins[0]->position(), (eng::Vec2{500, 400}));
  EXPECT_EQ(coins[5]->position(), (eng::Vec2{500, 400}));
  seconds(1.2);  // 1 s after the drop each coin flies in, 0.2 s
  EXPECT_EQ(l.GetRCoins, 6);
  // Waits out the 0.5 s window after the last coin so that the combo is paid. Six coins in a row
  // count as five, on top of their own six points.
  seconds(0.6);
  EXPECT_EQ(l.GetPoints, 6 + 5);  // a point each, and a combo of five

  // A key never turns magnetic; each bag does after 2 s.
  l.DropItems({500, 400}, "5-1|6-1");
  std::vector<FlyTools*> flying;
  for (auto& c : layer.children())
    if (auto* f = dynamic_cast<FlyTools*>(c.get())) flying.push_back(f);
  ASSERT_EQ(flying.size(), 3u);
  EXPECT_EQ(flying[0]->toolType, 3);
  EXPECT_EQ(flying[1]->toolType, 2);
  seconds(2.1);
  EXPECT_FALSE(flying[0]->IsMagnet);
  EXPECT_TRUE(flying[1]->IsMagnet);
  EXPECT_TRUE(flying[2]->IsMagnet);
}

// The talent list mixes the cases on purpose: 4 has a value, 10 has a row without one and counts
// as 1, 0 is an empty place and 12 has no row. Skill 201 is no talent; it comes from the run
// skills.
class HeroFactory : public HeroRun {
 protected:
  HeroFactory()
      : HeroRun({
            {"role.data", R"([{"id": 1, "role_num": 1001, "role_level": 1, "role_talent": "4|10|0|12",
                              "role_ParkourTimes": 5000, "role_atk": 25}])"},
            {"skill.data", R"([{"skill_id": 4, "skill_value": 1}, {"skill_id": 10},
                               {"skill_id": 201, "skill_num": 1, "skill_level": 1, "skill_value": 0.5}])"},
        }) {}
};

TEST_F(HeroFactory, TalentsAndRunSkillsLengthenThePowerUpsAndThePetFollowsTheNewHero) {
  FightLogic& l = logic();
  FightLogic::MadeHero made = l.InitPlayerData(1);
  ASSERT_TRUE(made.hero);
  EXPECT_EQ(l.playerInfo.get(), made.hero.get());
  EXPECT_EQ(l.HeroSkillInfos, (std::map<int, double>{{4, 1}, {10, 1}}));  // 0 and 12 (no row) dropped
  // The row's 5000 is in milliseconds and becomes 5 s. The 1 from the talents goes to all three
  // times, while the 0.5 of skill 201 lengthens only this one.
  EXPECT_DOUBLE_EQ(made.hero->ParkourTimes, 5 + 1 + 0.5);
  EXPECT_DOUBLE_EQ(made.hero->MagnetTimes, 3 + 1);  // the row lacks it: 3 s
  EXPECT_DOUBLE_EQ(made.hero->ShieldTimes, 4.5 + 1);
  EXPECT_EQ(made.hero->inputInfo().JumpMaxNum, 3);
  EXPECT_DOUBLE_EQ(l.PlayerAtkVal, 25);
  ASSERT_TRUE(as<PetDragonRoles>(made.pet.get()));
  // The hero has to be built first, as the pet takes it as the one to follow. The logic keeps hold
  // of both, which is checked through playerInfo and petInfo.
  EXPECT_EQ(made.pet->playerObj.get(), made.hero.get());
  EXPECT_EQ(l.petInfo.get(), made.pet.get());

  // A revive builds a new hero and a new pet, which follows the new one.
  FightLogic::MadeHero again = l.InitPlayerData(1);
  EXPECT_EQ(again.pet->playerObj.get(), again.hero.get());
  // The first hero is still held by the earlier result, so its address cannot have been reused and
  // the comparison really shows a new object.
  EXPECT_NE(again.hero.get(), made.hero.get());
}

// No tables are written here, so each number below comes from the code's own defaults.
class HeroWithoutRows : public HeroRun {};

TEST_F(HeroWithoutRows, GetsTwoJumpsTheDefaultTimesAndAttackTen) {
  FightLogic::MadeHero made = logic().InitPlayerData(3);  // no upgrade row for hero 3
  ASSERT_TRUE(made.hero);
  // The jump limit is kept in two places, the input's information and the hero itself, and both
  // have to agree on 2.
  EXPECT_EQ(made.hero->inputInfo().JumpMaxNum, 2);
  EXPECT_EQ(made.hero->JumpNumMax, 2);
  EXPECT_DOUBLE_EQ(made.hero->ParkourTimes, 3);
  EXPECT_DOUBLE_EQ(made.hero->MagnetTimes, 3);
  EXPECT_DOUBLE_EQ(made.hero->ShieldTimes, 4.5);
  EXPECT_DOUBLE_EQ(made.hero->attackValue(), 10);
  EXPECT_DOUBLE_EQ(made.hero->AddPowerMul, 1);
  EXPECT_TRUE(logic().HeroSkillInfos.empty());
}

}  // namespace
}  // namespace game::test
