// One endless run through everything that changes its hero, its pet, its HUD or its speed: the
// treasure map opened by three keys, the nightmare map opened by its gate, the first boss and its
// death, a death that the pet's dash answers, a paid revive, and the result at the end. After each
// step the hero, the pets on screen, the HUD and the ground's speed are what the step leaves.

#include <gtest/gtest.h>

#include "fight/entities/boss_roles.h"
#include "fight/entities/pet_roles.h"
#include "fight/entities/player_roles.h"
#include "fight/logic/fight_logic.h"
#include "progress/player_info_logic.h"
#include "run/controls.h"
#include "run/fight_layer.h"
#include "run/map_streamer.h"
#include "run/run.h"
#include "run/run_fixture.h"
#include "run/side_maps.h"
#include "stage/tuning.h"

namespace game::run_test {
namespace {

constexpr int64_t kEndless = 100001;
constexpr int64_t kFirstModule = 101;  // the endless run's first module
constexpr double kPath = 230;          // the running hero's height on flat ground
constexpr double kBase = GuanKaBaseSet::FightPlayerVelocity;

EditorModule flats(int n) {
  EditorModule m;
  for (int i = 0; i < n; ++i) m.ground.push_back(flat());
  return m;
}

// Coins all along, three keys at the start and the nightmare gate further on; the side maps'
// modules, the fillers and the pool are flat.
ModuleTable endlessTable() {
  EditorModule first = flats(80);
  for (double x : {400.0, 550.0, 700.0})
    first.elements.push_back(ElementRecord{.uTp = ElementKind::PickUp, .tp = 3, .offset = {x, kPath}});
  first.elements.push_back(ElementRecord{.uTp = ElementKind::Trap, .tp = 10, .offset = {3500, 180}});
  for (int i = 0; i < 30; ++i)
    first.elements.push_back(ElementRecord{.uTp = ElementKind::Coins, .tp = 1, .offset = {5000 + 500.0 * i, -70}});
  EditorModule pool = flats(40);
  for (int i = 0; i < 16; ++i)
    pool.elements.push_back(ElementRecord{.uTp = ElementKind::Coins, .tp = 1, .offset = {300 + 600.0 * i, -70}});
  EditorModule nightmare = flats(7);
  nightmare.ground.push_back(hole());
  nightmare.ground.push_back(hole());
  for (int i = 0; i < 20; ++i) nightmare.ground.push_back(flat());
  ModuleTable table{{kFirstModule, first},
                    {SideMaps::kTreasureModule, flats(60)},
                    {SideMaps::kNightmareModule, nightmare},
                    {97, flats(6)},
                    {98, flats(6)},
                    {99, flats(6)}};
  for (int64_t id = 10000001; id <= 10000010; ++id) table[id] = pool;
  return table;
}

class EndlessJourney : public RunTest {
 protected:
  FightLayer& f() { return *fight(); }
  SidePhase phase() { return f().state().side->phase(); }
  int petsShown() {
    int n = 0;
    for (auto& c : f().mapMainRes->children())
      if (dynamic_cast<PetRoles*>(c.get()) && c->isVisible()) ++n;
    return n;
  }
  // The ground's own leftward speed in px a second, measured over a quarter of a second (after a
  // side map the ground moves by timed moves rather than by the run's scroll). The hero's HP is
  // kept up meanwhile, so that no stray hit ends a step early.
  double groundSpeed(eng::Node* ground = nullptr) {
    if (!ground) ground = f().mapRunRes.get();
    const double x = ground->position().x;
    keepAlive(0.25);
    return (x - ground->position().x) / 0.25;
  }
  void keepAlive(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (PlayerRoles* h = f().hero()) h->HpVal = h->HpMaxVal;
      d().step();
    }
  }
  double speedFactor() { return f().state().SpeedMulNum; }
  // 1.2 v px a second at the speed value v.
  static double pxPerSecond(double v) { return -1.2 * v; }

