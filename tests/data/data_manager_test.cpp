/*
 * Writes small JSON tables into a test folder, opens a DataManager on it and checks the typed
 * rows, the problems list and the log. A table is read when it is first asked for, so a test's
 * files must be in place before the first table, getData or loadAll call; after that the manager
 * answers from the rows it holds. Bad input does not stop a load: it ends as defaults, absent rows
 * and lines in problems().
 */
#include "data/data_manager.h"

#include <gtest/gtest.h>

#include "data/item_price.h"
#include "data/table_fixture.h"
#include "engine/base/log.h"

namespace game {
namespace {

TEST(DataManager, ParsesRowsOnceIntoTypedRowsOrderedByKey) {
  test::TableFolder folder("dm_rows");
  // The second row gives task_type as text and leaves out task_dsp, and the third has no task_id;
  // all of this is accepted without a problem being reported.
  folder.write("task.data", R"([
    {"task_id": 3, "task_type": 2, "task_condition": "3-7-0-2", "task_dsp": "通关两次", "task_ptype": "99-1-200"},
    {"task_id": 1, "task_type": "1", "task_condition": "3-7-100101-1", "task_ptype": "99-1-100|2-3002-1"},
    {"task_type": 3, "task_condition": "1-0-0-10"}
  ])");
  DataManager data(folder.files());
  const auto& tasks = data.table<TaskRow>();
  std::vector<int64_t> keys;
  for (const auto& [key, row] : tasks) keys.push_back(key);
  // Three rows in the file leave two keys, in key order and not in file order: the third row takes
  // key 3 from its position and so collides with the first row.
  EXPECT_EQ(keys, (std::vector<int64_t>{1, 3}));

  const TaskRow* first = data.getData<TaskRow>(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->type(), TaskType::MainLine);  // a number given as text
  EXPECT_EQ(first->task_condition.value, 100101);
  EXPECT_EQ(first->task_ptype.items.size(), 2u);
  // The row has no such field, so this is the default of TaskRow.
  EXPECT_EQ(first->task_pId, "0");
  // The row without its key field is found by its position in the file, and replaces the earlier 3.
  ASSERT_NE(data.getData<TaskRow>(3), nullptr);
  EXPECT_EQ(data.getData<TaskRow>(3)->type(), TaskType::Achievement);
  EXPECT_TRUE(data.problems().empty());

  // The file is not read again.
  folder.write("task.data", "[]");
  // Comparing addresses shows that the same table object is handed out again, so references and
  // row pointers taken earlier stay usable after the file changes.
  EXPECT_EQ(&data.table<TaskRow>(), &tasks);
  EXPECT_EQ(data.table<TaskRow>().size(), 2u);
}

TEST(DataManager, KeysArePositionsRunsAndLaterDuplicatesWin) {
  test::TableFolder folder("dm_keys");
  // The ids read 1, 2, 2, 0, 5: one duplicate, a zero and a gap before 5.
  folder.write("drop.data", R"([
    {"id": 1, "drop_id": 2, "drop_type": 99, "drop_propId": 1, "drop_num": 10, "drop_mul": 5},
    {"id": 2, "drop_id": 2, "drop_type": 99, "drop_propId": 1, "drop_num": 20, "drop_mul": 5},
    {"id": 2, "drop_id": 4, "drop_type": 99, "drop_propId": 2, "drop_num": 1, "drop_mul": 1},
    {"id": 0, "drop_id": 9, "drop_type": 1, "drop_propId": 4001, "drop_mul": 1},
    {"id": 5, "drop_id": 9, "drop_type": 1, "drop_propId": 4001, "drop_mul": 1}
  ])");
  DataManager data(folder.files());
  const auto& drops = data.table<DropRow>();
  EXPECT_EQ(drops.find(2)->drop_id, 4);
  ASSERT_NE(drops.find(0), nullptr) << "0 is a key like any other";
  // The run counts the keys that follow each other from 1. Keys 1 and 2 are there and 3 is not, so
  // it is 2; neither 0 nor 5 adds to it. at() answers only within the run, which is why at(5) is
  // null although a row has that id.
  EXPECT_EQ(drops.runLength(), 2u);
  EXPECT_NE(drops.at(2), nullptr);
  EXPECT_EQ(drops.at(3), nullptr);
  EXPECT_EQ(drops.at(5), nullptr) << "past the gap";
}

