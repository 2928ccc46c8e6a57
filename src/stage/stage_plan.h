#pragma once
// What a run takes from its stage entry: the modules to lay in order, the stage's boss and its
// arena, and for the endless run its pool and its bosses. The draws use the game's one generator.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/platform/random.h"
#include "stage/stage_list.h"

namespace game {

// A boss as the stage list names it: its id as written and its hit points.
struct BossDef {
  int64_t id = 1;
  double hp = 0;
  // The boss kind: ids above 100000 stand for the id less 100000, so "100001-80" and "1-260" are
  // both boss 1.
  int64_t bossIndex() const { return id > 100000 ? id - 100000 : id; }
  bool operator==(const BossDef&) const = default;
};

// "id-hp", text from a first "|" on ignored; nothing when the text holds no two whole numbers.
std::optional<BossDef> parseBoss(std::string_view text);

struct BossArena {
  int64_t arena = 100;  // laid when the stage's modules are used up
  int64_t loop = 100;   // laid again and again while the boss lives
  bool operator==(const BossArena&) const = default;
};

// "arena-loop-...": a missing text means "100", a missing loop the arena; further ids are not read.
BossArena parseBossMap(std::optional<std::string_view> text);

struct StageBoss {
  BossDef boss;
  int bossAtkLv = 0;
  BossArena map;
};

struct StagePlan {
  std::vector<int64_t> LoadMapData;  // the modules in laying order
  std::optional<StageBoss> boss;     // a stage run's boss
  std::optional<EndlessBosses> EndLessBossInfos;
  std::vector<ModuleGroup> EndLessMapInfos;  // the endless pool
  bool guid = false;                         // a teaching run: the teaching toast for a stage not yet won
};

// The plan of the run of `selectPoint` (stage 1 when absent or unknown) for the given GameType
// (0 tutorial, 1 stage, 2 endless): a stage run reads the boss, an endless run the boss list,
// a tutorial run neither.
StagePlan readStagePlan(const guanka& list, std::optional<int64_t> selectPoint, int64_t gameType, eng::Random& random);

// The group a roll of 1 to 100 takes: the first whose cumulative weight (its own plus those before
// it) is at least the roll; nothing above every cumulative weight.
const ModuleGroup* groupForRoll(const std::vector<ModuleGroup>& groups, int64_t roll);

// One draw: a roll of 1 to 100 takes the first group whose cumulative weight reaches it, then one
// of its ids with equal chances; nothing when no group is reached or the group has no ids.
std::optional<int64_t> drawModule(const std::vector<ModuleGroup>& groups, eng::Random& random);

// The endless run's next module once its list is used up: module 1 when the draw gives nothing.
int64_t drawEndlessModule(const std::vector<ModuleGroup>& pool, eng::Random& random);

// The n-th boss of the endless run (from 1), or its `endLess` boss once the items are exhausted.
const BossRecord& endlessBoss(const EndlessBosses& bosses, int n);

}  // namespace game
