/*
 * Turns a stage row's victory text into goals and tests single goals against the run's counters.
 * parseGoals tolerates short or malformed items by filling in defaults, and goalHolds answers
 * false for kinds it does not know.
 */
#include "fight/logic/run_goals.h"

#include <charconv>

#include "data/reward_item.h"
#include "data/rows_stages.h"

namespace game {

namespace {

// The number of a goal field; a field that is no number keeps the default.
double number(std::string_view text, double fallback) {
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be a number: "12" is read, while "12x" or an empty field gives the
  // fallback.
  return ec == std::errc{} && end == text.data() + text.size() ? v : fallback;
}

}  // namespace

std::vector<GoalEntry> parseGoals(const CopyPointRow* row) {
  if (!row || !row->victory) return {GoalEntry{}};
  std::vector<std::string_view> texts;
  // These are views into the row's text, so each goal copies its own part below.
  if (row->describe) texts = splitKeepingEmpty(*row->describe, '|');
  std::vector<GoalEntry> goals;
  const auto items = splitKeepingEmpty(*row->victory, '|');
  for (size_t i = 0; i < items.size(); ++i) {
    const auto parts = splitKeepingEmpty(items[i], '-');
    auto field = [&](size_t k, double fallback) { return k < parts.size() ? number(parts[k], fallback) : fallback; };
    // "5-103-20" becomes a kill goal for enemy 103 with target 20 and fourth 0. As '-' separates
    // the fields, no field can be negative.
    GoalEntry g{
        .type = static_cast<int>(field(0, 1)),
        .arg = field(1, 0),
        .target = field(2, 0),
        .fourth = field(3, 0),
    };
    // Texts pair with goals by position; goals beyond the last text have none.
    if (i < texts.size()) g.text = std::string(texts[i]);
    goals.push_back(std::move(g));
  }
  return goals;
}

bool goalHolds(const GoalEntry& goal, const GoalCounters& c) {
  switch (goal.type) {
    case static_cast<int>(GoalType::ReachFinish):
      return c.IsRunEndPoint;
    case static_cast<int>(GoalType::Collect):
      return c.GetObjs >= goal.target;
    case static_cast<int>(GoalType::Kill): {
      // With no count for this enemy the goal fails, even at target 0.
      const auto n = c.kills ? c.kills(static_cast<int>(goal.arg)) : std::nullopt;
      return n && *n >= goal.target;
    }
    case static_cast<int>(GoalType::Score):
      return static_cast<double>(c.AllPoints) >= goal.target;
    case static_cast<int>(GoalType::Rescue):
      return c.SaveObjs >= goal.target;
    default:
      return false;
  }
}

}  // namespace game
