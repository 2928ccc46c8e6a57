// Converting editor modules into what a run reads: coin patterns laid out, positions made whole,
// the exchange sort, the mended faults (an unknown pattern, an element at (0, 0)), and the library
// keeping what it converted.

#include "stage/module_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "stage/map_library.h"
#include "stage_fixture.h"

namespace game {
namespace {

using test::LogCapture;

ElementRecord element(ElementKind kind, int tp, double x, double y) {
  return {.uTp = kind, .tp = tp, .offset = {x, y}};
}

// One ground piece is put in with the elements, so that tests can reach ground[0] and compare the
// copied ground list.
EditorModule withElements(std::vector<ElementRecord> elements) {
  return {.ground = {{.tp = 1, .offset = {0, 0}, .mapIdx = 1}}, .elements = std::move(elements)};
}

std::vector<eng::Vec2> positions(const std::vector<ElementRecord>& elements) {
  std::vector<eng::Vec2> out;
  for (const auto& e : elements) out.push_back(e.offset);
  return out;
}

class ShippedPatterns : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so the shipped file is read again each
  // time and one test cannot change the patterns another one sees.
  CoinPatterns patterns = test::shippedCoinPatterns();
};

TEST_F(ShippedPatterns, ALineOfTwentyIsLaidAtThePitchWithoutCoinTypes) {
  EditorModule source = withElements({element(ElementKind::Coins, 4, 1000, 300)});
  MapModule m = convertModule(7, &source, patterns);
  ASSERT_EQ(m.mapToolsData.size(), 20u);
  for (size_t i = 0; i < 20; ++i) {
    // The pattern offset of (50, 50) is the pitch here. From an element at (1000, 300) the first
    // coin lands at 1000 + 50 = 1050, the last at 1050 + 19 * 50 = 2000, all at height 300 + 50 =
    // 350.
    EXPECT_EQ(m.mapToolsData[i].offset, (eng::Vec2{1050.0 + 50.0 * static_cast<double>(i), 350}));
    // A grid cell says just whether there is a coin, so a coin laid from a grid carries no tp. A
    // coin laid from a point keeps the point's tp.
    EXPECT_EQ(m.mapToolsData[i].tp, std::nullopt);
    EXPECT_EQ(m.mapToolsData[i].uTp, ElementKind::Coins);
  }
}

TEST_F(ShippedPatterns, APyramidGridCountsItsRowsFromTheBottom) {
  EditorModule source = withElements({element(ElementKind::Coins, 2, 0, 100)});
  MapModule m = convertModule(7, &source, patterns);
  // Column by column the pyramid holds 1, 2, 3, 2 and 1 coins, nine in all. Height grows upward
  // from the lowest coins at y = 200.
  std::vector<eng::Vec2> expected = {{50, 200},  {100, 200}, {100, 250}, {150, 200}, {150, 250},
                                     {150, 300}, {200, 200}, {200, 250}, {250, 200}};
  std::vector<eng::Vec2> got = positions(m.mapToolsData);
  // Coins of one column share their x, and their order after conversion depends on the exchange
  // sort. Sorting by x and then y keeps that order out of this test.
  std::ranges::sort(got, [](eng::Vec2 a, eng::Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  EXPECT_EQ(got, expected);
}

TEST_F(ShippedPatterns, APointPatternIsLaidFromItsLastPointToItsFirst) {
  std::vector<ElementRecord> coins = layCoins(patterns.CoinTypeDefine.at(1), {500, 0}, patterns.CoinTypeDefineOffset);
  // Points are added to the origin without any pitch: the coin at 800 is 500 + 300. The list runs
  // from high x to low because layCoins does not sort; convertModule does that later.
  EXPECT_EQ(positions(coins), (std::vector<eng::Vec2>{{949, 297}, {902, 299}, {851, 299}, {800, 299}}));
  for (const auto& c : coins) EXPECT_EQ(c.tp, 2);
}

TEST_F(ShippedPatterns, TheFirstEightPatternsHoldTheirCoins) {
  struct Expect {
    int64_t number;
    size_t coins;
  };
  for (Expect e : {Expect{1, 4}, {2, 9}, {3, 8}, {4, 20}, {5, 16}, {6, 8}, {7, 15}, {8, 15}}) {
    // Stops the test before at(), which would throw for a missing number.
    ASSERT_TRUE(patterns.CoinTypeDefine.count(e.number)) << e.number;
    EXPECT_EQ(layCoins(patterns.CoinTypeDefine.at(e.number), {}, patterns.CoinTypeDefineOffset).size(), e.coins)
        << "pattern " << e.number;
  }
}

TEST(Conversion, EqualXKeepTheOrderTheExchangeSortGivesThem) {
  // Both 120.7 and 120.2 become 120 before the sort. Exchanging 300 with the first 120, then with
  // the second, gives the order 2, 3, 1. Sorting by the untruncated values would put tp 3 first,
  // so the order of the two steps shows in the result.
  EditorModule source =
      withElements({element(ElementKind::Trap, 1, 300, 170), element(ElementKind::Trap, 2, 120.7, 170),
                    element(ElementKind::Trap, 3, 120.2, 170)});
  MapModule m = convertModule(7, &source, {});
  ASSERT_EQ(m.mapToolsData.size(), 3u);
  EXPECT_EQ(m.mapToolsData[0].tp, 2);  // from 120.7
  EXPECT_EQ(m.mapToolsData[1].tp, 3);
  EXPECT_EQ(positions(m.mapToolsData), (std::vector<eng::Vec2>{{120, 170}, {120, 170}, {300, 170}}));
}

TEST(Conversion, PositionsAreTruncatedTowardZeroAndKeysCopied) {
  ElementRecord rope = element(ElementKind::Machine, 1, -3.7, 412.9);
  rope.LineWidth = 412.6;
  rope.LineHeight = 37.2;
  ElementRecord enemy = element(ElementKind::Enemy, 4, 127.5, 230);
  enemy.para = 8;
  // The enemy is listed first but stands further right, so the checks below find the rope at index
  // 0 and the enemy at index 1.
  EditorModule source = withElements({enemy, rope});
  source.ground[0].offset = {40.5, -12.5};  // ground records stay as they are
  MapModule m = convertModule(7, &source, {});
  ASSERT_EQ(m.mapToolsData.size(), 2u);
  // Truncation takes -3.7 to -3, where rounding down would give -4. It applies to offset alone:
  // LineWidth keeps its 412.6.
  EXPECT_EQ(m.mapToolsData[0].offset, (eng::Vec2{-3, 412}));
  EXPECT_EQ(m.mapToolsData[0].LineWidth, 412.6);
  EXPECT_EQ(m.mapToolsData[1].offset, (eng::Vec2{127, 230}));
  EXPECT_EQ(m.mapToolsData[1].para, 8);
  EXPECT_EQ(m.mapData, source.ground);
}

// An element at the module's very start keeps its place, and sorts first.
TEST(Conversion, AnElementAtZeroZeroIsAPositionLikeAnyOther) {
  // The goal is listed second, so finding it at index 0 shows that (0, 0) took part in the sort.
  EditorModule source = withElements({element(ElementKind::PickUp, 12, 40, 200), element(ElementKind::Goal, 1, 0, 0)});
  MapModule m = convertModule(7, &source, {});
  ASSERT_EQ(m.mapToolsData.size(), 2u);
  EXPECT_EQ(m.mapToolsData[0].uTp, ElementKind::Goal);
  EXPECT_EQ(m.mapToolsData[0].offset, (eng::Vec2{0, 0}));
}

TEST(Conversion, ACoinElementNamingNoPatternLaysNothingAndSaysWhichOne) {
  LogCapture log;
  CoinPatterns patterns;
  // A point pattern, so the coin of the second element lands at (300 + 10, 100 + 10). One unknown
  // pattern must not stop the elements after it.
  patterns.CoinTypeDefine[1] = {CoinPoint{.tp = 1, .x = 10, .y = 10}};
  EditorModule source =
      withElements({element(ElementKind::Coins, 55, 100, 100), element(ElementKind::Coins, 1, 300, 100)});
  MapModule m = convertModule(87004, &source, patterns);
  ASSERT_EQ(m.mapToolsData.size(), 1u);
  EXPECT_EQ(m.mapToolsData[0].offset, (eng::Vec2{310, 110}));
  // The message has to name both the module and the pattern, since the number 55 alone would not
  // tell an author which module to mend.
  EXPECT_TRUE(log.has("87004")) << testing::PrintToString(log.lines);
  EXPECT_TRUE(log.has("pattern 55"));
}

TEST(Library, ConvertsAModuleOnceAndKeepsMissingOnesEmpty) {
  ModuleTable source;
  source[3] = withElements({element(ElementKind::Trap, 1, 10, 170)});
  MapLibrary library;
  const MapModule& first = library.ReadUserDefineMapDataByInd(3, source, {});
  // Emptying the source between the two calls tells a kept result from a second conversion, which
  // would have no elements.
  source[3].elements.clear();
  const MapModule& again = library.ReadUserDefineMapDataByInd(3, source, {});
  // Comparing addresses shows that the library hands out a reference to its own stored module, not
  // a new copy for each call.
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(again.mapToolsData.size(), 1u);

  // A module missing from the table is converted to an empty one and stored as well, so find knows
  // 404 afterwards. 405 was not asked for, and find does not create it.
  EXPECT_EQ(library.ReadUserDefineMapDataByInd(404, source, {}), MapModule{});
  EXPECT_NE(library.find(404), nullptr);
  EXPECT_EQ(library.find(405), nullptr);
}

}  // namespace
}  // namespace game
