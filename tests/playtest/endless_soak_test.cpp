// Half an hour of an endless run without a window, played by the test bot on ground without
// pits that holds all the run makes and drops again: coins, power-ups, treasure bags, enemies,
// spikes, chest keys that open the treasure map and gates that open the nightmare map, and a boss
// every 500 metres. Every minute of game time it counts the nodes of the scene, the run's entities,
// the physics bodies, the running actions, the textures and the resident memory; once the run
// has settled, none of them may keep growing. The mean logic step is printed beside them but not
// held to a bound: the run's speed keeps rising, so later minutes stream several times as much map
// a second, and processor time on a shared machine is no steady measure. Long: the sanitizer run
// leaves it out.
//
// SOAK_MINUTES=n plays n minutes instead of 30.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "fight/entities/boss_roles.h"
#include "fight/entities/fight_object.h"
#include "fight/entities/player_roles.h"
#include "fight/logic/fight_logic.h"
#include "fight/rules/physics_manager.h"
#include "progress/player_info_logic.h"
#include "run/fight_layer.h"
#include "run/map_streamer.h"
#include "run/run.h"
#include "run/run_fixture.h"
#include "run/side_maps.h"
#include "support/run_bot.h"

namespace game::run_test {
namespace {

constexpr int kSettledMinute = 2;  // counts and memory from here on are held against later ones
constexpr double kPath = 230;      // the running hero's height on flat ground

EditorModule flats(int n) {
  EditorModule m;
  for (int i = 0; i < n; ++i) m.ground.push_back(flat());
  return m;
}

ElementRecord at(ElementKind kind, int tp, double x, double y) {
  return ElementRecord{.uTp = kind, .tp = tp, .offset = {x, y}};
}

// The endless modules: the first holds the chest keys, every pool module a mix of what a run
// makes, and two of them a gate or another three keys, so that both side maps come back.
ModuleTable soakTable() {
  ModuleTable table;
  EditorModule first = flats(30);
  for (double x : {400.0, 550.0, 700.0}) first.elements.push_back(at(ElementKind::PickUp, 3, x, kPath));
  table[101] = first;
  for (int64_t id = 10000001; id <= 10000010; ++id) {
    EditorModule m = flats(40);
    const double step = 10200.0 / 12;
    for (int i = 0; i < 12; ++i) {
      const double x = 300 + step * i;
      switch (i % 4) {
        case 0:
          m.elements.push_back(at(ElementKind::Coins, 1 + static_cast<int>(id % 3), x, -70));
          break;
        case 1:
          m.elements.push_back(at(ElementKind::Enemy, 1 + static_cast<int>((id + i) % 3), x, 235));
          break;
        case 2:
          m.elements.push_back(at(ElementKind::PickUp, i % 8 == 2 ? 1 : 2, x, kPath + 40));
          break;
        case 3:
          m.elements.push_back(at(ElementKind::Trap, 1, x, 180));
          break;
      }
    }
    if (id == 10000003) m.elements.push_back(at(ElementKind::Trap, 10, 9800, 180));
    if (id == 10000005)
      for (double x : {9500.0, 9650.0, 9800.0}) m.elements.push_back(at(ElementKind::PickUp, 3, x, kPath));
    table[id] = m;
  }
  table[SideMaps::kTreasureModule] = flats(55);
  table[SideMaps::kNightmareModule] = flats(55);
  for (int64_t id : SideMaps::kFillers) table[id] = flats(6);
  return table;
}

long residentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4;
}

struct Sample {
  int minute = 0;
  size_t nodes = 0, entities = 0, bodies = 0, actions = 0, textures = 0;
  long rssKb = 0;
  long long metres = 0;
  double stepMs = 0;  // the mean logic step over the minute before, processor time of the thread
};

void countTree(const eng::Node& n, Sample& s) {
  s.nodes += 1;
  if (dynamic_cast<const FightObject*>(&n)) s.entities += 1;
  for (const auto& c : n.children()) countTree(*c, s);
}

class EndlessSoak : public RunTest {
 protected:
  Sample sample(int minute) {
    Sample s{.minute = minute};
    if (eng::Director* d = eng::Director::current()) {
      if (eng::Scene* scene = d->runningScene()) countTree(*scene, s);
      s.actions = d->actions().size();
    }
    if (FightLayer* f = fight(); f && f->world && f->world->world()) s.bodies = f->world->world()->bodyCount();
    if (auto* t = eng::TextureCache::current()) s.textures = t->count();
    s.rssKb = residentKb();
    if (FightLayer* f = fight(); f && f->runState()) s.metres = f->runState()->MapRunDisNum;
    return s;
  }
};

TEST_F(EndlessSoak, HalfAnHourOfAnEndlessRunHoldsItsSize) {
  int minutes = 30;
  if (const char* m = std::getenv("SOAK_MINUTES")) minutes = std::max(kSettledMinute + 2, std::atoi(m));
  startRun(soakTable(), FightArgs{.selectPoint = 100001, .GameType = 2});
  if (HasFatalFailure() || IsSkipped()) return;
  ASSERT_TRUE(stepUntil([this] { return fight()->runState() && fight()->runState()->GameStar; }, 6));
  FightLayer* f = fight();
  test::RunBot bot(d(), *f);
  PlayerInfoLogic& player = PlayerInfoLogic::getInstance();

  std::vector<Sample> samples;
  int deaths = 0, bosses = 0, treasures = 0, nightmares = 0;
  MapPlay lastMap = MapPlay::Main;
  int bossFrames = 0;
  std::chrono::nanoseconds minuteCpu = d().stepCpuTime();
  long minuteSteps = d().stepsTaken();
  for (int frame = 0; frame <= minutes * 3600; ++frame) {
    ASSERT_EQ(fight(), f) << "the run ended at frame " << frame;
    if (frame % 3600 == 0) {
      Sample s = sample(frame / 3600);
      const long steps = d().stepsTaken() - minuteSteps;
      if (steps > 0)
        s.stepMs = std::chrono::duration<double, std::milli>(d().stepCpuTime() - minuteCpu).count() /
                   static_cast<double>(steps);
      minuteCpu = d().stepCpuTime();
      minuteSteps = d().stepsTaken();
      samples.push_back(s);
    }
    // The bot plays; what it cannot master would only end the soak early: hits are healed, each
    // boss is struck down when it has come in, and a revive is paid for.
    if (PlayerRoles* h = f->hero()) h->HpVal = h->HpMaxVal;
    if (EnemyBossRoles* boss = f->BossRoles.get(); boss && boss->Hp && *boss->Hp > 0) {
      if (++bossFrames == 120) {
        boss->ToHitForced(*boss->Hp);
        bosses += 1;
      }
    } else {
      bossFrames = 0;
    }
    if (f->MapPlayType != lastMap) {
      treasures += f->MapPlayType == MapPlay::Treasure;
      nightmares += f->MapPlayType == MapPlay::Nightmare;
      lastMap = f->MapPlayType;
    }
    game::Run& run = f->state();
    if (eng::Node* offer = run.reviveMask.get(); offer && offer->isVisible()) {
      deaths += 1;
      run.chances.EndLessSaveNum = 3;
      player.addDiamonds(100);
      d().tap({640 + 140, 360 - 270 + 100});
      continue;
    }
    bot.step();
  }

  std::printf("minute  nodes entities bodies actions textures    rss_kb  metres step_ms\n");
  for (const Sample& s : samples)
    std::printf("%6d %6zu %8zu %6zu %7zu %8zu %9ld %7lld %7.4f\n", s.minute, s.nodes, s.entities, s.bodies, s.actions,
                s.textures, s.rssKb, s.metres, s.stepMs);
  std::printf("bosses %d, treasure maps %d, nightmare maps %d, revives %d\n", bosses, treasures, nightmares, deaths);
  EXPECT_GE(bosses, 3);
  EXPECT_GE(treasures, 2);
  EXPECT_GE(nightmares, 2);

  // What is on screen comes and goes; what stays must not grow. Against the largest count of
  // the settled minutes' first third, the last two thirds may show a little more (a boss, a side
  // map and a crowd of enemies at once), never a trend.
  const auto settled =
      std::find_if(samples.begin(), samples.end(), [](const Sample& s) { return s.minute >= kSettledMinute; });
  ASSERT_GE(samples.end() - settled, 3);
  const auto third = settled + (samples.end() - settled) / 3;
  auto peak = [](auto from, auto to, auto field) {
    size_t most = 0;
    for (auto it = from; it != to; ++it) most = std::max(most, static_cast<size_t>((*it).*field));
    return most;
  };
  struct Bound {
    const char* what;
    size_t Sample::*field;
    double factor;
    size_t slack;
  };
  for (const Bound& b : {Bound{"nodes", &Sample::nodes, 1.25, 60}, Bound{"entities", &Sample::entities, 1.25, 30},
                         Bound{"bodies", &Sample::bodies, 1.25, 30}, Bound{"actions", &Sample::actions, 1.25, 60},
                         Bound{"textures", &Sample::textures, 1.0, 6}}) {
    const size_t early = peak(settled, third, b.field);
    const size_t late = peak(third, samples.end(), b.field);
    EXPECT_LE(late, static_cast<size_t>(static_cast<double>(early) * b.factor) + b.slack) << b.what;
  }
  // Resident memory at the end within a tenth of what it was once settled.
  const long rssEarly = settled->rssKb;
  const long rssLate = samples.back().rssKb;
  EXPECT_LE(rssLate, rssEarly + rssEarly / 10) << "resident memory, kB";
}

}  // namespace
}  // namespace game::run_test
