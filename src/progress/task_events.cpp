#include "progress/task_events.h"

#include "progress/task_logic.h"
#include "progress/team_logic.h"

namespace game {
namespace {

constexpr int64_t kStageEventBase = 100100;
constexpr int64_t kMaxEventId = 20;

void eachCounted(TaskLogic& tasks, int64_t kind, int64_t sub, const std::map<int64_t, int64_t>& counts) {
  for (const auto& [id, amount] : counts) {
    if (id >= 1 && id <= kMaxEventId && amount > 0) tasks.addTaskRecord(kind, sub, id, amount);
  }
}

}  // namespace

void sendStageWon(TaskLogic& tasks, const StageWin& win) {
  tasks.addTaskRecord(3, 7, win.stage + kStageEventBase, 1);
  tasks.addTaskRecord(4, 2, 1, win.settlementCoins);
  tasks.addTaskRecord(4, 2, 4, win.bigCoins);
  for (const auto& [enemy, kills] : win.killsByEnemy) {
    if (enemy >= 1 && enemy <= kMaxEventId && kills > 0) tasks.addTaskRecord(1, enemy, 0, kills);
  }
  if (win.stage % 5 == 0) tasks.addTaskRecord(3, 2, 0, 1);
  tasks.addTaskRecord(3, 16, 0, win.doubleJumps);
  tasks.addTaskRecord(1, 0, 0, win.allKills);
  eachCounted(tasks, 4, 1, win.powerUpsByType);
  tasks.addTaskRecord(3, 11, 0, 1);
  tasks.callCompleteTask();
}

void sendStageStars(TaskLogic& tasks, int64_t stars) {
  tasks.setMainTaskStar(tasks.getMainTaskStar() + stars);
  tasks.addTaskRecord(4, 4, 0, stars);
}

void sendEndlessRunEnded(TaskLogic& tasks, const EndlessRun& run) {
  if (run.newBest) tasks.addTaskRecord(3, 15, 0, 1);
  tasks.addTaskRecord(3, 9, 0, 1);
  tasks.addTaskRecord(4, 2, 1, run.settlementCoins);
  tasks.addTaskRecord(4, 2, 4, run.bigCoins);
  for (const auto& [enemy, kills] : run.killsByEnemy) {
    if (enemy >= 1 && enemy <= kMaxEventId && kills > 0) tasks.addTaskRecord(1, enemy, 0, kills);
  }
  eachCounted(tasks, 3, 13, run.itemUsesBySlot);
  tasks.addTaskRecord(3, 16, 0, run.doubleJumps);
  tasks.addTaskRecord(1, 0, 0, run.allKills);
  eachCounted(tasks, 4, 1, run.powerUpsByType);
  tasks.addTaskRecord(3, 11, 0, 1);
  tasks.callCompleteTask();
}

void sendEndlessRevive(TaskLogic& tasks) { tasks.addTaskRecord(3, 3, 0, 1); }

void sendDiamondPurchase(TaskLogic& tasks, DiamondPurchase what) {
  const int64_t sub = what == DiamondPurchase::Stamina ? 2 : what == DiamondPurchase::Coins ? 3 : 4;
  tasks.addTaskRecord(2, sub, 0, 1);
  tasks.callCompleteTask();
}

void sendHeroLevelUp(TaskLogic& tasks, const TeamLogic& team) {
  const int64_t carried = tasks.getMainTaskRoleLV();
  for (const HeroRecord& hero : team.getRolesInfo()) {
    if (hero.Lv <= carried) continue;
    tasks.setMainTaskRoleLV(carried + 1);
    tasks.addTaskRecord(3, 8, 1, 1);
  }
  tasks.callCompleteTask();
}

void sendHeroSuperLevelUp(TaskLogic& tasks) {
  tasks.addTaskRecord(3, 8, 1, 30);
  tasks.setMainTaskRoleLV(30);
  tasks.flushData();
  tasks.callCompleteTask();
}

}  // namespace game
