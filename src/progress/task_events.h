#pragma once
// The task events of the deeds that the fight screen, the hero screen and the shop report, each
// deed counted once. The result screens build their own lists from the settled run.

#include <cstdint>

namespace game {

class TaskLogic;
class TeamLogic;

enum class DiamondPurchase { Stamina, Coins, Chest };

// The hero level that a level-up straight to the top counts, whatever the hero's top level.
inline constexpr int64_t kSuperLevelCount = 30;

// The stars of a won stage, when its result view is built: 4-4, and the carried star counter.
void sendStageStars(TaskLogic& tasks, int64_t stars);
// A revive bought with diamonds in an endless run.
void sendEndlessRevive(TaskLogic& tasks);
// A shop purchase paid with diamonds; then the main-line check.
void sendDiamondPurchase(TaskLogic& tasks, DiamondPurchase what);
// After a hero's level-up: one 3-8 with value 1 for each hero above the carried level (it counts
// in entries of condition value 0 and 1 alike), the carried level one above what it was; then the
// main-line check.
void sendHeroLevelUp(TaskLogic& tasks, const TeamLogic& team);
// After a level-up straight to the top: the carried level set to 30, then 3-8 for 30 levels; then
// the main-line check.
void sendHeroSuperLevelUp(TaskLogic& tasks);

}  // namespace game
