/*
 * Works on its arguments alone and keeps no state, so the calls depend on each other only through
 * the values handed on. A stage result starts with settleStage, whose settlement feeds stageStars
 * and stageWinEvents; an endless one starts with settleEndless, whose settlement feeds
 * endlessEvents. Treasure tables are first parsed into rising bounds and then searched with a
 * roll. A missing table row comes in as null and leads to a fallback formula or to an absent
 * threshold.
 */
#include "screens/results/settlement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace game {
namespace {

constexpr double kDefaultStageCoinMul = 0.001;
constexpr double kDefaultEndlessCoinMul = 0.001;
constexpr double kStageFallbackDivisor = 30;
constexpr double kEndlessFallbackFactor = 0.01;
constexpr double kHeroBonus = 0.1;
constexpr int64_t kReportedUpTo = 20;  // enemy ids, item slots and power-up types above are not sent
constexpr int64_t kFightItemSlots = 5;

// Cuts toward zero instead of rounding: 12.9 gives 12 and -12.9 gives -12.
int64_t truncated(double v) { return static_cast<int64_t>(std::trunc(v)); }

// Empty pieces are kept: "a||b" gives three parts, and an empty text gives one empty part. The
// parts are views into `text` and must not outlive it.
std::vector<std::string_view> split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

int64_t numberOr(std::string_view text, int64_t fallback) {
  if (text.empty()) return fallback;
  // strtod needs a terminated string, which a view does not promise, hence the copy. What follows
  // the number is ignored, so "12x" gives 12; text that starts with no number gives the fallback.
  std::string s(text);
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  return end == s.c_str() ? fallback : truncated(v);
}

// `idIsSub` decides where the id travels. With kind 1 and true, id 7 counted 3 times becomes {1,
// 7, 0, 3}; with kind 4 and false it becomes {4, 1, 7, 3}. The map's order sends the ids rising.
void perCount(std::vector<TaskEvent>& out, const std::map<int64_t, int64_t>& counts, int64_t kind, bool idIsSub) {
  for (const auto& [id, n] : counts) {
    if (id < 1 || id > kReportedUpTo) continue;
    out.push_back(idIsSub ? TaskEvent{kind, id, 0, n} : TaskEvent{kind, 1, id, n});
  }
}

int64_t countOf(const std::map<int64_t, int64_t>& counts, int64_t id) {
  auto it = counts.find(id);
  return it == counts.end() ? 0 : it->second;
}

}  // namespace

StageSettlement settleStage(const RunResult& run, const SettlementRow* settlement, const CopyPointRow* stage,
                            bool heroBonus) {
  StageSettlement s;
  s.stage = run.selectPoint != 0 ? run.selectPoint : 1;
  s.bags = std::clamp<int64_t>(run.GetPreBoxs, 0, kMaxBags);
  if (settlement) {
    // The score is cut before the coins are taken from it: 2001 points times 1.5 is 3001.5, kept
    // as 3001, which at the default rate gives 3 coins.
    s.AllPoints = static_cast<double>(truncated(settlement->settlement_pitMul.value_or(1) * run.GetPoints));
    s.GetCoins = truncated(s.AllPoints * settlement->settlement_coinMul.value_or(kDefaultStageCoinMul));
  } else {
    // The score as it stands, with the fraction the score talent may have left on it.
    s.AllPoints = run.GetPoints;
    s.GetCoins = truncated(s.AllPoints / kStageFallbackDivisor);
  }
  if (stage) {
    s.over2 = stage->levels_over2;
    s.over3 = stage->levels_over3;
  }
  // Kept apart from AllPoints, so stars and coins take no account of it. A score of 2505 gives a
  // bonus of 250.
  s.AddPoint = heroBonus ? truncated(s.AllPoints * kHeroBonus) : 0;
  return s;
}

int64_t stageStars(const StageSettlement& s) {
  // Tested first and on its own, so a score above it earns 3 stars even when the second threshold
  // is absent.
  if (s.over3 && s.AllPoints > static_cast<double>(*s.over3)) return 3;
  if (s.over2 && s.AllPoints > static_cast<double>(*s.over2)) return 2;
  return 1;
}

std::vector<TaskEvent> stageWinEvents(const RunResult& run, const StageSettlement& s) {
  // One deed, one event: a won stage is counted by its coded value only (a condition value of 0
  // already accepts it), and kills once, all of them together.
  std::vector<TaskEvent> out{{3, 7, s.stage + 100100, 1}, {4, 2, 1, s.GetCoins}, {4, 2, 4, run.GetBigCoins}};
  perCount(out, run.KillEnemyIdInfos, 1, true);
  // Only a stage number divisible by five adds this event: 10 does, 12 does not.
  if (s.stage % 5 == 0) out.push_back({3, 2, 0, 1});
  out.push_back({3, 16, 0, run.SJumpNums});
  out.push_back({1, 0, 0, run.KillEnemys});
  perCount(out, run.CatchToolsInfos, 4, false);
  out.push_back({3, 11, 0, 1});
  return out;
}

