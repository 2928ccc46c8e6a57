/*
 * Prepares, runs and restarts the game behind each progress test. The constructor writes small
 * tables into a folder named after the running test and starts the clock. The models are made
 * later, by the first call of game(), so a test can still replace a table or plant saved records
 * before that. restart() sends gameData_ through a save file and drops the models; the next call
 * of game() builds new ones from what came back, over the same DataManager.
 */
#include "progress_fixture.h"

#include <filesystem>

namespace game::test {
namespace {

// Suite and test name together keep the folders of different tests apart. gtest has a current test
// only while one runs, the fixture's constructor included; elsewhere current_test_info() is null.
std::string testName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::string("progress_") + info->test_suite_name() + "_" + info->name();
}

// Four pets of 31 levels: a step costs 100 coins per level (row 31: 50 diamonds), gives exactly
// 10 experience, and each level needs 20.
std::string petLevels() {
  std::string rows = "[";
  int id = 0;
  for (int pet = 1; pet <= 4; ++pet) {
    for (int level = 1; level <= 31; ++level) {
      // id is still 0 only before the first row, so no comma leads the array.
      if (id) rows += ",";
      ++id;
      // Ids run on over the pets, 1 to 124 without a gap: level 3 of pet 2 is row 34, costs 300
      // and has pet_get 203.
      rows += "{\"id\":" + std::to_string(id) + ",\"pet_id\":" + std::to_string(pet) +
              ",\"pet_level\":" + std::to_string(level) +
              ",\"pet_cost\":" + std::to_string(level == 31 ? 50 : 100 * level) +
              ",\"pet_range\":\"10|10\",\"pet_exp\":" + std::to_string(level == 1 ? 0 : 20) +
              ",\"pet_get\":" + std::to_string(pet * 100 + level) + "}";
    }
  }
  return rows + "]";
}

void writeDefaultTables(const TableFolder& folder) {
  // The first three numbers of a condition match the arguments of addTaskRecord() and the last is
  // the target: addTaskRecord(3, 7, 100101, 1) meets 3-7-100101-1. Type 1 is the main line, 2 the
  // daily list, 3 the achievements. There is one daily row more than the six a day's list holds,
  // and rows 201 and 202 watch the same count with targets 1000 and 5000.
  folder.write("task.data", R"([
    {"task_id": 1, "task_type": 1, "task_condition": "3-7-100101-1", "task_name": "初出茅庐", "task_dsp": "通关第1关", "task_ptype": "99-1-100"},
    {"task_id": 2, "task_type": 1, "task_condition": "3-7-100102-1", "task_name": "小试牛刀", "task_dsp": "通关第2关", "task_ptype": "99-1-100|2-3002-1|4-2-1"},
    {"task_id": 3, "task_type": 1, "task_condition": "3-8-0-3", "task_name": "勤学苦练", "task_dsp": "角色升级3次", "task_ptype": "99-2-10"},
    {"task_id": 4, "task_type": 1, "task_condition": "4-4-0-5", "task_name": "摘星", "task_dsp": "累计获得5颗星", "task_ptype": "99-1-500"},
    {"task_id": 101, "task_type": 2, "task_condition": "3-7-0-2", "task_dsp": "通关任意关卡2次", "task_ptype": "99-1-200"},
    {"task_id": 102, "task_type": 2, "task_condition": "3-10-0-500", "task_dsp": "消耗500金币", "task_ptype": "99-2-5"},
    {"task_id": 103, "task_type": 2, "task_condition": "3-9-0-2", "task_dsp": "完成2次无尽模式", "task_ptype": "99-3-1"},
    {"task_id": 104, "task_type": 2, "task_condition": "1-0-0-10", "task_dsp": "击败10个敌人", "task_ptype": "99-1-100"},
    {"task_id": 105, "task_type": 2, "task_condition": "4-2-1-1000", "task_dsp": "收集1000金币", "task_ptype": "99-1-100"},
    {"task_id": 106, "task_type": 2, "task_condition": "2-2-0-1", "task_dsp": "购买1次体力", "task_ptype": "99-1-100"},
    {"task_id": 107, "task_type": 2, "task_condition": "3-3-0-1", "task_dsp": "复活1次", "task_ptype": "99-1-100"},
    {"task_id": 201, "task_type": 3, "task_condition": "4-2-1-1000", "task_dsp": "累计收集1000金币", "task_ptype": "99-1-300"},
    {"task_id": 202, "task_type": 3, "task_condition": "4-2-1-5000", "task_dsp": "累计收集5000金币", "task_ptype": "99-2-30"},
    {"task_id": 203, "task_type": 3, "task_condition": "3-8-0-5", "task_dsp": "角色升级5次", "task_ptype": "99-1-300"},
    {"task_id": 204, "task_type": 3, "task_condition": "3-8-1-2", "task_dsp": "角色升到2级以上2次", "task_ptype": "99-1-300"},
    {"task_id": 205, "task_type": 3, "task_condition": "3-13-3-5", "task_dsp": "使用5次高级道具", "task_ptype": "99-1-300"},
    {"task_id": 206, "task_type": 3, "task_condition": "3-9-0-3", "task_dsp": "完成3次无尽模式", "task_ptype": "99-1-300"},
    {"task_id": 207, "task_type": 3, "task_condition": "4-4-0-3", "task_dsp": "累计获得3颗星", "task_ptype": "99-1-300"}
  ])");
  // role_num is 1000 plus the hero's number. Hero 1's second level costs 800 coins, within the
  // 1000 of a new player but out of reach once a test has spent 300.
  folder.write("role.data", R"([
    {"id": 1, "role_num": 1001, "role_level": 1, "role_cost": 0, "role_cost_type": 1, "role_name": "阿飞"},
    {"id": 2, "role_num": 1001, "role_level": 2, "role_cost": 800, "role_cost_type": 1, "role_allcost": 60},
    {"id": 3, "role_num": 1001, "role_level": 3, "role_cost": 20, "role_cost_type": 2, "role_allcost": 40},
    {"id": 4, "role_num": 1002, "role_level": 1, "role_cost": 5000, "role_cost_type": 1, "role_name": "小Q"},
    {"id": 5, "role_num": 1002, "role_level": 2, "role_cost": 0},
    {"id": 6, "role_num": 1002, "role_level": 3, "role_cost": 900},
    {"id": 7, "role_num": 1003, "role_level": 1, "role_cost": 300, "role_cost_type": 2},
    {"id": 8, "role_num": 1004, "role_level": 1, "role_cost": 400, "role_cost_type": 2},
    {"id": 9, "role_num": 1005, "role_level": 1, "role_cost": 500, "role_cost_type": 2},
    {"id": 10, "role_num": 1005, "role_level": 2, "role_cost": 100, "role_allcost": 90}
  ])");
  folder.write("pet.data", R"([
    {"id": 1, "pet_name": "大眼", "pet_quality": "C", "money_Type": 4, "Prop_Price": 30, "pet_drop": 5},
    {"id": 2, "pet_name": "吞天", "pet_quality": "B", "money_Type": 4, "Prop_Price": 60, "pet_drop": 8},
    {"id": 3, "pet_name": "仙踪蝇", "pet_quality": "A", "money_Type": 4, "Prop_Price": 90, "pet_drop": 12},
    {"id": 4, "pet_name": "图图", "pet_quality": "A", "money_Type": 4, "Prop_Price": 120, "pet_drop": 15}
  ])");
  folder.write("petup.data", petLevels());
  // Group 19 has two rows with weights 1 and 3, a total of 4; group 23 has a single row of weight
  // 0.
  folder.write("drop.data", R"([
    {"id": 1, "drop_id": 19, "drop_type": 4, "drop_propId": 2, "drop_num": 3, "drop_mul": 1},
    {"id": 2, "drop_id": 19, "drop_type": 99, "drop_propId": 4, "drop_num": 10, "drop_mul": 3},
    {"id": 3, "drop_id": 20, "drop_type": 2, "drop_propId": 3002, "drop_num": 3, "drop_mul": 1},
    {"id": 4, "drop_id": 21, "drop_type": 1, "drop_propId": 4001, "drop_num": 1, "drop_mul": 1},
    {"id": 5, "drop_id": 22, "drop_type": 4, "drop_propId": 2, "drop_num": 1, "drop_mul": 1},
    {"id": 6, "drop_id": 23, "drop_type": 99, "drop_propId": 1, "drop_num": 10, "drop_mul": 0}
  ])");
  folder.write("funprops.data", R"([{"Prop_ID": 3002, "money_Type": 1, "Prop_Price": 50}])");
  folder.write("money.data", R"([
    {"money_id": 1, "money_Type": 2, "money_Price": 1}, {"money_id": 2, "money_Type": 1, "money_Price": 100},
    {"money_id": 3, "money_Type": 2, "money_Price": 5}, {"money_id": 4, "money_Type": 2, "money_Price": 2},
    {"money_id": 5, "money_Type": 2, "money_Price": 20}
  ])");
  folder.write("prop.data", R"([
    {"id": 1, "prop_level": 1, "prop_cost": 300, "prop_num": 2, "prop_name": "金币加成"},
    {"id": 2, "prop_level": 1, "prop_num": 6}
  ])");
  folder.write("skill.data", R"([
    {"skill_id": 1, "skill_name": "坚韧", "skill_value": 0.1},
    {"skill_id": 101, "skill_num": 1, "skill_level": 1, "skill_value": 2},
    {"skill_id": 102, "skill_num": 2, "skill_level": 1, "skill_value": 3}
  ])");
  folder.write("star.data", R"([
    {"id": 1, "star_nums": 3, "star_Rewards": "99-1-300"},
    {"id": 2, "star_nums": 6, "star_Rewards": "99-2-20"}
  ])");
  folder.write("Top1.data", R"([
    {"id": 1, "M": "风", "P": 1, "F": 10000}, {"id": 2, "M": "林", "P": 2, "F": 5000},
    {"id": 3, "M": "火", "P": 3, "F": 1000}
  ])");
  folder.write("Top2.data", R"([
    {"id": 1, "P": 1, "F": 100000}, {"id": 2, "P": 2, "F": 20000}, {"id": 3, "P": 3, "F": 5000},
    {"id": 4, "P": 4, "F": 2000}
  ])");
  folder.write("Line.data", R"([
    {"id": 1, "LogIn_days": 300, "LogIn_Rewards": "99-1-100"},
    {"id": 2, "LogIn_days": 600, "LogIn_Rewards": "99-2-5"}
  ])");
}

}  // namespace

