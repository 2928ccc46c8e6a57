// Stage goals read from the stage row and tested against the counters, and the measuring and
// reading of map modules.

#include <gtest/gtest.h>

#include "data/rows_stages.h"
#include "fight/logic/module_reading.h"
#include "fight/logic/run_goals.h"
#include "stage/map_library.h"

namespace game {
namespace {

TEST(RunGoals, ParsedFromTheRowWithDefaultsAndTexts) {
  EXPECT_EQ(parseGoals(nullptr), std::vector<GoalEntry>{GoalEntry{.type = 1}});
  CopyPointRow row;
  EXPECT_EQ(parseGoals(&row), std::vector<GoalEntry>{GoalEntry{.type = 1}});
  row.victory = "5-7-10|2-0-3-9|6";
  row.describe = "击败蝙蝠|救出小倩";
  const std::vector<GoalEntry> want{
      {.type = 5, .arg = 7, .target = 10, .text = "击败蝙蝠"},
      {.type = 2, .arg = 0, .target = 3, .fourth = 9, .text = "救出小倩"},
      {.type = 6},
  };
  EXPECT_EQ(parseGoals(&row), want);
}

TEST(RunGoals, EachKindHoldsOnItsOwnCounter) {
  auto kills = [](int id) -> std::optional<int> { return id == 7 ? std::optional<int>(10) : std::nullopt; };
  const GoalCounters c{.IsRunEndPoint = false, .GetObjs = 3, .SaveObjs = 2, .AllPoints = 5000, .kills = kills};
  struct Case {
    GoalEntry goal;
    bool holds;
  } cases[] = {
      {{.type = 1}, false},
      {{.type = 2, .target = 3}, true},
      {{.type = 2, .target = 4}, false},
      {{.type = 5, .arg = 7, .target = 10}, true},
      {{.type = 5, .arg = 7, .target = 11}, false},
      {{.type = 5, .arg = 3, .target = 0}, false},  // no kill of that kind counted: no entry
      {{.type = 6, .target = 5000}, true},
      {{.type = 8, .target = 3}, false},
      {{.type = 3}, false},
      {{.type = 42}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.goal.type);
    EXPECT_EQ(goalHolds(k.goal, c), k.holds);
  }
}

// A library holding one module: Flat 0, Hole 40, Flat 0, with a trap at x 100.
MapLibrary library() {
  ModuleTable table;
  table[7] = EditorModule{
      .ground = {{.tp = 1, .offset = {0, 0}}, {.tp = 4, .offset = {40, 0}}, {.tp = 1, .offset = {0, 0}}},
      .elements = {{.uTp = ElementKind::Trap, .tp = 1, .offset = {100, 300}}},
  };
  MapLibrary lib;
  lib.convertAll(table, CoinPatterns{});
  return lib;
}

TEST(ModuleReading, LengthsCountHolesAndTypeChanges) {
  const MapLibrary lib = library();
  const ModuleRead read = readModule(lib, 7, eng::Vec2{1000, 50});
  EXPECT_DOUBLE_EQ(read.length, 255 + 335 + 255);
  ASSERT_EQ(read.elements.size(), 1u);
  EXPECT_EQ(read.elements[0].offset, (eng::Vec2{1100, 300}));  // x shifted, y kept
  EXPECT_EQ(read.ground, lib.find(7)->mapData);                // ground not shifted
  EXPECT_DOUBLE_EQ(runLength(lib, {7}), 1005);
  EXPECT_DOUBLE_EQ(runLength(lib, {7, 7}), 2010);  // the first piece of a module adds no 100
  EXPECT_EQ(countGroundPieces(lib, {7, 99, 7}), 6);
  EXPECT_EQ(missingModules(lib, {7, 99, 7}), std::vector<int64_t>{99});
  EXPECT_DOUBLE_EQ(readModule(lib, 99).length, 0);
  EXPECT_TRUE(readModule(lib, 99).ground.empty());
}

}  // namespace
}  // namespace game
