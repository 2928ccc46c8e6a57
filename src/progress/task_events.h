#pragma once
// The task events of the game's deeds, each deed counted once, in the order the senders report
// them. The result screens, the hero screen and the shop call these after the deed.

#include <cstdint>
#include <map>

namespace game {

class TaskLogic;
class TeamLogic;

// What a won stage reports.
struct StageWin {
  int64_t stage = 1;
  int64_t settlementCoins = 0;  // the coins the result screen shows
  int64_t bigCoins = 0;
  std::map<int64_t, int64_t> killsByEnemy;  // enemy id 1 to 20 -> kills
  int64_t doubleJumps = 0;
  int64_t allKills = 0;                       // the nightmare map's kills included
  std::map<int64_t, int64_t> powerUpsByType;  // 1 magnet, 2 dash, 3 shield -> caught
};

// What an ended endless run reports.
struct EndlessRun {
  bool newBest = false;
  int64_t settlementCoins = 0;
  int64_t bigCoins = 0;
  std::map<int64_t, int64_t> killsByEnemy;
  std::map<int64_t, int64_t> itemUsesBySlot;  // fight-item slot 1 to 20 -> uses
  int64_t doubleJumps = 0;
  int64_t allKills = 0;
  std::map<int64_t, int64_t> powerUpsByType;
};

enum class DiamondPurchase { Stamina, Coins, Chest };

// A won stage: 3-7 with stage + 100100, coins, kills, every fifth stage, double jumps, all kills,
// power-ups, 3-11; then the main-line check.
void sendStageWon(TaskLogic& tasks, const StageWin& win);
// The stars of a won stage, when its result view is built: 4-4, and the carried star counter.
void sendStageStars(TaskLogic& tasks, int64_t stars);
// An ended endless run: a new best, one 3-9, coins, kills, item uses, double jumps, all kills,
// power-ups, 3-11; then the main-line check.
void sendEndlessRunEnded(TaskLogic& tasks, const EndlessRun& run);
// A revive bought with diamonds in an endless run.
void sendEndlessRevive(TaskLogic& tasks);
// A shop purchase paid with diamonds; then the main-line check.
void sendDiamondPurchase(TaskLogic& tasks, DiamondPurchase what);
// After a hero's level-up: one 3-8 with value 1 for each hero above the carried level (it counts
// in entries of condition value 0 and 1 alike); then the main-line check.
void sendHeroLevelUp(TaskLogic& tasks, const TeamLogic& team);
// After a level-up straight to the top: 3-8 for 30 levels, the carried level set to 30.
void sendHeroSuperLevelUp(TaskLogic& tasks);

}  // namespace game
