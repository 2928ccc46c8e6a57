// The shipped stages played start to finish by the test bot, on the shipped map modules, with the
// first hero at the level that a player can have bought by the stage's chapter, no revive and no
// pet dash: each stage listed as winnable must be won, and must give three stars at some level;
// each other one is played and reported. A player who never taps must lose every stage from 2 on.
// Every try prints one line: won or lost, the time played, where the run was lost, the score.
//
// PLAYTEST_STAGES=1-10,12 picks the stages to play (default: the winnable list).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/data_manager.h"
#include "data/rows_stages.h"
#include "fight/entities/player_roles.h"
#include "fight/logic/fight_logic.h"
#include "playtest/playtest_support.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "progress/team_logic.h"
#include "run/fight_layer.h"
#include "run/plot_player.h"
#include "run/run_fixture.h"
#include "stage/stage_files.h"
#include "support/run_bot.h"

namespace game::run_test {
namespace {

// Stages the bot is known to win at their chapter's level, with three stars at some level: all
// sixty. They are played when none are picked, and a loss of one of them fails.
const std::set<int64_t> kWinnable = [] {
  std::set<int64_t> all;
  for (int64_t stage = 1; stage <= 60; ++stage) all.insert(stage);
  return all;
}();

// The first hero's level through each chapter: the level that the economy's curve
// (tools/tables/economy.py: a player who wins each stage once on its two-star line, takes the
// task, star and first-win rewards and spends four fifths of the coins on the hero) has at the
// chapter's first stage, and so through the whole chapter.
constexpr int64_t kChapterLevel[] = {1, 4, 7, 8, 11, 13, 15, 17, 19, 21, 23, 25};
// The level at which a stage that gives fewer stars at its chapter's level is played again.
constexpr int64_t kStarLevel = 30;
int64_t chapterLevel(int64_t stage) { return kChapterLevel[std::clamp<int64_t>((stage - 1) / 5, 0, 11)]; }

std::vector<int64_t> stagesToPlay() {
  const char* pick = std::getenv("PLAYTEST_STAGES");
  if (!pick) return {kWinnable.begin(), kWinnable.end()};
  return numberList(pick);
}

struct Outcome {
  bool won = false;
  double seconds = 0;     // from the start of play
  double lostAtX = 0;     // the hero's x on the ground where the run was lost
  double metresLeft = 0;  // of the stage, then
  std::string how;        // "finish", "lost", "died", "time"
  int jumps = 0, attacks = 0;
  double points = 0;  // the run's score
  int kills = 0;
  int stars = 0;  // of a win, by the stage's star lines
};

// Buys the first hero's levels up to `level` with coins a player would have earned.
void buyLevels(int64_t level) {
  Progress& p = Progress::instance();
  while (p.team().getRolesInfo().front().Lv < level) {
    p.player().addCoins(p.team().getUpLvCost(1).amount);
    if (!p.team().upLv(1)) break;
  }
}

int starsOf(int64_t stage, double points) {
  const CopyPointRow* row = getData<CopyPointRow>(stage);
  const auto score = static_cast<int64_t>(points);
  if (row && row->levels_over3 && score > *row->levels_over3) return 3;
  if (row && row->levels_over2 && score > *row->levels_over2) return 2;
  return 1;
}

class StagePlay : public RunTest, public ::testing::WithParamInterface<int64_t> {
 protected:
  // Taps through the opening story and the task card until play begins, as a player would.
  void startThroughStory() {
    ASSERT_TRUE(stepUntil([this] { return fight() && fight()->runState(); }, 5));
    for (int i = 0; i < 120 && !fight()->runState()->GameStar; ++i) {
      d().stepSeconds(0.5);
      if (!fight()->runState()->GameStar) d().tap({640, 360});
    }
    ASSERT_TRUE(fight()->runState()->GameStar);
  }

