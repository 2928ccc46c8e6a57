#pragma once
// The record a finished run hands to its result screen: the outcome and every count the screen
// settles, as values of its own, since the run's rules model is gone once the fight screen is left.
// Absent numbers are 0 and absent lists empty, so a default record is a run that scored nothing.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace game {

// One goal of a stage as the run held it: its type, argument (an enemy id for a kill goal), the
// target count, a fourth number the result screens do not read, and its text.
struct RunGoal {
  int64_t type = 0;  // 1 reach the finish, 2 collect, 3 never met, 5 kill, 6 score, 8 rescue
  int64_t argument = 0;
  int64_t target = 0;
  int64_t extra = 0;
  std::string text;
};

struct RunResult {
  bool isWin = false;
  int64_t selectPoint = 0;
  double RunDistance = 0;   // the stage's length in px
  double GetPoints = 0;     // the run's score, raised by the score talent; may carry a fraction
  double AddGetPoints = 0;  // the score talent's factor
  int64_t GetCoins = 0;     // coins caught
  int64_t GetBigCoins = 0;
  int64_t GetPreBoxs = 0;  // treasure bags carried out
  int64_t KillEnemys = 0;
  std::map<int64_t, int64_t> KillEnemyIdInfos;  // kills by enemy id
  int64_t EMengKillEnemyNums = 0;               // kills in the nightmare side map
  int64_t SJumpNums = 0;                        // air jumps
  bool IsRunEndPoint = false;                   // the finish was reached
  int64_t GetObjs = 0;
  int64_t SaveObjs = 0;
  std::vector<RunGoal> GameWinInfo;
  std::vector<std::string> TaskInfo;           // the task card's goal lines
  std::map<int64_t, int64_t> CatchToolsInfos;  // power-ups caught, by type
  std::map<int64_t, int64_t> UseToolsInfos;    // fight items used, by slot 1 to 5
  int64_t MaxMulCatch = 0;
  int64_t MaxMulKill = 0;
};

}  // namespace game
