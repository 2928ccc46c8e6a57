/*
 * Turns the text and tables of a stage entry into a plan that a run can follow. readStagePlan
 * picks the entry, parses its boss texts through parseBoss and parseBossMap, and walks the
 * segments, settling every weighted draw through drawModule before it returns. The endless pool is
 * only copied into the plan; drawEndlessModule and endlessBoss serve it later, module by module
 * and boss by boss.
 */
#include "stage/stage_plan.h"

#include <charconv>

#include "stage/type_tables.h"

namespace game {
namespace {

// Accepts the text only when the number fills it: "80" and "-1" pass, while "80a", " 80", an empty
// text and a number too large for int64_t give nothing.
std::optional<int64_t> wholeNumber(std::string_view text) {
  int64_t n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

// Gives at least one part, even for an empty text, so callers may read parts[0] unchecked. The
// parts are views into `text` and live no longer than its characters.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

}  // namespace

std::optional<BossDef> parseBoss(std::string_view text) {
  text = text.substr(0, text.find('|'));
  std::vector<std::string_view> parts = split(text, '-');
  if (parts.size() < 2) return std::nullopt;
  auto id = wholeNumber(parts[0]);
  auto hp = wholeNumber(parts[1]);
  if (!id || !hp) return std::nullopt;
  return BossDef{.id = *id, .hp = static_cast<double>(*hp)};
}

BossArena parseBossMap(std::optional<std::string_view> text) {
  std::vector<std::string_view> parts = split(text.value_or("100"), '-');
  BossArena map;
  // An unreadable arena keeps the default 100, and the loop follows whatever arena results: "7"
  // gives 7 and 7, "7-9" gives 7 and 9, "7-x" gives 7 and 7.
  if (auto arena = wholeNumber(parts[0])) map.arena = *arena;
  map.loop = map.arena;
  if (parts.size() > 1)
    if (auto loop = wholeNumber(parts[1])) map.loop = *loop;
  return map;
}

StagePlan readStagePlan(const guanka& list, std::optional<int64_t> selectPoint, int64_t gameType, eng::Random& random) {
  auto it = list.data.find(selectPoint.value_or(1));
  if (it == list.data.end()) it = list.data.find(1);
  StagePlan plan;
  if (it == list.data.end()) return plan;
  const StageEntry& entry = it->second;

  // A boss text that does not parse leaves plan.boss empty, so the run is planned without a boss.
  if (gameType == 1 && entry.boss) {
    if (auto boss = parseBoss(*entry.boss)) {
      std::optional<std::string_view> bossMap;
      if (entry.bossMap) bossMap = *entry.bossMap;
      plan.boss = StageBoss{.boss = *boss, .bossAtkLv = entry.bossAtkLv.value_or(0), .map = parseBossMap(bossMap)};
    }
  } else if (gameType == 2 && entry.bossInfo) {
    plan.EndLessBossInfos = entry.bossInfo;
  }
  plan.guid = entry.guid;

  for (const StageSegment& segment : entry.segments) {
    if (segment.tp != static_cast<int>(FightMapTypeData::UserDefined)) continue;
    if (const auto* fixed = std::get_if<FixedModule>(&segment.content)) {
      plan.LoadMapData.push_back(fixed->ind);
    } else if (const auto* drawn = std::get_if<DrawnModules>(&segment.content)) {
      for (int i = 0; i < drawn->num; ++i)
        if (auto id = drawModule(drawn->groups, random)) plan.LoadMapData.push_back(*id);
    } else if (const auto* pool = std::get_if<EndlessPool>(&segment.content)) {
      // A later pool segment replaces an earlier one; pools are not merged.
      plan.EndLessMapInfos = pool->groups;
    }
  }
  return plan;
}

// With weights 30 and 50, rolls 1 to 30 take the first group, 31 to 80 the second, and 81 to 100
// none. The pointer refers into `groups`.
const ModuleGroup* groupForRoll(const std::vector<ModuleGroup>& groups, int64_t roll) {
  int64_t cumulative = 0;
  for (const ModuleGroup& group : groups) {
    cumulative += group.weight;
    if (cumulative >= roll) return &group;
  }
  return nullptr;
}

std::optional<int64_t> drawModule(const std::vector<ModuleGroup>& groups, eng::Random& random) {
  const ModuleGroup* group = groupForRoll(groups, random.range(1, 100));
  // Leaves before the second roll, whose upper bound would be -1 for a group without ids.
  if (!group || group->ids.empty()) return std::nullopt;
  const auto pick = random.range(0, static_cast<int64_t>(group->ids.size()) - 1);
  return group->ids[static_cast<size_t>(pick)];
}

int64_t drawEndlessModule(const std::vector<ModuleGroup>& pool, eng::Random& random) {
  return drawModule(pool, random).value_or(1);
}

const BossRecord& endlessBoss(const EndlessBosses& bosses, int n) {
  if (n >= 1 && static_cast<size_t>(n) <= bosses.items.size()) return bosses.items[static_cast<size_t>(n - 1)];
  return bosses.endLess;
}

}  // namespace game