ProgressTest::ProgressTest() : folder_(testName()) {
  writeDefaultTables(folder_);
  clock_.initGlobalTime();
}

// Members go in reverse order of declaration: progress_ first, then data_, then the feedback,
// records and clock that Progress was given. The two pointers must stay declared last.
ProgressTest::~ProgressTest() = default;

Progress& ProgressTest::game() {
  if (!progress_) {
    if (!data_) data_ = std::make_unique<DataManager>(folder_.files());
    progress_ = std::make_unique<Progress>(gameData_, *data_, clock_, random_, feedback_);
    progress_->setShowSceneInd(ShowSceneInd::Main);
    progress_->startUp();
  }
  return *progress_;
}

// Only what the models have already written to gameData_ reaches the file, so a test may have to
// flush first. The new game starts with the next accessor, not here. The return type is void
// because the ASSERT macros require it.
void ProgressTest::restart() {
  SaveFile file(folder_.root() / "save" / "data.dat", {});
  ASSERT_TRUE(file.save(gameData_));
  // The old models go before gameData_ gets new contents, so none of them sees its records change
  // or writes over the loaded ones.
  progress_.reset();
  GameData fresh;
  ASSERT_EQ(file.load(fresh), SaveFile::LoadResult::Loaded);
  gameData_ = std::move(fresh);
  // Toasts and dialogs found after a restart then come from the new game alone.
  feedback_.clear();
}

// The wall clock must move before the update that reads it. A long step reaches the game clock as
// one jump, not as many beats.
void ProgressTest::advance(std::chrono::seconds s) {
  wall_.advance(s);
  clock_.updateGlobalTime();
}

void ProgressTest::setWallMs(int64_t ms) {
  wall_.setWallMs(ms);
  clock_.updateGlobalTime();
}

}  // namespace game::test