// "1-4001-30|3-2-50" gives the bounds 30 and 80, and a third entry of 40 percent would stop at 100
// instead of 120. A missing type or id becomes 1, a missing percent 0.
std::vector<TreasureEntry> parseTreasureTable(std::string_view text) {
  std::vector<TreasureEntry> table;
  int64_t sum = 0;
  for (std::string_view entry : split(text, '|')) {
    auto parts = split(entry, '-');
    TreasureEntry e;
    e.type = parts.size() > 0 && !parts[0].empty() ? std::string(parts[0]) : "1";
    e.id = parts.size() > 1 ? numberOr(parts[1], 1) : 1;
    const int64_t percent = parts.size() > 2 ? numberOr(parts[2], 0) : 0;
    e.bound = std::min<int64_t>(percent + sum, 100);
    sum = e.bound;
    table.push_back(std::move(e));
  }
  return table;
}

TreasureEntry treasureForRoll(const std::vector<TreasureEntry>& table, int64_t roll) {
  // The first match must win: an entry of 0 percent repeats the bound before it and so is never
  // reached. A table that ends at 80 leaves the rolls 81 to 100 to the fallback below.
  for (const auto& e : table)
    if (e.bound >= roll) return e;
  return {.type = "1", .id = 4001, .bound = 100};
}

GoalState goalState(const RunResult& run, const RunGoal& goal) {
  auto counted = [&](int64_t reached) {
    return GoalState{.met = reached >= goal.target,
                     .progress = std::to_string(reached) + "/" + std::to_string(goal.target)};
  };
  switch (goal.type) {
    case 1:
      return {.met = run.IsRunEndPoint};
    case 2:
      return counted(run.GetObjs);
    case 5:
      return counted(countOf(run.KillEnemyIdInfos, goal.argument));
    case 6: {
      GoalState g = counted(truncated(run.GetPoints));
      // The progress text shows whole points, but the goal is judged on the uncut score.
      g.met = run.GetPoints >= static_cast<double>(goal.target);
      return g;
    }
    case 8:
      return counted(run.SaveObjs);
    default:
      return {};
  }
}

EndlessSettlement settleEndless(const RunResult& run, const SettlementRow* settlement) {
  EndlessSettlement s;
  if (settlement) {
    // Collected coins count toward the score only on this path. 300 coins and 1200.7 points give
    // 1500, and 1 coin at the default rate; without a row the score stays 1200.7 and gives 12.
    s.AllPoints = static_cast<double>(truncated(static_cast<double>(run.GetCoins) + run.GetPoints));
    s.GetCoins = truncated(s.AllPoints * settlement->settlement_coinMul.value_or(kDefaultEndlessCoinMul));
  } else {
    s.AllPoints = run.GetPoints;
    s.GetCoins = truncated(s.AllPoints * kEndlessFallbackFactor);
  }
  return s;
}

Grade endlessGrade(double points, const std::vector<const ScoreRow*>& rowsBToSSS) {
  Grade g = Grade::C;
  for (size_t i = 0; i < rowsBToSSS.size() && i < 5; ++i) {
    const ScoreRow* row = rowsBToSSS[i];
    // Index 0 is B (2) and index 4 is SSS (6), so the rows must come in that order. The loop does
    // not stop at a missing or unreached row; the last one reached decides.
    if (row && points >= static_cast<double>(row->Score_line)) g = static_cast<Grade>(static_cast<int64_t>(i) + 2);
  }
  return g;
}

std::string gradeLetter(Grade g) {
  switch (g) {
    case Grade::C:
      return "C";
    case Grade::B:
      return "B";
    case Grade::A:
      return "A";
    case Grade::S:
      return "S";
    case Grade::SS:
      return "SS";
    case Grade::SSS:
      return "SSS";
  }
  return "C";
}

std::string gradePicture(Grade g) {
  // Pictures 08 (C) down to 03 (SSS).
  return "pic/Ui/ResultLayer/ResultLayer_icon_0" + std::to_string(9 - static_cast<int64_t>(g)) + ".png";
}

std::vector<TaskEvent> endlessEvents(const RunResult& run, const EndlessSettlement& s, bool newBest) {
  std::vector<TaskEvent> out;
  if (newBest) out.push_back({3, 15, 0, 1});
  // One endless run is one event, and kills are counted once, all of them together.
  out.push_back({3, 9, 0, 1});
  out.push_back({4, 2, 1, s.GetCoins});
  out.push_back({4, 2, 4, run.GetBigCoins});
  perCount(out, run.KillEnemyIdInfos, 1, true);
  std::map<int64_t, int64_t> used = run.UseToolsInfos;
  // Fills in zeros on a copy, leaving counts that exist alone, so slots 1 to 5 each send an event
  // even when nothing was used.
  for (int64_t slot = 1; slot <= kFightItemSlots; ++slot) used.try_emplace(slot, 0);
  for (const auto& [slot, n] : used)
    if (slot >= 1 && slot <= kReportedUpTo) out.push_back({3, 13, slot, n});
  out.push_back({3, 16, 0, run.SJumpNums});
  out.push_back({1, 0, 0, run.KillEnemys});
  perCount(out, run.CatchToolsInfos, 4, false);
  out.push_back({3, 11, 0, 1});
  return out;
}

// Whole steps of `divisor`, as the count is shown: the division drops the remainder on purpose.
double countStep(int64_t target, int64_t divisor) {
  // 250 in steps of 100 gives 3, and 40 gives 1: the added one keeps a small target from having a
  // step of 0. The divisor must not be 0.
  return static_cast<double>(target / divisor + 1);  // NOLINT(bugprone-integer-division)
}

}  // namespace game
