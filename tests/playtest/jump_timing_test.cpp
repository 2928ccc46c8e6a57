// How exactly each jump of a stage must be timed. The test bot plays the stage once and its
// takeoffs from the ground are noted; the run is then played again, and at each takeoff the
// process forks copies of itself that press the jump some frames earlier or later than the bot
// did, and report whether the hero landed and ran on without falling or being hurt (where the
// bot's own press was hurt, a hurt press counts). A press still in the air, while the last flight
// comes down, is the game's air jump and counts as long as one is left. After the press the bot
// plays on (an air jump too); a press that does not come through so is tried once more with the
// bot's own later presses of the flight shifted as far, as a player keeps to his line. Before a
// boss a jump is judged until the hero has stood a moment: later shots are the later jumps'. The
// press times that come through around the bot's own form the jump's window: none may be shorter
// than 0.1 s, and in the first two chapters none shorter than 0.2 s. The hero is the first one at
// the top level, so that fights end at once and every jump of the stage is reached.
//
// JUMP_TIMING_STAGES=1-10,12 picks the stages (default: all 60); JUMP_TIMING_JOBS the copies
// run at once (default 6). Each stage prints its narrowest window and one line per jump.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fight/entities/boss_roles.h"
#include "fight/entities/player_roles.h"
#include "fight/logic/fight_logic.h"
#include "playtest/playtest_support.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "progress/team_logic.h"
#include "run/fight_layer.h"
#include "run/run_fixture.h"
#include "stage/stage_files.h"
#include "support/run_bot.h"
#include "ui/sound_manager.h"

namespace game::run_test {
namespace {

constexpr int kReach = 24;     // frames searched before and after the bot's press
constexpr int kHorizon = 240;  // frames after the press within which the hero must have landed
constexpr int kSettle = 6;     // frames that the hero stands after a jump before a boss
constexpr int kStoryFrames = 180 * 60;
constexpr int64_t kHeroLevel = 30;

std::vector<int64_t> stagesToMeasure() {
  const char* pick = std::getenv("JUMP_TIMING_STAGES");
  return numberList(pick ? pick : "1-60");
}

// A takeoff of the bot: the frame of its press and where the hero stood.
struct Takeoff {
  int frame = 0;
  double mapX = 0;
};

// A jump's window: the earliest and latest press, in frames from the bot's, that came through.
struct Window {
  int early = 0, late = 0;
  bool capped = false;  // a bound reached the search's reach
  int frames() const { return late - early + 1; }
  bool measured() const { return late >= early; }
};

class JumpTiming : public PlaytestRun, public ::testing::WithParamInterface<int64_t> {
 protected:
  enum class Probe { Through, Hurt, Lost };

  void startStage(int64_t stage, const ModuleTable& modules) {
    TearDown();
    frame_ = 0;
    beforeRun_ = [](MyApp&) {
      Progress& p = Progress::instance();
      while (p.team().getRolesInfo().front().Lv < kHeroLevel) {
        p.player().addCoins(p.team().getUpLvCost(1).amount);
        if (!p.team().upLv(1)) break;
      }
    };
    startPlay(modules, FightArgs{.selectPoint = stage, .GameType = 1});
    if (HasFatalFailure() || IsSkipped()) return;
    hero_ = fight()->hero();
  }

