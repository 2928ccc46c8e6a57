// The shipped tables, when the build has made them: they parse without a fault, and every id,
// reward string and drop group that a row names exists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "data/data_manager.h"
#include "engine/platform/files.h"
#include "progress/banned_words.h"

namespace game {
namespace {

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

TEST(ShippedTables, HoldTogether) {
  const char* root = std::getenv("RUNNER_ROOT");
  if (!root || !std::filesystem::is_directory(std::filesystem::path(root) / "res" / "fileData")) {
    GTEST_SKIP() << "no built tables under RUNNER_ROOT/res/fileData";
  }
  eng::FileSystem files(root, std::filesystem::temp_directory_path());
  files.addSearchPath("res/");
  DataManager data(files);
  data.loadAll();
  Faults faults;
  for (const auto& p : data.problems()) faults.add("parse", p);

  // Items a reward can name, and the groups a draw can name.
  auto checkItem = [&](const std::string& where, const RewardItem& item) {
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
        for (const auto& [key, r] : data.table<RoleRow>()) known |= r.role_num == item.id && item.id >= 1002;
        break;
      case RewardType::Goods:
        known = true;
        break;
    }
    if (!known) faults.add(where, "names no such item " + item.text());
    if (item.count < 1) faults.add(where, "counts less than one of " + item.text());
  };
  auto checkRewards = [&](const std::string& where, const RewardList& list) {
    for (const auto& item : list.items) checkItem(where, item);
  };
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
    if (r.drop_id) checkGroup(at("mall.data", key), *r.drop_id);
  }

  // Tasks: well-formed conditions, the main line numbered 1..N in chain order.
  int64_t mainLine = 0;
  for (const auto& [key, r] : data.table<TaskRow>()) {
    if (!r.task_condition.valid) faults.add(at("task.data", key), "has no condition");
    if (r.type() == TaskType::MainLine && key != ++mainLine)
      faults.add(at("task.data", key), "breaks the main line's ids");
  }
  if (mainLine == 0) faults.add("task.data", "has no main-line task");

  // Heroes: levels 1..n of each, hero 5 exactly 30; talents and pet skills that exist.
  std::map<int64_t, std::vector<int64_t>> heroLevels;
  for (const auto& [key, r] : data.table<RoleRow>()) {
    heroLevels[r.role_num].push_back(r.role_level);
    for (int64_t talent : r.role_talent.ids) {
      if (talent && !data.getData<SkillRow>(talent))
        faults.add(at("role.data", key), "names no such talent " + std::to_string(talent));
    }
  }
  for (int64_t hero = 1001; hero <= 1005; ++hero) {
    const auto& levels = heroLevels[hero];
    for (size_t i = 0; i < levels.size(); ++i) {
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
    for (size_t i = 0; inOrder && i < levels.size(); ++i) inOrder = levels[i] == static_cast<int64_t>(i + 1);
    if (!inOrder) faults.add("petup.data", "pet " + std::to_string(pet) + " lacks levels 1 to 31 in order");
  }

  // Tables walked by position have no gaps.
  auto gapless = [&](std::string_view file, size_t run, size_t size) {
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
  if (data.table<Rank1Row>().empty() || data.table<Rank2Row>().empty()) faults.add("Top1/Top2", "a board is empty");

  // Random nicknames never make a banned word.
  for (const auto& [x, xing] : data.table<Xing1Row>()) {
    for (const auto& [m, ming] : data.table<Ming1Row>()) {
      if (isBannedName(xing.xing + ming.ming)) faults.add("name tables", xing.xing + ming.ming + " is a banned word");
    }
  }

  EXPECT_TRUE(faults.empty()) << faults.text();
}

}  // namespace
}  // namespace game