  // What holds whenever a hero runs on the main map at the ordinary speed.
  void expectRunning(const char* step) {
    SCOPED_TRACE(step);
    PlayerRoles* h = f().hero();
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->isVisible());
    EXPECT_GT(h->HpVal, 0);
    EXPECT_FALSE(h->IsParkour);
    EXPECT_EQ(h->parent(), f().mapMainRes.get());
    EXPECT_EQ(petsShown(), 1);
    FightChildLayer& ui = f().state().hud->layout();
    EXPECT_TRUE(ui.MpView->isVisible());
    EXPECT_FALSE(ui.BzView->isVisible());
    EXPECT_TRUE(ui.RunAllDisNum->isVisible());
    EXPECT_EQ(ui.RunAllDisNum->getString(), std::to_string(f().state().MapRunDisNum - f().state().MapRunDisOffsetNum));
    EXPECT_EQ(ui.GetPointLabel->getString(), std::to_string(f().logic()->AllPoints));
    EXPECT_TRUE(f().state().controls->FightPause->isVisible());
    EXPECT_EQ(f().MapPlayType, MapPlay::Main);
    EXPECT_TRUE(f().mapRunRes->isVisible());
    EXPECT_NEAR(groundSpeed(), pxPerSecond(kBase) * speedFactor(), 3);
  }
};