  // "won", "lost" or "" while the run goes on.
  std::string outcome() {
    if (standInName() == "GameResultLayer") {
      const auto* r = std::get_if<RunResult>(&standIn()->arg);
      return r && r->isWin ? "won" : "lost";
    }
    FightLayer* f = fight();
    if (!f) return "lost";
    PlayerRoles* h = f->hero();
    if (h != hero_ || (h && (h->HpVal <= 0 || h->getState() == RoleState::dead))) return "lost";
    return "";
  }
  // A closing story waits for taps; true when this frame went to one.
  bool tapThroughStory() {
    FightLayer* f = fight();
    PlayerRoles* h = f ? f->hero() : nullptr;
    const bool standing = !h || h->getState() == RoleState::waite || h->getState() == RoleState::win;
    if (f && f->runState() && f->runState()->plot.get() && standing && frame_ % 30 == 0) {
      d().tap({640, 360});
      frame_ += 2;
      return true;
    }
    return false;
  }
  bool bossInPlay() {
    FightLayer* f = fight();
    const EnemyBossRoles* boss = f ? f->BossRoles.get() : nullptr;
    return boss && boss->parent() && boss->isVisible();
  }
  double hp() {
    PlayerRoles* h = fight() ? fight()->hero() : nullptr;
    return h ? h->HpVal : 0;
  }
  bool onGround() {
    FightLayer* f = fight();
    PlayerRoles* h = f ? f->hero() : nullptr;
    return h && f->JumpDelay == 0 && h->getState() != RoleState::hit;
  }
  // Whether a press now, with the hero in the air, would be taken as an air jump on the way
  // down. Going up, or once hurt, it is no press for the coming takeoff.
  bool airJumpTaken() {
    FightLayer* f = fight();
    PlayerRoles* h = f ? f->hero() : nullptr;
    if (!h || h->IsControl || !h->physicsBody()) return false;
    const std::string& s = h->getState();
    if (s == RoleState::hit || s == RoleState::chattack || s == RoleState::fly) return false;
    return f->JumpDelay < h->JumpNumMax && h->physicsBody()->velocity().y <= 0;
  }
  // One step of the bot; notes a takeoff from the ground, and in the first run every press.
  void botStep(::test::RunBot& bot, std::vector<Takeoff>* takeoffs, std::map<int, eng::Key>* presses = nullptr) {
    const bool ground = onGround();
    const int jumps = bot.jumps(), pressed = bot.presses();
    const double x = bot.heroMapX();
    bot.step();
    if (takeoffs && ground && bot.jumps() > jumps) takeoffs->push_back({frame_, x});
    if (presses && bot.presses() > pressed) (*presses)[frame_] = bot.jumps() > jumps ? eng::Key::K : eng::Key::J;
    frame_ += bot.presses() > pressed ? 2 : 1;
  }

  // Plays the stage with the bot, noting its takeoffs.
  std::string playOnce(int64_t stage, const ModuleTable& modules, const ::test::BotOptions& options,
                       std::vector<Takeoff>& takeoffs, double& lostAtX) {
    startStage(stage, modules);
    if (HasFatalFailure() || IsSkipped()) return "";
    presses_.clear();
    ::test::RunBot bot(d(), *fight(), options);
    while (frame_ < kStoryFrames) {
      if (std::string o = outcome(); !o.empty()) return o;
      lostAtX = bot.lastGroundX();
      if (!tapThroughStory()) botStep(bot, &takeoffs, &presses_);
    }
    return "time";
  }

  // How a probe goes on after its press: the bot plays on, or, as a player who keeps to the line
  // he meant, the bot's own later presses of this flight come as many frames early or late.
  enum class FollowUp { Bot, Shifted };

