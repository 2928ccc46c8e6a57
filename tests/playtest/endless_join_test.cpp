// Every module that the endless run may lay, followed by every module that may come after it, at
// the slowest speed and at the speed reached at 3,000 m: the test bot must play through both.
// Each pair is laid in a copy of the process at the start of a plain run (the first stage's, which
// keeps the speed it is given), so that one start of the game serves every pair; when the bot
// loses, the copy plays the pair again with the bot's takeoffs moved near that place, as the
// stage play test's search does.
//
// ENDLESS_JOIN_FIRST=101,10000001 picks the first modules of the pairs (default: all);
// ENDLESS_JOIN_JOBS the copies run at once (default 6).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fight/entities/player_roles.h"
#include "fight/logic/fight_logic.h"
#include "playtest/playtest_support.h"
#include "run/fight_layer.h"
#include "run/map_streamer.h"
#include "run/run.h"
#include "run/run_fixture.h"
#include "stage/stage_files.h"
#include "support/run_bot.h"
#include "ui/sound_manager.h"

namespace game::run_test {
namespace {

// The endless run lays 101, then ten of the drawn modules, then modules of its pool (a part of
// the drawn ones), so these follow each other.
const std::vector<int64_t> kDrawn = {10000001, 10000002, 10000003, 10000004, 10000005, 10000006, 10000007, 10000008,
                                     10000009, 10000010, 20010001, 20010002, 20010003, 20020001, 20020002, 20020003};
constexpr int64_t kFirst = 101;
// The speed factor at the start and at 3,000 m (it grows by 0.1 every 500 m).
constexpr double kSpeeds[] = {1.0, 1.6};

std::vector<int64_t> firstModules() {
  if (const char* pick = std::getenv("ENDLESS_JOIN_FIRST")) return numberList(pick);
  std::vector<int64_t> out{kFirst};
  out.insert(out.end(), kDrawn.begin(), kDrawn.end());
  return out;
}

struct Pair {
  int64_t first, second;
  double speed;
};

class EndlessJoin : public PlaytestRun {
 protected:
  // In this process: lays the pair in place of what the run would lay next, sets the speed and
  // lets the bot play until the run ends. Exit 0 when won; otherwise the hero's x where it was
  // lost goes down `report`.
  [[noreturn]] void playPair(const Pair& p, const ::test::BotOptions& options, int report) {
    FightLayer* f = fight();
    const game::Run* run = f->runState();
    MapStreamer& map = *run->streamer;
    map.LoadMapUnits.clear();
    map.LoadMapToolsUnits.clear();
    double x = map.mapUnitPos.x;
    for (const int64_t id : {p.first, p.second}) {
      ModuleRead m = f->logic()->ReadUserDefineMapData(id, eng::Vec2{x, 0});
      map.LoadMapUnits.insert(map.LoadMapUnits.end(), m.ground.begin(), m.ground.end());
      for (auto& e : m.elements) map.LoadMapToolsUnits.push_back(std::move(e));
      x += m.length;
    }
    // The speed that the endless run reaches by then; a stage run keeps it.
    const_cast<game::Run*>(run)->SpeedMulNum = p.speed;
    f->reSetMapSpeed();
    const PlayerRoles* hero = f->hero();
    ::test::RunBot bot(d(), *f, options);
    double lostAt = 0;
    for (int frames = 0; frames < 240 * 60; ++frames) {
      if (standInName() == "GameResultLayer") {
        const auto* r = std::get_if<RunResult>(&standIn()->arg);
        if (std::getenv("ENDLESS_JOIN_LOG"))
          std::fprintf(stderr, "%lld then %lld x%.1f: %s after %d frames at x %.0f (laid to %.0f)\n",
                       static_cast<long long>(p.first), static_cast<long long>(p.second), p.speed,
                       r && r->isWin ? "won" : "lost", frames, bot.heroMapX(), x);
        if (r && r->isWin) _exit(0);
        break;
      }
      FightLayer* now = fight();
      if (!now) break;
      const PlayerRoles* h = now->hero();
      if (h != hero || (h && (h->HpVal <= 0 || h->getState() == RoleState::dead))) break;
      lostAt = bot.lastGroundX();
      bot.step();
    }
    (void)!write(report, &lostAt, sizeof lostAt);
    _exit(1);
  }