TEST_F(EndlessJourney, SideMapsABossAPetsDashAndAPaidReviveInOneRun) {
  startRun(endlessTable(), FightArgs{.selectPoint = kEndless, .GameType = 2});
  if (HasFatalFailure() || IsSkipped()) return;
  ASSERT_TRUE(stepUntil([this] { return f().runState() && f().runState()->GameStar; }, 6));
  keepAlive(1);
  expectRunning("start");
  EXPECT_EQ(f().logic()->PetSkillInfos.type, 1) << "the default pet, whose skill is the death dash";

  // ---- the treasure map: three keys, then the next landing ----
  ASSERT_TRUE(stepUntil([&] { return phase() == SidePhase::Entering; }, 10));
  ASSERT_TRUE(stepUntil([&] { return phase() == SidePhase::Side; }, 6));
  EXPECT_EQ(f().MapPlayType, MapPlay::Treasure);
  EXPECT_FALSE(f().mapRunRes->isVisible());
  ASSERT_TRUE(f().hero());
  EXPECT_EQ(petsShown(), 1);
  EXPECT_NEAR(groundSpeed(f().preciousMap.get()), pxPerSecond(GuanKaBaseSet::FightPlayerPreVelocity) * speedFactor(), 3)
      << "the side ground runs";
  ASSERT_TRUE(stepUntil([&] { return phase() == SidePhase::Main; }, 25));
  keepAlive(1);
  expectRunning("after the treasure map");
  EXPECT_FALSE(f().preciousMap);

  // ---- the nightmare map: its gate; a pit there brings the hero back with his hit points ----
  ASSERT_TRUE(stepUntil([&] { return phase() == SidePhase::Entering; }, 20));
  PlayerRoles* before = f().hero();
  ASSERT_TRUE(stepUntil([&] { return f().MapPlayType == MapPlay::Nightmare; }, 3));
  ASSERT_TRUE(stepUntil([&] { return phase() == SidePhase::Main; }, 25));
  keepAlive(1);
  expectRunning("after the nightmare map");
  EXPECT_EQ(f().hero(), before) << "a fall in the nightmare map costs nothing";

  // ---- the first boss, at 500 counted metres ----
  for (int i = 0; i < 120 * 60 && !f().BossRoles; ++i) keepAlive(1.0 / 60);
  ASSERT_TRUE(f().BossRoles);
  EXPECT_EQ(f().state().CreateBossInd, 1);
  EXPECT_GE(f().state().MapRunDisNum - f().state().MapRunDisOffsetNum, 500);
  EXPECT_TRUE(f().state().hud->layout().BossViewBg->isVisible());
  keepAlive(2);  // it comes in; what it sends next a player would have to jump
  expectRunning("while the boss lives");
  EXPECT_GT(f().state().MapRunDisOffsetNum, 0) << "metres run beside a boss do not count towards the next one";
  EnemyBossRoles* boss = f().BossRoles.get();
  ASSERT_TRUE(boss && boss->Hp);
  const long long metres = f().state().MapRunDisNum;
  boss->ToHitForced(*boss->Hp);
  ASSERT_TRUE(stepUntil([&] { return !f().BossRoles; }, 5));
  EXPECT_FALSE(f().state().hud->layout().BossViewBg->isVisible());
  ASSERT_TRUE(f().hero());
  EXPECT_TRUE(f().hero()->IsParkour) << "the boss's death sends the hero dashing";
  EXPECT_NEAR(groundSpeed(), 3 * pxPerSecond(kBase) * speedFactor(), 3);
  ASSERT_TRUE(stepUntil([&] { return !f().hero()->IsParkour && !f().hero()->IsFlyToPlant; }, 10));
  keepAlive(1);
  expectRunning("after the boss");
  EXPECT_GT(f().state().MapRunDisNum, metres);
  EXPECT_GE(speedFactor(), 1.1) << "500 metres run";

  // ---- a death: the pet's dash first ----
  f().hero()->HpVal = 0;
  ASSERT_TRUE(stepUntil([&] { return f().hero() && f().hero()->IsParkour; }, 3)) << "the pet's death dash";
  EXPECT_TRUE(f().hero()->IsFlyDie);
  EXPECT_EQ(petsShown(), 1) << "the pet stays where it is";
  EXPECT_NEAR(groundSpeed(), 3 * pxPerSecond(kBase) * speedFactor(), 3);

  // ---- the dash hero's own death: the revive offer, paid ----
  PlayerInfoLogic& player = PlayerInfoLogic::getInstance();
  player.addDiamonds(25 - player.getDiamonds());
  ASSERT_TRUE(stepUntil([&] { return f().state().chances.isSelectSave; }, 15)) << "the dash ends in a death";
  EXPECT_FALSE(f().hero());
  EXPECT_EQ(petsShown(), 0) << "the endless run's pet goes";
  EXPECT_FALSE(f().state().controls->FightPause->isVisible());
  ASSERT_TRUE(stepUntil([&] { return f().state().reviveMask && f().state().reviveMask->isVisible(); }, 3));
  d().tap({640 + 140, 360 - 270 + 100});
  d().step(3);
  EXPECT_EQ(player.getDiamonds(), 5);
  EXPECT_EQ(f().state().chances.EndLessSaveNum, 2);
  ASSERT_TRUE(f().hero());
  EXPECT_TRUE(f().hero()->IsParkour) << "a paid revive dashes";
  EXPECT_FALSE(f().hero()->IsFlyDie);
  EXPECT_EQ(petsShown(), 1) << "with a new pet";
  EXPECT_FALSE(f().gameBg->isPaused());
  EXPECT_NEAR(groundSpeed(), 3 * pxPerSecond(kBase) * speedFactor(), 3);
  ASSERT_TRUE(stepUntil([&] { return !f().hero()->IsParkour && !f().hero()->IsFlyToPlant; }, 10));
  keepAlive(1);
  expectRunning("after the paid revive");
  EXPECT_FALSE(f().logic()->PetSkillInfos.done) << "the new hero's pet may dash again";

  // ---- the end: given up at the next offer ----
  f().logic()->PetSkillInfos.done = true;
  f().hero()->HpVal = 0;
  ASSERT_TRUE(stepUntil([&] { return f().state().reviveMask && f().state().reviveMask->isVisible(); }, 5));
  d().tap({640 - 140, 360 - 270 + 100});
  ASSERT_TRUE(stepUntil([this] { return standInName() == "GameResultLayer2"; }, 2));
  const auto* result = std::get_if<RunResult>(&standIn()->arg);
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->isWin);
  EXPECT_GT(result->GetCoins, 0);
}

}  // namespace
}  // namespace game::run_test