  // In a copy of the process: presses the jump `shift` frames from the bot's press at `at` and
  // plays on. The press came through when the hero lands and runs on for a moment without having
  // been hurt or fallen since the press.
  [[noreturn]] void probe(::test::RunBot& bot, int at, int shift, FollowUp followUp) {
    const bool tell = std::getenv("JUMP_TIMING_LOG");
    auto leave = [&](int code, const char* why) {
      if (tell)
        std::fprintf(stderr, "probe %+d%s at %d: %s at frame %d\n", shift, followUp == FollowUp::Shifted ? "s" : "", at,
                     why, frame_);
      _exit(code);
    };
    const int target = at + shift;
    std::optional<int> pressedAt;
    double takeoffY = 0, hpThen = 0;
    int grounded = 0;
    bool hurt = false, airborne = false;
    int standing = 0;                        // frames on the ground since this jump came down
    auto replay = presses_.upper_bound(at);  // the bot's next press after its takeoff
    while (!pressedAt || frame_ < *pressedAt + kHorizon) {
      if (std::string o = outcome(); !o.empty()) leave(o == "won" ? 0 : 1, o.c_str());
      if (tapThroughStory()) continue;
      if (!pressedAt && frame_ >= target) {
        // Pressed while the last flight comes down, the jump is the game's air jump, which lifts
        // the hero off near the ground as a jump from it would: a player who presses a little
        // early gets that, so it is a press for this takeoff, unless no jump is left then.
        if (!onGround() && !airJumpTaken()) leave(1, "in the air, no jump taken");
        takeoffY = fight()->hero()->position().y;
        hpThen = hp();
        d().keyDown(eng::Key::K);
        d().keyUp(eng::Key::K);
        pressedAt = frame_;
        frame_ += 2;
        continue;
      }
      if (!pressedAt && frame_ >= at) {  // the press waits: the bot must not jump meanwhile
        d().step();
        ++frame_;
        continue;
      }
      if (pressedAt && followUp == FollowUp::Shifted && standing == 0) {
        if (replay != presses_.end() && frame_ >= replay->first + shift) {
          d().keyDown(replay->second);
          d().keyUp(replay->second);
          ++replay;
          frame_ += 2;
        } else {
          d().step();
          ++frame_;
        }
      } else {
        botStep(bot, nullptr);
      }
      if (!pressedAt) continue;
      hurt = hurt || hp() < hpThen - 0.01;
      if (fight()->hero()->position().y < takeoffY - 300) leave(1, "fallen");
      const bool running = onGround() && fight()->hero()->getState() == RoleState::run;
      grounded = running ? grounded + 1 : 0;
      if (grounded >= 12) leave(hurt ? 3 : 0, hurt ? "landed hurt" : "landed");
      // Before a boss the bot dodges shot after shot and seldom runs for long: once this jump has
      // come down and the hero has stood a moment, what hurts him is a later shot, which the
      // bot's later dodging meets, and the next takeoff is the next jump's, measured on its own.
      airborne = airborne || !onGround();
      if (airborne && onGround() && std::abs(fight()->hero()->physicsBody()->velocity().y) < 1) ++standing;
      const bool offAgain = standing > 0 && !onGround();
      if (bossInPlay() && (offAgain || standing >= kSettle))
        leave(hurt ? 3 : 0, hurt ? "landed hurt" : "landed before the boss");
    }
    leave(hurt ? 3 : 0, hurt ? "hurt" : "through");
    _exit(0);
  }

