/*
 * Translates deeds into the kind, sub-kind, value and amount that TaskLogic::addTaskRecord counts
 * by. Carried counters are set before the event, and where the main line is checked, that comes
 * last so that it sees the new counts.
 */
#include "progress/task_events.h"

#include "data/counts.h"
#include "progress/task_logic.h"
#include "progress/team_logic.h"

namespace game {

void sendStageStars(TaskLogic& tasks, int64_t stars) {
  tasks.setMainTaskStar(gainCount(tasks.getMainTaskStar(), stars));
  tasks.addTaskRecord(4, 4, 0, stars);
}

void sendEndlessRevive(TaskLogic& tasks) { tasks.addTaskRecord(3, 3, 0, 1); }

void sendDiamondPurchase(TaskLogic& tasks, DiamondPurchase what) {
  const int64_t sub = what == DiamondPurchase::Stamina ? 2 : what == DiamondPurchase::Coins ? 3 : 4;
  tasks.addTaskRecord(2, sub, 0, 1);
  tasks.callCompleteTask();
}

void sendHeroLevelUp(TaskLogic& tasks, const TeamLogic& team) {
  // Read once, so the loop compares each hero with the old level: with 5 carried and heroes at 6,
  // 8 and 3, two events are sent and 6 is stored.
  const int64_t carried = tasks.getMainTaskRoleLV();
  for (const HeroRecord& hero : team.getRolesInfo()) {
    if (hero.Lv <= carried) continue;
    tasks.setMainTaskRoleLV(carried + 1);
    tasks.addTaskRecord(3, 8, 1, 1);
  }
  tasks.callCompleteTask();
}

void sendHeroSuperLevelUp(TaskLogic& tasks) {
  // Set before the event, so that the task model's save carries it.
  tasks.setMainTaskRoleLV(kSuperLevelCount);
  tasks.addTaskRecord(3, 8, 1, kSuperLevelCount);
  tasks.callCompleteTask();
}

}  // namespace game
