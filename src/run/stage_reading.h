#pragma once
// The stage entry of a run, read into plain values for the map streaming: the modules to lay, the
// stage's boss with its arena and loop, the endless pool and the endless bosses. It keeps the
// stage list's own records out of the fight screen, whose boss record has the same name.

#include <cstdint>
#include <optional>
#include <vector>

namespace eng {
class Random;
}

namespace game {

// A boss to bring on: its kind, hit points and attack level.
struct PlannedBoss {
  int64_t BossInd = 1;
  double BossBloodNum = 100;
  std::optional<double> bossAtkLv;
};

struct PoolGroup {
  int weight = 0;
  std::vector<int64_t> ids;
};

struct RunPlan {
  std::vector<int64_t> LoadMapData;
  std::optional<PlannedBoss> boss;  // a stage run's boss
  int64_t bossMap = 100;
  int64_t bossMapLoop = 100;
  bool hasEndlessBosses = false;
  std::vector<PoolGroup> EndLessMapInfos;
  bool guid = false;
};

// Reads the stage list's entry of `selectPoint` for the kind of run (0 tutorial, 1 stage, 2 endless).
RunPlan readRunPlan(std::optional<int64_t> selectPoint, int64_t gameType, eng::Random& random);
// The boss numbers a run may bring on: a stage run's boss, or every boss of the endless list and
// the one it repeats (boss 1 when the list names none); none for other runs. Draws nothing.
std::vector<int64_t> bossesOfRun(std::optional<int64_t> selectPoint, int64_t gameType);
// The endless run's n-th boss (from 1); boss 1 with 100 hit points when the list names none.
PlannedBoss endlessBossOf(std::optional<int64_t> selectPoint, int n);
// The endless run's next module, module 1 when the pool gives none.
int64_t drawPoolModule(const std::vector<PoolGroup>& pool, eng::Random& random);

}  // namespace game
