// The side maps played in a stage run: three chest keys and the next landing open the treasure
// map, whose coins are caught and which gives the main map back 20 s later; the nightmare gate
// opens the nightmare map, where a fall into a pit brings the hero back with the hit points he
// came in with; a request during a switch is refused.

#include "run/side_maps.h"

#include <gtest/gtest.h>

#include "fight/entities/player_roles.h"
#include "fight/logic/fight_logic.h"
#include "run/controls.h"
#include "run/fight_layer.h"
#include "run/run.h"
#include "run/run_fixture.h"

namespace game::run_test {
namespace {

constexpr int64_t kStage = 2;  // a stage without a story, a boss or goals other than the finish
constexpr int64_t kModule = 3;
constexpr double kPath = 230;     // the running hero's height on the flat ground
constexpr int kSidePatterns = 4;  // coin pattern 1: four coins along the running hero's path
constexpr int kSideCoins = 4 * kSidePatterns;

EditorModule flats(int n) {
  EditorModule m;
  for (int i = 0; i < n; ++i) m.ground.push_back(flat());
  return m;
}

ElementRecord key(double x) { return ElementRecord{.uTp = ElementKind::PickUp, .tp = 3, .offset = {x, kPath}}; }
ElementRecord gate(double x) { return ElementRecord{.uTp = ElementKind::Trap, .tp = 10, .offset = {x, 180}}; }

// The stage's module with `elements`, the two side modules and coinless fillers. The treasure
// module is shorter than the way its coins reach, so that its last coins still wait for their
// place when the fillers come.
ModuleTable sideMapsTable(std::vector<ElementRecord> elements) {
  EditorModule main = flats(60);
  main.elements = std::move(elements);
  EditorModule treasure = flats(10);
  for (int i = 0; i < kSidePatterns; ++i)
    treasure.elements.push_back(ElementRecord{.uTp = ElementKind::Coins, .tp = 1, .offset = {700 + 400.0 * i, -70}});
  EditorModule nightmare = flats(7);
  nightmare.ground.push_back(hole());
  nightmare.ground.push_back(hole());
  for (int i = 0; i < 20; ++i) nightmare.ground.push_back(flat());
  return ModuleTable{{kModule, main},
                     {SideMaps::kTreasureModule, treasure},
                     {SideMaps::kNightmareModule, nightmare},
                     {97, flats(6)},
                     {98, flats(6)},
                     {99, flats(6)}};
}

class SideMapRun : public RunTest {
 protected:
  void play(std::vector<ElementRecord> elements) {
    startRun(sideMapsTable(std::move(elements)), FightArgs{.selectPoint = kStage, .GameType = 1});
    if (HasFatalFailure() || IsSkipped()) return;
    startPlay();
    // Without the pet's death dash, so that a death ends the stage.
    fight()->logic()->PetSkillInfos.done = true;
  }
  SideMaps& side() { return *fight()->state().side; }
  SidePhase phase() { return side().phase(); }
  bool pauseShown() {
    eng::Button* b = fight()->state().controls->FightPause.get();
    return b && b->isVisible();
  }
  double seconds(const std::function<bool()>& until, double limit) {
    int frames = 0;
    while (!until() && frames < limit * 60) {
      d().step();
      ++frames;
    }
    return frames / 60.0;
  }
};

TEST_F(SideMapRun, ThreeKeysOpenTheTreasureMapForTwentySecondsAndItsCoinsAreCaught) {
  play({key(400), key(550), key(700)});
  if (HasFatalFailure() || IsSkipped()) return;
  FightLayer* f = fight();
  ASSERT_TRUE(stepUntil([&] { return phase() == SidePhase::Entering; }, 8)) << "keys " << f->logic()->GetChestsMaps;
  EXPECT_EQ(f->logic()->GetChestsMaps, 0);
  EXPECT_FALSE(pauseShown());
  const double coinsBefore = f->logic()->GetRCoins;

  ASSERT_TRUE(stepUntil([&] { return f->MapPlayType == MapPlay::Treasure; }, 2));
  EXPECT_FALSE(f->mapRunRes->isVisible());
  ASSERT_TRUE(f->preciousMap);
  ASSERT_TRUE(stepUntil([&] { return phase() == SidePhase::Side; }, 3.5));
  EXPECT_TRUE(pauseShown());
  // A second request while the side map plays is refused.
  EXPECT_FALSE(side().StartPreMap());
  EXPECT_FALSE(side().StopNMareMap());

  const double ran = seconds([&] { return phase() == SidePhase::Leaving; }, 20);
  EXPECT_NEAR(ran, 20 - SideMaps::kRunAt, 0.1);
  EXPECT_EQ(f->logic()->GetRCoins - coinsBefore, kSideCoins) << "every coin of the module, none lost to a filler";

  ASSERT_TRUE(stepUntil([&] { return phase() == SidePhase::Main; }, 5));
  EXPECT_EQ(f->MapPlayType, MapPlay::Main);
  EXPECT_TRUE(f->mapRunRes->isVisible());
  EXPECT_FALSE(f->preciousMap);
  EXPECT_TRUE(pauseShown());
  const double ground = f->mapRunRes->position().x;
  d().stepSeconds(2);
  EXPECT_LT(f->mapRunRes->position().x, ground - 1000) << "the main map runs on";
  ASSERT_TRUE(f->hero());
  EXPECT_TRUE(f->hero()->isVisible());
  EXPECT_EQ(standInName(), "");
}

TEST_F(SideMapRun, APitInTheNightmareMapReturnsTheHeroWithHisSavedHitPoints) {
  play({gate(500)});
  if (HasFatalFailure() || IsSkipped()) return;
  FightLayer* f = fight();
  ASSERT_TRUE(stepUntil([&] { return phase() == SidePhase::Entering; }, 8));
  PlayerRoles* h = f->hero();
  ASSERT_TRUE(h);
  const double entryHp = h->HpMaxVal * 0.7;
  h->HpVal = entryHp;
  const double cameraY = f->mapMainRes->position().y;
  ASSERT_TRUE(stepUntil([&] { return f->MapPlayType == MapPlay::Nightmare; }, 2));
  EXPECT_EQ(f->PlayerSaveHp, entryHp);
  ASSERT_TRUE(stepUntil([&] { return phase() == SidePhase::Side; }, 3.5));
  h->HpVal = h->HpMaxVal * 0.2;

  // The pit lies 7 pieces in: the hero falls, and the way back begins long before 20 s.
  const double fell = seconds([&] { return phase() == SidePhase::Leaving; }, 10);
  EXPECT_LT(fell, 5);
  ASSERT_EQ(f->hero(), h) << "no death, no new hero";
  EXPECT_EQ(h->HpVal, entryHp);
  ASSERT_TRUE(stepUntil([&] { return phase() == SidePhase::Main; }, 5));
  EXPECT_EQ(f->MapPlayType, MapPlay::Main);
  EXPECT_EQ(f->mapMainRes->position().y, cameraY);

  // He comes out over the main ground and runs on.
  d().stepSeconds(4);
  EXPECT_EQ(f->hero(), h);
  EXPECT_EQ(standInName(), "");
  EXPECT_FALSE(f->gameIsOver);
  EXPECT_TRUE(f->ShowYinzi);
  EXPECT_NEAR(h->position().y, f->ShowPlantY + 105, 30);
}

TEST_F(SideMapRun, ADeathWhileTheNightmareMapIsEnteredStillEndsItOnTime) {
  // A nightmare map without pits: only its timer can end it.
  ModuleTable table = sideMapsTable({gate(500)});
  table[SideMaps::kNightmareModule] = flats(80);
  startRun(table, FightArgs{.selectPoint = kStage, .GameType = 1});
  if (HasFatalFailure() || IsSkipped()) return;
  startPlay();
  FightLayer* f = fight();
  f->logic()->PetSkillInfos.done = true;
  ASSERT_TRUE(stepUntil([&] { return phase() == SidePhase::Entering; }, 8));
  ASSERT_TRUE(stepUntil([&] { return f->MapPlayType == MapPlay::Nightmare; }, 2));
  PlayerRoles* h = f->hero();
  ASSERT_TRUE(h);
  h->HpVal = 0;
  d().step();
  EXPECT_EQ(h->HpVal, f->PlayerSaveHp);
  EXPECT_EQ(phase(), SidePhase::Entering);
  // The way back comes 20 s after the request, as if nothing had happened.
  EXPECT_TRUE(stepUntil([&] { return phase() == SidePhase::Leaving; }, 19));
}

TEST_F(SideMapRun, RequestsDuringASwitchOrAPauseAreRefused) {
  play({});
  if (HasFatalFailure() || IsSkipped()) return;
  FightLayer* f = fight();
  f->state().IsPause = true;
  EXPECT_FALSE(side().StartPreMap());
  f->state().IsPause = false;

  ASSERT_TRUE(side().StartPreMap());
  struct Moment {
    double at;  // seconds since the request
    SidePhase phase;
  };
  double now = 0;
  for (Moment m : {Moment{0.5, SidePhase::Entering}, Moment{2.0, SidePhase::Entering}, Moment{4.6, SidePhase::Side}}) {
    d().stepSeconds(m.at - now);
    now = m.at;
    SCOPED_TRACE(m.at);
    EXPECT_EQ(phase(), m.phase);
    EXPECT_FALSE(side().StartPreMap());
    EXPECT_FALSE(side().StartNMareMap());
    if (m.phase == SidePhase::Entering) {
      EXPECT_FALSE(side().StopPreMap());
    }
  }
  EXPECT_EQ(f->MapPlayType, MapPlay::Treasure);
  ASSERT_TRUE(side().StopPreMap());
  d().stepSeconds(1);
  EXPECT_FALSE(side().StopPreMap());
  EXPECT_FALSE(side().StartNMareMap());
  EXPECT_EQ(phase(), SidePhase::Leaving);
}

TEST_F(SideMapRun, TheSwitchShowsNoPauseButtonUnderTheReviveOffer) {
  startRun(sideMapsTable({}), FightArgs{.selectPoint = 100001, .GameType = 2});
  if (HasFatalFailure() || IsSkipped()) return;
  ASSERT_TRUE(stepUntil([this] { return fight()->runState()->GameStar; }, 8));
  FightLayer* f = fight();
  f->logic()->PetSkillInfos.done = true;
  f->state().chances.freeSavePlayerNum = 0;
  f->logic()->propsInfo[5] = 0;
  ASSERT_TRUE(side().StartPreMap());
  d().stepSeconds(2);
  f->GameOver();
  ASSERT_TRUE(f->state().chances.isSelectSave);
  d().stepSeconds(SideMaps::kRunAt);
  EXPECT_FALSE(pauseShown());
  EXPECT_EQ(phase(), SidePhase::Side);
  EXPECT_FALSE(f->gameIsOver);
}

}  // namespace
}  // namespace game::run_test
