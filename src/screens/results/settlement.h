#pragma once
// The arithmetic of the two result screens, apart from any screen or model: a finished run and the
// table rows it needs in, the score, coins, stars, grade and task events out. The screens apply
// what these give to the progress models.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/rows_economy.h"
#include "data/rows_stages.h"
#include "shell/run_result.h"

namespace game {

// A task event as the task model takes it.
struct TaskEvent {
  int64_t kind = 0;
  int64_t sub = 0;
  int64_t value = 0;
  int64_t amount = 0;
  bool operator==(const TaskEvent&) const = default;
};

// ---- the stage result ----

inline constexpr int64_t kLastStage = 60;
inline constexpr int64_t kMaxBags = 10;

struct StageSettlement {
  int64_t stage = 1;     // n; 1 when the record names none
  double AllPoints = 0;  // the stage score; without a settlement row the run's own, fraction and all
  int64_t AddPoint = 0;  // the hero bonus on the shown and best score only
  int64_t GetCoins = 0;  // the settled coins
  int64_t bags = 0;      // treasure bags to roll, at most 10
  // Star thresholds; an absent one is never passed.
  std::optional<int64_t> over2;
  std::optional<int64_t> over3;
};

// `heroBonus`: the selected hero is hero 1 at level 10 or more.
StageSettlement settleStage(const RunResult& run, const SettlementRow* settlement, const CopyPointRow* stage,
                            bool heroBonus);
// 3 above the third threshold, 2 above the second, else 1: a score equal to a threshold does not
// pass it.
int64_t stageStars(const StageSettlement& s);
// The events of a won stage, in the order they are sent.
std::vector<TaskEvent> stageWinEvents(const RunResult& run, const StageSettlement& s);

// One entry of a treasure table: the item it gives and the roll bound it reaches.
struct TreasureEntry {
  std::string type;  // compared as text: "1" goods, "3" a fight item
  int64_t id = 1;
  int64_t bound = 0;
};
// "type-id-percent|...": the bounds add up along the list, capped at 100. An empty text is one
// entry with bound 0.
std::vector<TreasureEntry> parseTreasureTable(std::string_view text);
// The item of a roll 1 to 100: the first entry whose bound reaches it, else goods 4001.
TreasureEntry treasureForRoll(const std::vector<TreasureEntry>& table, int64_t roll);

// The goal state the loss view shows for one goal.
struct GoalState {
  bool met = false;
  std::optional<std::string> progress;  // "reached/target", for the countable goals
};
GoalState goalState(const RunResult& run, const RunGoal& goal);

// ---- the endless result ----

// Box row ids of the grades, which the card-flip chest is opened with.
enum class Grade : int64_t { C = 1, B = 2, A = 3, S = 4, SS = 5, SSS = 6 };

struct EndlessSettlement {
  double AllPoints = 0;  // without a settlement row the run's own score, fraction and all
  int64_t GetCoins = 0;
};
EndlessSettlement settleEndless(const RunResult& run, const SettlementRow* settlement);
// The highest grade whose lower bound the score reaches (a bound equal to the score counts); a
// grade whose score row is missing cannot be reached; C below every bound.
Grade endlessGrade(double points, const std::vector<const ScoreRow*>& rowsBToSSS);
std::string gradeLetter(Grade g);
std::string gradePicture(Grade g);
// The events of an endless run, in the order they are sent; `newBest` puts the best-score event
// first, where the screen records it.
std::vector<TaskEvent> endlessEvents(const RunResult& run, const EndlessSettlement& s, bool newBest);

// The count-up step of a number label: trunc(target / divisor) + 1.
double countStep(int64_t target, int64_t divisor);

}  // namespace game