  // Runs the probes of `shifts` in copies of the process, a few at a time.
  std::map<int, Probe> probeAll(::test::RunBot& bot, int at, const std::vector<int>& shifts, FollowUp followUp) {
    static const int jobs =
        std::max(1, std::getenv("JUMP_TIMING_JOBS") ? std::atoi(std::getenv("JUMP_TIMING_JOBS")) : 6);
    std::map<int, Probe> out;
    std::map<pid_t, std::pair<int, std::chrono::steady_clock::time_point>> running;
    std::map<int, int> hung;
    std::vector<int> retry;
    size_t next = 0;
    std::fflush(stdout);
    std::fflush(stderr);
    while (next < shifts.size() || !retry.empty() || !running.empty()) {
      while ((next < shifts.size() || !retry.empty()) && static_cast<int>(running.size()) < jobs) {
        int shift = 0;
        if (!retry.empty()) {
          shift = retry.back();
          retry.pop_back();
        } else {
          shift = shifts[next++];
        }
        const pid_t pid = fork();
        if (pid == 0) probe(bot, at, shift, followUp);
        if (pid < 0) {
          ADD_FAILURE() << "fork failed";
          return out;
        }
        running[pid] = {shift, std::chrono::steady_clock::now()};
      }
      int status = 0;
      const pid_t done = waitpid(-1, &status, WNOHANG);
      if (done > 0 && running.contains(done)) {
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
        out[running[done].first] = code == 0 ? Probe::Through : code == 3 ? Probe::Hurt : Probe::Lost;
        running.erase(done);
        continue;
      }
      // A copy that hangs (a lock held by a thread that the copy lacks) is ended and run again.
      for (auto it = running.begin(); it != running.end();) {
        if (std::chrono::steady_clock::now() - it->second.second > std::chrono::seconds(8)) {
          kill(it->first, SIGKILL);
          waitpid(it->first, nullptr, 0);
          const int shift = it->second.first;
          it = running.erase(it);
          if (++hung[shift] < 3) {
            retry.push_back(shift);
          } else {
            std::printf("  probe %+d at frame %d hung three times; counted as lost\n", shift, at);
            out[shift] = Probe::Lost;
          }
        } else {
          ++it;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return out;
  }

  // Probes with the bot playing on, and those that do not come through again with the bot's own
  // later presses shifted: a press comes through when either way does.
  std::map<int, Probe> probeBoth(::test::RunBot& bot, int at, const std::vector<int>& shifts) {
    std::map<int, Probe> out = probeAll(bot, at, shifts, FollowUp::Bot);
    std::vector<int> again;
    for (const auto& [s, p] : out)
      if (p != Probe::Through) again.push_back(s);
    for (const auto& [s, p] : probeAll(bot, at, again, FollowUp::Shifted))
      if (p == Probe::Through || (p == Probe::Hurt && out[s] == Probe::Lost)) out[s] = p;
    return out;
  }

  // The window around the bot's press: coarse probes first, then every frame between the last
  // one that came through and the first that did not, on each side.
  Window measure(::test::RunBot& bot, int at) {
    static const std::vector<int> coarse = {2, 4, 6, 9, 12, 16, 20, kReach};
    std::vector<int> shifts = {0};
    for (int c : coarse) shifts.push_back(-c), shifts.push_back(c);
    std::map<int, Probe> seen = probeBoth(bot, at, shifts);
    // The bot's own press, which came through in the first run, must come through in a copy too.
    // When the hero was hurt on it all the same, a press that hurts him comes through as well.
    if (seen.at(0) == Probe::Lost) return Window{.early = 0, .late = -1};
    const bool hurtAnyway = seen.at(0) == Probe::Hurt;
    auto count = [hurtAnyway](std::map<int, Probe>& probes) {
      if (hurtAnyway)
        for (auto& [s, p] : probes)
          if (p == Probe::Hurt) p = Probe::Through;
    };
    count(seen);
    auto edge = [&](int sign) {
      int through = 0;
      for (int c : coarse) {
        if (seen.at(sign * c) != Probe::Through) return std::pair{through, c};
        through = c;
      }
      return std::pair{through, kReach + 1};
    };
    const auto [early, earlyLost] = edge(-1);
    const auto [late, lateLost] = edge(1);
    shifts.clear();
    for (int s = early + 1; s < earlyLost && s <= kReach; ++s) shifts.push_back(-s);
    for (int s = late + 1; s < lateLost && s <= kReach; ++s) shifts.push_back(s);
    std::map<int, Probe> refined = probeBoth(bot, at, shifts);
    count(refined);
    seen.merge(refined);
    // Offsets not probed lie between two that came through.
    auto lost = [&](int s) { return seen.contains(s) && seen.at(s) != Probe::Through; };
    Window w;
    while (w.early > -kReach && !lost(w.early - 1)) --w.early;
    while (w.late < kReach && !lost(w.late + 1)) ++w.late;
    w.capped = w.early == -kReach || w.late == kReach;
    return w;
  }

  int frame_ = 0;
  PlayerRoles* hero_ = nullptr;
  std::map<int, eng::Key> presses_;  // the first run's presses by frame
};

TEST_P(JumpTiming, EveryJumpHasAWideEnoughWindow) {
  const int64_t stage = GetParam();
  const ModuleTable modules = shippedModules();
  // The bot's own search, as in the stage play test: after a loss, the takeoffs near that place move.
  std::vector<std::pair<double, int>> changes;
  ::test::BotOptions options;
  std::vector<Takeoff> takeoffs;
  std::string result;
  for (int attempt = 0; attempt < 6; ++attempt) {
    options = {};
    options.slackAt = [changes](double x) -> std::optional<int> {
      for (const auto& [at, slack] : changes)
        if (x > at - 700 && x < at + 50) return slack;
      return std::nullopt;
    };
    options.jumpEnemiesAt = [changes](double x) { return !changes.empty() && x > changes.front().first - 1500; };
    takeoffs.clear();
    double lostAtX = 0;
    result = playOnce(stage, modules, options, takeoffs, lostAtX);
    if (HasFatalFailure() || IsSkipped()) return;
    if (result == "won") break;
    static constexpr int kSlacks[] = {1, 9, 14};
    changes.emplace_back(lostAtX, kSlacks[attempt % 3]);
  }

  // The same run again (the game repeats itself exactly), probing each takeoff.
  startStage(stage, modules);
  if (HasFatalFailure() || IsSkipped()) return;
  ::test::RunBot bot(d(), *fight(), options);
  std::vector<std::pair<Takeoff, Window>> windows;
  size_t next = 0;
  std::vector<Takeoff> again;
  while (frame_ < kStoryFrames && outcome().empty()) {
    if (next < takeoffs.size() && frame_ >= takeoffs[next].frame - kReach) {
      const Takeoff t = takeoffs[next++];
      windows.emplace_back(t, measure(bot, t.frame));
    }
    if (!tapThroughStory()) botStep(bot, &again);
  }
  ASSERT_EQ(again.size(), takeoffs.size()) << "the second run did not repeat the first";
  for (size_t i = 0; i < again.size(); ++i)
    ASSERT_EQ(again[i].frame, takeoffs[i].frame) << "the second run did not repeat the first";

  const int chapter = static_cast<int>((stage - 1) / 5 + 1);
  const int need = chapter <= 2 ? 12 : 6;  // frames: 0.2 s and 0.1 s
  std::optional<std::pair<Takeoff, Window>> narrowest;
  for (const auto& [t, w] : windows) {
    if (!w.measured()) {
      ADD_FAILURE() << "stage " << stage << ": the bot's own jump at x " << t.mapX << " did not come through in a copy";
      continue;
    }
    std::printf("  stage %lld jump at x %6.0f: press %+d..%+d frames (%.2f s)%s\n", static_cast<long long>(stage),
                t.mapX, w.early, w.late, w.frames() / 60.0, w.capped ? ", reach of the search" : "");
    if (!narrowest || w.frames() < narrowest->second.frames()) narrowest.emplace(t, w);
    EXPECT_GE(w.frames(), need) << "stage " << stage << ": the jump at x " << t.mapX << " has a window of "
                                << w.frames() << " frames";
  }
  if (narrowest)
    std::printf("stage %lld (%s, %zu jumps): narrowest window %.2f s at x %.0f\n", static_cast<long long>(stage),
                result.c_str(), windows.size(), narrowest->second.frames() / 60.0, narrowest->first.mapX);
  else
    std::printf("stage %lld (%s): no jump\n", static_cast<long long>(stage), result.c_str());
  std::fflush(stdout);
}

INSTANTIATE_TEST_SUITE_P(Stages, JumpTiming, ::testing::ValuesIn(stagesToMeasure()),
                         [](const ::testing::TestParamInfo<int64_t>& i) { return "stage" + std::to_string(i.param); });

}  // namespace
}  // namespace game::run_test
