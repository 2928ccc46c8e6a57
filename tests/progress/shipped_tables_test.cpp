// The shipped tables as the asset build copies them: they parse without a fault, and every id,
// reward string and drop group that a row names exists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "data/data_manager.h"
#include "engine/platform/files.h"
#include "progress/banned_words.h"

namespace game {
namespace {

// Gathers problems instead of failing on the first, so one run lists all that is wrong with the
// tables.
class Faults {
 public:
  void add(const std::string& where, const std::string& what) { lines_.push_back(where + ": " + what); }
  std::string text() const {
    std::string all;
    for (const auto& l : lines_) all += l + "\n";
    return all;
  }
  bool empty() const { return lines_.empty(); }

 private:
  std::vector<std::string> lines_;
};

// The folder holding res/fileData: RUNNER_ROOT, else the build's own when it copies the tables.
std::filesystem::path tablesRoot() {
  // The variable wins over the built-in path, and an empty one counts as unset. With neither, the
  // empty path makes the test skip itself.
  const char* root = std::getenv("RUNNER_ROOT");
  if (root && *root) return root;
#ifdef RUNNER_TABLES_ROOT
  return RUNNER_TABLES_ROOT;
#else
  return {};
#endif
}

// The argument carries only its type: the row types are deduced from it, and each gives the file
// name of its table, so a row type added to the list is checked without a change here.
template <class... Rows>
std::vector<std::string_view> tableFiles(RowTypes<Rows...>) {
  return {Rows::kTable.fileName...};
}

// Finds the folder, loads every table, then follows the references from row to row. Faults are
// collected all the way and judged once at the end, so a missing file or a bad row does not hide
// the ones after it.
TEST(ShippedTables, HoldTogether) {
  const std::filesystem::path root = tablesRoot();
  const std::filesystem::path folder = root / "res" / "fileData";
#ifdef RUNNER_TABLES_ROOT
  // This build copies the tables: without them the test fails rather than passing unseen.
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << "the asset build has not copied the tables to " << folder;
#else
  if (root.empty() || !std::filesystem::is_directory(folder)) {
    GTEST_SKIP() << "no built tables under RUNNER_ROOT/res/fileData";
  }
#endif
  Faults faults;
  for (std::string_view file : tableFiles(AllTableRows{})) {
    if (!std::filesystem::is_regular_file(folder / file)) faults.add(std::string(file), "missing");
  }
  eng::FileSystem files(root, std::filesystem::temp_directory_path());
  // Needed before the load, as the tables lie in res/ below the root.
  files.addSearchPath("res/");
  DataManager data(files);
  data.loadAll();
  for (const auto& p : data.problems()) faults.add("parse", p);

  // Items a reward can name, and the groups a draw can name.
  auto checkItem = [&](const std::string& where, const RewardItem& item) {
    // Stays false for a type that no case names, so such an item is reported as well.
    bool known = false;
    switch (item.type) {
      case RewardType::Currency:
        known = item.id >= 1 && item.id <= 5 && data.getData<MoneyRow>(item.id);
        break;
      case RewardType::FightProp:
        known = data.getData<FunPropRow>(item.id) != nullptr;
        break;
      case RewardType::Prop:
        known = data.getData<PropRow>(item.id) != nullptr;
        break;
      case RewardType::Pet:
        known = data.getData<PetRow>(item.id) != nullptr;
        break;
      case RewardType::Hero:
        // Role rows are keyed by their own id and a hero has one per level, so the hero is
        // searched for by role_num. 1001 does not count, as getProps() does not credit it.
        for (const auto& [key, r] : data.table<RoleRow>()) known |= r.role_num == item.id && item.id >= 1002;
        break;
      case RewardType::Goods:
        // Goods have no table to look in here, so only their count is checked.
        known = true;
        break;
    }
    if (!known) faults.add(where, "names no such item " + item.text());
    if (item.count < 1) faults.add(where, "counts less than one of " + item.text());
  };
  auto checkRewards = [&](const std::string& where, const RewardList& list) {
    for (const auto& item : list.items) checkItem(where, item);
  };
  // The weights of a group's rows are added up: rows of 0 and 3 make 3 and pass, while a group
  // with nothing but zeros has no row that could be drawn.
  std::map<int64_t, int64_t> groupWeights;
  for (const auto& [key, r] : data.table<DropRow>()) groupWeights[r.drop_id] += r.drop_mul;
  auto checkGroup = [&](const std::string& where, int64_t group) {
    auto it = groupWeights.find(group);
    if (it == groupWeights.end()) {
      faults.add(where, "names no such drop group " + std::to_string(group));
    } else if (it->second < 1) {
      faults.add(where, "drop group " + std::to_string(group) + " weighs nothing");
    }
  };
  auto checkDrops = [&](const std::string& where, const DropList& list) {
    for (const auto& draw : list.draws) checkGroup(where, draw.group);
  };
  auto at = [](std::string_view file, int64_t key) { return std::string(file) + " " + std::to_string(key); };

  // Rewards.
  for (const auto& [key, r] : data.table<TaskRow>()) checkRewards(at("task.data", key), r.task_ptype);
  for (const auto& [key, r] : data.table<StarGiftRow>()) checkRewards(at("star.data", key), r.star_Rewards);
  for (const auto& [key, r] : data.table<OnLineRow>()) checkRewards(at("Line.data", key), r.LogIn_Rewards);
  for (const auto& [key, r] : data.table<DayRewardRow>()) checkRewards(at("LogIn.data", key), r.LogIn_Rewards);
  for (const auto& [key, r] : data.table<ActivityRow>()) checkRewards(at("activity.data", key), r.LogIn_Rewards);
  for (const auto& [key, r] : data.table<DropRow>()) {
    // A row of type 0 names no item to look up, though its weight has counted for its group above.
    if (r.drop_type != 0)
      checkItem(at("drop.data", key), {static_cast<RewardType>(r.drop_type), r.drop_propId, r.drop_num});
  }

  // Drop groups: the fixed ones, and every one a row names.
  for (int64_t group : {2, 4, 7, 19, 20, 21, 22}) checkGroup("the game", group);
  for (const auto& [key, r] : data.table<EnemyRow>()) checkDrops(at("Monster.data", key), r.Monster_out);
  for (const auto& [key, r] : data.table<BoxRow>()) {
    checkDrops(at("Box.data", key), r.Box_drop);
    checkDrops(at("Box.data", key), r.box_drops);
  }
  for (const auto& [key, r] : data.table<MallRow>()) {
    // The group is optional, and a row without one is left alone.
    if (r.drop_id) checkGroup(at("mall.data", key), *r.drop_id);
  }

  // Stages: the story lines, props and enemies they name, and their score factors.
  auto numbers = [](std::string_view text, char sep) {
    // A part that is no number stays in the list as an empty optional, so the others keep their
    // positions: "3-x-50" gives 3, nothing, 50.
    std::vector<std::optional<int64_t>> n;
    if (!text.empty()) {
      for (auto part : splitKeepingEmpty(text, sep)) n.push_back(parseWhole(part));
    }
    return n;
  };
  auto pieces = [](std::string_view text) {
    // Empty text is answered before the split, so a stage without entries has no piece that could
    // be reported as malformed.
    return text.empty() ? std::vector<std::string_view>{} : splitKeepingEmpty(text, '|');
  };
  for (const auto& [key, r] : data.table<CopyPointRow>()) {
    const std::string where = at("levels.data", key);
    for (const auto* plot : {&r.levels_plot, &r.levels_plotend, &r.levels_bsplot}) {
      // Each field may be absent or hold several lines: "12-13" looks up rows 12 and 13. A part
      // that is no number is a fault too, and is tested first because the lookup dereferences it.
      for (auto line : numbers(plot->value_or(""), '-')) {
        if (!line || !data.getData<PlotRow>(*line)) faults.add(where, "names a plot line that does not exist");
      }
    }
    for (auto bag : pieces(r.levels_Rewards2)) {
      auto f = numbers(bag, '-');  // type-id-percent
      // All three parts must be there before the next branch reads them. Only type 3 is looked up;
      // the other types are checked for their form alone.
      if (f.size() != 3 || !f[0] || !f[1] || !f[2]) {
        faults.add(where, "levels_Rewards2 is not type-id-percent: " + std::string(bag));
      } else if (*f[0] == 3 && !data.getData<PropRow>(*f[1])) {
        faults.add(where, "names no such prop " + std::to_string(*f[1]));
      }
    }
    // pieces() returns views, so the text must live in a variable for as long as the loop runs;
    // views into the temporary from value_or() would dangle.
    const std::string victory = r.victory.value_or("");
    for (auto goal : pieces(victory)) {
      auto f = numbers(goal, '-');  // type-id-count-x
      // The id may be left out here, but not be unreadable. A goal of type 5 does need it:
      // "5-12-3" asks for enemy 12, and a bare "5" is a fault.
      if (f.empty() || !f[0] || (f.size() > 1 && !f[1])) {
        faults.add(where, "victory is not type-id-count: " + std::string(goal));
      } else if (*f[0] == 5 && (f.size() < 2 || !data.getData<EnemyRow>(*f[1]))) {
        faults.add(where, "asks for the kill of an enemy that does not exist: " + std::string(goal));
      }
    }
    // Stage 3, for example, needs settlement row 10003.
    if (!data.getData<SettlementRow>(10000 + key)) faults.add(where, "has no settlement row");
  }
  if (!data.getData<SettlementRow>(20001)) faults.add("settlement.data", "lacks the endless run's row 20001");
  if (!data.getData<ActivityRow>(2)) faults.add("activity.data", "lacks row 2, the fifth stages' first-win reward");
  if (!data.getData<EnemyAiRow>(10001)) faults.add("Ai.data", "lacks row 10001, which every boss reads");

  // Tasks: well-formed conditions that name existing stages, the main line numbered 1..N in chain order.
  int64_t mainLine = 0;
  for (const auto& [key, r] : data.table<TaskRow>()) {
    if (!r.task_condition.valid) faults.add(at("task.data", key), "has no condition");
    const TaskCondition& c = r.task_condition;
    // Stage conditions hold the stage number plus 100100, so 100101 means stage 1. A value of 0
    // stands for any stage and has nothing to look up.
    if (c.kind == 3 && c.sub == 7 && c.value != 0 && !data.getData<CopyPointRow>(c.value - 100100))
      faults.add(at("task.data", key), "names no such stage " + std::to_string(c.value - 100100));
    // The counter moves only on main-line rows, since && stops before it on the others. Ids 1, 2,
    // 4 fail at 4, where 3 was due.
    if (r.type() == TaskType::MainLine && key != ++mainLine)
      faults.add(at("task.data", key), "breaks the main line's ids");
  }
  if (mainLine == 0) faults.add("task.data", "has no main-line task");

  // Heroes: levels 1..n of each, hero 5 exactly 30; talents and pet skills that exist.
  std::map<int64_t, std::vector<int64_t>> heroLevels;
  for (const auto& [key, r] : data.table<RoleRow>()) {
    heroLevels[r.role_num].push_back(r.role_level);
    for (int64_t talent : r.role_talent.ids) {
      // A talent of 0 means none.
      if (talent && !data.getData<SkillRow>(talent))
        faults.add(at("role.data", key), "names no such talent " + std::to_string(talent));
    }
  }
  for (int64_t hero = 1001; hero <= 1005; ++hero) {
    // The lookup adds an empty list for a hero without rows. The loop then finds nothing to fault,
    // so the empty case is reported on its own below.
    const auto& levels = heroLevels[hero];
    for (size_t i = 0; i < levels.size(); ++i) {
      // The level at position i must be i + 1, so 1, 2, 4 fails at the third.
      if (levels[i] != static_cast<int64_t>(i + 1))
        faults.add("role.data", "hero " + std::to_string(hero) + " skips a level");
    }
    if (levels.empty()) faults.add("role.data", "hero " + std::to_string(hero) + " has no rows");
  }
  if (heroLevels[1005].size() != 30) faults.add("role.data", "hero 5 needs exactly 30 levels");
  std::map<int64_t, std::vector<int64_t>> petLevels;
  for (const auto& [key, r] : data.table<PetUpRow>()) {
    petLevels[r.pet_id].push_back(r.pet_level);
    if (r.pet_get && !data.getData<PetSkillRow>(r.pet_get))
      faults.add(at("petup.data", key), "names no such pet skill");
  }
  for (int64_t pet = 1; pet <= 4; ++pet) {
    if (!data.getData<PetRow>(pet)) faults.add("pet.data", "lacks pet " + std::to_string(pet));
    const auto& levels = petLevels[pet];
    bool inOrder = levels.size() == 31;
    // Runs only if the count is right and stops at the first level out of place, so a pet gets one
    // fault at most.
    for (size_t i = 0; inOrder && i < levels.size(); ++i) inOrder = levels[i] == static_cast<int64_t>(i + 1);
    if (!inOrder) faults.add("petup.data", "pet " + std::to_string(pet) + " lacks levels 1 to 31 in order");
  }

  // Tables walked by position have no gaps.
  auto gapless = [&](std::string_view file, size_t run, size_t size) {
    // Keys 1, 2 and 4 make a size of 3 but a run of 2, and a walk by position would miss the last
    // row.
    if (run != size) faults.add(std::string(file), "keys do not run 1.." + std::to_string(size));
  };
  gapless("tips.data", data.table<TipsRow>().runLength(), data.table<TipsRow>().size());
  gapless("role.data", data.table<RoleRow>().runLength(), data.table<RoleRow>().size());
  gapless("drop.data", data.table<DropRow>().runLength(), data.table<DropRow>().size());
  gapless("Line.data", data.table<OnLineRow>().runLength(), data.table<OnLineRow>().size());
  gapless("prop.data", data.table<PropRow>().runLength(), data.table<PropRow>().size());
  gapless("name_xing1.data", data.table<Xing1Row>().runLength(), data.table<Xing1Row>().size());
  gapless("name_ming1.data", data.table<Ming1Row>().runLength(), data.table<Ming1Row>().size());
  gapless("Top1.data", data.table<Rank1Row>().runLength(), data.table<Rank1Row>().size());
  gapless("Top2.data", data.table<Rank2Row>().runLength(), data.table<Rank2Row>().size());
  // An empty table has no gap and would pass the check above.
  if (data.table<Rank1Row>().empty() || data.table<Rank2Row>().empty()) faults.add("Top1/Top2", "a board is empty");

  // Random nicknames never make a banned word.
  for (const auto& [x, xing] : data.table<Xing1Row>()) {
    for (const auto& [m, ming] : data.table<Ming1Row>()) {
      // Two harmless parts can form a banned word once joined, so every pair is tried; the work
      // grows with the product of the two table sizes.
      if (isBannedName(xing.xing + ming.ming)) faults.add("name tables", xing.xing + ming.ming + " is a banned word");
    }
  }

  // The only verdict on the collected faults; on failure it prints them one to a line.
  EXPECT_TRUE(faults.empty()) << faults.text();
}

}  // namespace
}  // namespace game
