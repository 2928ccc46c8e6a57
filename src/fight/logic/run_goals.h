#pragma once
// The goals of a stage as its row states them ("type-argument-target-x|..."), with their texts,
// and the test of one goal against the run's counters.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct CopyPointRow;

// Goal kinds; any other number is kept and never holds.
enum class GoalType { ReachFinish = 1, Collect = 2, Kill = 5, Score = 6, Rescue = 8 };

// One goal: its kind, argument (for a kill goal the enemy id), target count, a fourth number that
// nothing reads, and its text.
struct GoalEntry {
  int type = 1;
  double arg = 0;
  double target = 0;
  double fourth = 0;
  std::optional<std::string> text;
  bool operator==(const GoalEntry&) const = default;
};

// What the goals are tested against.
struct GoalCounters {
  bool IsRunEndPoint = false;
  int GetObjs = 0;
  int SaveObjs = 0;
  long long AllPoints = 0;
  // Counted kills of the goal's kind, none when no kill of that kind was counted.
  std::function<std::optional<int>(int enemyId)> kills;
};

// The goals of a stage row: one "reach the finish line" goal without text when there is no row
// or it has no `victory` text.
std::vector<GoalEntry> parseGoals(const CopyPointRow* row);

bool goalHolds(const GoalEntry& goal, const GoalCounters& counters);

}  // namespace game