TEST(DataManager, BadRowsAreReportedByFileRowAndField) {
  test::TableFolder folder("dm_bad");
  // Each row but the second breaks a different rule: a value of the wrong kind, a key given as
  // text, a missing field, and an element that is no object. The second has a range with one end
  // only.
  folder.write("petup.data", R"([
    {"id": 1, "pet_id": 1, "pet_level": 1, "pet_cost": "lots", "pet_range": "5|9"},
    {"id": 2, "pet_id": 1, "pet_level": 2, "pet_range": "9"},
    {"id": "3", "pet_id": 1, "pet_level": 3},
    {"id": 4, "pet_level": 4},
    7
  ])");
  folder.write("task.data", R"([{"task_id": 1, "task_type": 1, "task_condition": "3-7-1", "task_ptype": "99-x-1"}])");
  folder.write("skill.data", "{not json");
  DataManager data(folder.files());
  // Nothing has asked for these three tables yet, so without this call their problems would not be
  // listed.
  data.loadAll();
  const auto& problems = data.problems();
  // Looks for a part of a message, so the expected texts may stop before the detailed reason.
  auto has = [&](const std::string& text) {
    for (const auto& p : problems) {
      if (p.find(text) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(has("petup.data: row 1 (id 1): field pet_cost: not a whole number"));
  EXPECT_TRUE(has("petup.data: row 2 (id 2): field pet_range"));
  // Rows are counted from 1. The key in brackets is absent here because this row has no usable
  // one.
  EXPECT_TRUE(has("petup.data: row 3: field id: the key is not a JSON number"));
  EXPECT_TRUE(has("petup.data: row 4 (id 4): field pet_id: missing"));
  EXPECT_TRUE(has("petup.data: row 5: not an object"));
  EXPECT_TRUE(has("task.data: row 1 (task_id 1): field task_condition"));
  EXPECT_TRUE(has("task.data: row 1 (task_id 1): field task_ptype"));
  EXPECT_TRUE(has("skill.data: not a JSON array"));
  // The good fields of a bad row are kept; the bad one has its default.
  const PetUpRow* row = data.getData<PetUpRow>(1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->pet_cost, 0);
  EXPECT_EQ(row->pet_range.low, 5);
  EXPECT_EQ(row->pet_range.high, 9);
  // The row itself is kept under its key; a condition that cannot be parsed is marked as not
  // valid.
  EXPECT_FALSE(data.getData<TaskRow>(1)->task_condition.valid);
  EXPECT_EQ(data.getData<PetUpRow>(3), nullptr) << "a text key is not a number key";
}

TEST(DataManager, AMissingFileIsLoggedOnceAndGivesAnEmptyTable) {
  test::TableFolder folder("dm_missing");
  std::vector<std::string> missing;
  // What has been reported as missing is remembered outside the manager, so it is cleared first;
  // otherwise an earlier test that lacked the same file could silence this one.
  eng::resetMissingFiles();
  // The sink holds a reference to the local list, so the previous sink must be back in place
  // before this test returns.
  auto previous = eng::setLogSink({.message = [](eng::LogLevel, std::string_view) {},
                                   .missingFile = [&](std::string_view p) { missing.emplace_back(p); }});
  {
    DataManager data(folder.files());
    EXPECT_TRUE(data.table<PetRow>().empty());
    EXPECT_EQ(data.getData<PetRow>(1), nullptr);
    EXPECT_TRUE(data.table<PetRow>().empty());
    DataManager again(folder.files());
    EXPECT_TRUE(again.table<PetRow>().empty());
  }
  eng::setLogSink(previous);
  // Four lookups through two managers give one entry. No other table file is named either, as
  // constructing a manager reads none of them.
  EXPECT_EQ(missing, std::vector<std::string>{"fileData/pet.data"});
}

TEST(DataManager, FindsTheRunningManagerAndPricesItems) {
  test::TableFolder folder("dm_price");
  folder.write("funprops.data", R"([{"Prop_ID": 3002, "money_Type": 1, "Prop_Price": 50}])");
  folder.write(
      "pet.data",
      R"([{"id": 2, "pet_name": "吞天", "money_Type": 2, "Prop_Price": 300}, {"id": 3, "pet_name": "仙踪蝇"}])");
  folder.write("role.data", R"([
    {"id": 1, "role_num": 1001, "role_level": 1, "role_cost": 0},
    {"id": 2, "role_num": 1002, "role_level": 1, "role_cost": 8000, "role_cost_type": 1},
    {"id": 3, "role_num": 1002, "role_level": 2, "role_cost": 9000, "role_cost_type": 2}
  ])");
  folder.write("money.data", R"([{"money_id": 2, "money_Type": 2, "money_Price": 1}])");
  // The free getData finds its manager by itself. It must be called before one is constructed
  // here, to show that it then gives an empty table and does not fail.
  EXPECT_TRUE(getData<PetRow>().empty()) << "no manager";
  DataManager data(folder.files());
  EXPECT_EQ(getData<PetRow>(2)->pet_name, "吞天");

  struct Case {
    RewardItem item;
    ItemPrice price;
  };
  // The price is for one unit: three of prop 3002 still give 50. A hero is looked up by role_num
  // and not by id, so 1002 finds the row costing 8000 before the level 2 row costing 9000. Without
  // a record the result is price type 1 and price 0, the same as for a record without price
  // fields, so only hasRecord tells the two apart.
  const std::vector<Case> cases = {
      {{RewardType::FightProp, 3002, 3}, {true, 1, 50}}, {{RewardType::Pet, 2, 1}, {true, 2, 300}},
      {{RewardType::Pet, 3, 1}, {true, 1, 0}},         // a record without price fields
      {{RewardType::Hero, 1002, 1}, {true, 1, 8000}},  // the first row of that hero
      {{RewardType::Currency, 2, 10}, {true, 2, 1}},     {{RewardType::Goods, 4001, 1}, {false, 1, 0}},
      {{RewardType::FightProp, 3007, 1}, {false, 1, 0}},
  };
  for (const auto& c : cases) {
    ItemPrice p = priceOfItem(data, c.item);
    EXPECT_EQ(p.hasRecord, c.price.hasRecord) << c.item.text();
    EXPECT_EQ(p.priceType, c.price.priceType) << c.item.text();
    EXPECT_EQ(p.unitPrice, c.price.unitPrice) << c.item.text();
  }
}

}  // namespace
}  // namespace game