  // Plays the stage once; without a bot nobody touches anything.
  Outcome play(int64_t stage, std::optional<::test::BotOptions> bot, const ModuleTable& modules, int64_t level = 1) {
    TearDown();
    beforeRun_ = [level](MyApp&) { buyLevels(level); };
    startRun(modules, FightArgs{.selectPoint = stage, .GameType = 1});
    Outcome o;
    if (HasFatalFailure() || IsSkipped()) return o;
    startThroughStory();
    if (HasFatalFailure()) return o;
    fight()->logic()->PetSkillInfos.done = true;  // no dash after a death
    std::optional<::test::RunBot> player;
    if (bot) player.emplace(d(), *fight(), *bot);
    const PlayerRoles* hero = fight()->hero();
    int frames = 0;
    for (; frames < 180 * 60; ++frames) {
      if (standInName() == "GameResultLayer") {
        const auto* r = std::get_if<RunResult>(&standIn()->arg);
        o.won = r && r->isWin;
        o.how = o.won ? "finish" : "lost";
        if (r) o.points = r->GetPoints;
        if (o.won) o.stars = starsOf(stage, o.points);
        break;
      }
      FightLayer* f = fight();
      if (!f) break;
      PlayerRoles* h = f->hero();
      if (h != hero || (h && (h->HpVal <= 0 || h->getState() == RoleState::dead))) {
        o.how = "died";
        break;
      }
      if (h) {
        o.lostAtX = player ? player->lastGroundX() : 0;
        if (f->runState()) o.metresLeft = static_cast<double>(f->runState()->MapRunDisNum);
        if (f->logic()) o.kills = f->logic()->KillEnemys;
      }
      // A closing story after the boss waits for taps, as the opening does.
      const bool standing = !h || h->getState() == RoleState::waite || h->getState() == RoleState::win;
      if (f->runState() && f->runState()->plot.get() && standing && frames % 30 == 0) {
        d().tap({640, 360});
        continue;
      }
      if (player) {
        player->step();
      } else {
        d().step();
      }
    }
    if (o.how.empty()) o.how = "time";
    o.seconds = frames / 60.0;
    if (player) o.jumps = player->jumps(), o.attacks = player->attacks();
    return o;
  }

  // The search: the plain bot first; after a loss the takeoffs near that place are moved.
  Outcome search(int64_t stage, int64_t level, const ModuleTable& modules) {
    std::vector<std::pair<double, int>> changes;
    Outcome o;
    for (int attempt = 0; attempt < 6; ++attempt) {
      ::test::BotOptions options;
      options.slackAt = [changes](double x) -> std::optional<int> {
        for (const auto& [at, slack] : changes) {
          if (x > at - 700 && x < at + 50) return slack;
        }
        return std::nullopt;
      };
      // From a little before the first place lost on, enemies are jumped over where they can be.
      options.jumpEnemiesAt = [changes](double x) { return !changes.empty() && x > changes.front().first - 1500; };
      o = play(stage, options, modules, level);
      if (HasFatalFailure() || IsSkipped()) return o;
      std::printf(
          "stage %lld level %lld try %d: %s in %.1f s (%s at x %.0f, %.0f m left; %d jumps, %d attacks; "
          "%d kills, %.0f points, %d stars)\n",
          static_cast<long long>(stage), static_cast<long long>(level), attempt + 1, o.won ? "won" : "lost", o.seconds,
          o.how.c_str(), o.lostAtX, o.metresLeft, o.jumps, o.attacks, o.kills, o.points, o.stars);
      std::fflush(stdout);
      if (o.won) break;
      static constexpr int kSlacks[] = {1, 9, 14};
      changes.emplace_back(o.lostAtX, kSlacks[attempt % 3]);
    }
    return o;
  }
};

TEST_P(StagePlay, BotWinsTheStage) {
  const int64_t stage = GetParam();
  const ModuleTable modules = shippedModules();
  const Outcome o = search(stage, chapterLevel(stage), modules);
  if (HasFatalFailure() || IsSkipped()) return;
  // Three stars at some level: at the chapter's own, else at the top level.
  Outcome best = o;
  if (o.stars < 3) best = search(stage, kStarLevel, modules);
  if (HasFatalFailure() || IsSkipped()) return;
  RecordProperty("won", o.won ? "yes" : "no");
  RecordProperty("seconds", std::to_string(o.seconds));
  RecordProperty("stars", std::to_string(std::max(o.stars, best.stars)));
  if (kWinnable.contains(stage)) {
    EXPECT_TRUE(o.won) << "stage " << stage << " lost at x " << o.lostAtX;
    EXPECT_EQ(std::max(o.stars, best.stars), 3)
        << "stage " << stage << " scored " << o.points << " and " << best.points;
  }
}

TEST_P(StagePlay, NobodyTappingLoses) {
  const int64_t stage = GetParam();
  if (stage < 2) GTEST_SKIP() << "stage 1 may be won untouched";
  const Outcome o = play(stage, std::nullopt, shippedModules(), chapterLevel(stage));
  if (HasFatalFailure() || IsSkipped()) return;
  std::printf("stage %lld untouched: %s in %.1f s (%s at %.0f m left)\n", static_cast<long long>(stage),
              o.won ? "won" : "lost", o.seconds, o.how.c_str(), o.metresLeft);
  EXPECT_FALSE(o.won);
}

INSTANTIATE_TEST_SUITE_P(Stages, StagePlay, ::testing::ValuesIn(stagesToPlay()),
                         [](const ::testing::TestParamInfo<int64_t>& i) { return "stage" + std::to_string(i.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(StagePlay);

}  // namespace
}  // namespace game::run_test