  // In a copy of this process: the pair played by the bot, and again with the takeoffs moved
  // after each loss (each attempt in a copy of its own). Exit 0 when an attempt won.
  [[noreturn]] void searchPair(const Pair& p) {
    setpgid(0, 0);  // a group of its own, so that a hung attempt ends with it
    std::vector<std::pair<double, int>> changes;
    double lostAt = 0;
    for (int attempt = 0; attempt < 4; ++attempt) {
      ::test::BotOptions options;
      options.slackAt = [changes](double x) -> std::optional<int> {
        for (const auto& [at, slack] : changes)
          if (x > at - 700 && x < at + 50) return slack;
        return std::nullopt;
      };
      options.jumpEnemiesAt = [changes](double x) { return !changes.empty() && x > changes.front().first - 1500; };
      int pipeEnds[2];
      if (pipe(pipeEnds) != 0) _exit(2);
      const pid_t pid = fork();
      if (pid == 0) {
        close(pipeEnds[0]);
        playPair(p, options, pipeEnds[1]);
      }
      close(pipeEnds[1]);
      int status = 0;
      waitpid(pid, &status, 0);
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) _exit(0);
      if (read(pipeEnds[0], &lostAt, sizeof lostAt) != sizeof lostAt) lostAt = 0;
      close(pipeEnds[0]);
      static constexpr int kSlacks[] = {1, 9, 14};
      changes.emplace_back(lostAt, kSlacks[attempt % 3]);
    }
    std::printf("  %lld then %lld at speed x%.1f: lost at x %.0f\n", static_cast<long long>(p.first),
                static_cast<long long>(p.second), p.speed, lostAt);
    std::fflush(stdout);
    _exit(1);
  }
};

TEST_F(EndlessJoin, EveryModuleFollowsEveryOtherAtEverySpeed) {
  startPlay(shippedModules(), FightArgs{.selectPoint = 1, .GameType = 1});
  if (HasFatalFailure() || IsSkipped()) return;

  std::vector<Pair> pairs;
  for (const double speed : kSpeeds)
    for (const int64_t a : firstModules())
      for (const int64_t b : kDrawn) pairs.push_back({a, b, speed});

  const char* jobsText = std::getenv("ENDLESS_JOIN_JOBS");
  const int jobs = std::max(1, jobsText ? std::atoi(jobsText) : 6);
  std::map<pid_t, std::pair<size_t, std::chrono::steady_clock::time_point>> running;
  std::map<size_t, int> tries;
  std::vector<size_t> todo;
  for (size_t i = pairs.size(); i-- > 0;) todo.push_back(i);
  std::vector<size_t> lost;
  std::fflush(stdout);
  std::fflush(stderr);
  while (!todo.empty() || !running.empty()) {
    while (!todo.empty() && static_cast<int>(running.size()) < jobs) {
      const size_t i = todo.back();
      todo.pop_back();
      const pid_t pid = fork();
      if (pid == 0) searchPair(pairs[i]);
      ASSERT_GT(pid, 0) << "fork failed";
      running[pid] = {i, std::chrono::steady_clock::now()};
    }
    int status = 0;
    if (const pid_t done = waitpid(-1, &status, WNOHANG); done > 0 && running.contains(done)) {
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) lost.push_back(running[done].first);
      running.erase(done);
      continue;
    }
    // A copy that hangs (a lock held by a thread that the copy lacks) is ended and run again.
    for (auto it = running.begin(); it != running.end();) {
      if (std::chrono::steady_clock::now() - it->second.second > std::chrono::seconds(240)) {
        kill(-it->first, SIGKILL);
        waitpid(it->first, nullptr, 0);
        const size_t i = it->second.first;
        if (++tries[i] < 3) {
          todo.push_back(i);
        } else {
          lost.push_back(i);
        }
        it = running.erase(it);
      } else {
        ++it;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  for (const size_t i : lost)
    ADD_FAILURE() << "module " << pairs[i].second << " after " << pairs[i].first << " at speed x" << pairs[i].speed
                  << " was not played through";
  std::printf("endless joins: %zu of %zu pairs played through\n", pairs.size() - lost.size(), pairs.size());
}

}  // namespace
}  // namespace game::run_test
