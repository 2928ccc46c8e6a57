/*
 * Splits a set of outlines and judges the pieces by their properties, not by an expected list of
 * corners, so the splitter may cut wherever it likes. Each piece must keep to the corner limit and
 * turn left at every corner, and the signed areas must add up to an area worked out by hand.
 * Outlines that enclose next to nothing must give no piece at all.
 */
#include "engine/physics/polygon_split.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng::phys {
namespace {

// Shoelace sum: positive for counterclockwise corners and negative for clockwise ones, so a piece
// wound the wrong way lowers the total.
double area(const std::vector<Vec2>& p) {
  double s = 0;
  for (size_t i = 0; i < p.size(); ++i) s += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
  return s / 2;
}

// Requires a strict left turn at each corner; a straight or repeated corner gives a cross product
// of 0 and fails.
bool convex(const std::vector<Vec2>& p) {
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0) return false;
  }
  return true;
}

struct Case {
  const char* name;
  std::vector<Vec2> outline;
  double area;
};

class Split : public ::testing::TestWithParam<Case> {};

TEST_P(Split, PiecesAreConvexSmallEnoughAndCoverTheOutline) {
  const Case& c = GetParam();
  auto pieces = splitIntoConvex(c.outline, 0.5, 0.25);
  double total = 0;
  for (auto& p : pieces) {
    EXPECT_LE(static_cast<int>(p.size()), kMaxPolygonCorners);
    EXPECT_TRUE(convex(p));
    total += area(p);
  }
  // A gap alone lowers the sum and an overlap alone raises it.
  EXPECT_NEAR(total, c.area, 1e-6);
}

std::vector<Vec2> circle(int n, double r) {
  std::vector<Vec2> p;
  for (int i = 0; i < n; ++i) p.push_back({r * std::cos(2 * M_PI * i / n), r * std::sin(2 * M_PI * i / n)});
  return p;
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, Split,
    ::testing::Values(
        // A ground piece given clockwise, as the records list it.
        Case{"ClockwiseBox", {{-125.5, 55}, {-125.5, -55}, {125.5, -55}, {125.5, 55}}, 251 * 110},
        Case{"Slope", {{0, 0}, {200, 0}, {200, 150}, {0, 50}}, 200 * 50 + 200 * 100 / 2},
        Case{"Step", {{0, 0}, {300, 0}, {300, 100}, {150, 100}, {150, 50}, {0, 50}}, 300 * 50 + 150 * 50},
        Case{"RepeatedAndStraightCorners", {{0, 0}, {50, 0}, {100, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, 10000},
        Case{"ManyCorners", circle(20, 100), 20 * 0.5 * 100 * 100 * std::sin(2 * M_PI / 20)}),
    [](const auto& info) { return std::string(info.param.name); });

// No corners, two corners, three on one line, and a triangle of area 0.005.
TEST(Split, DegenerateOutlinesGiveNoPiece) {
  EXPECT_TRUE(splitIntoConvex({}, 0.5, 0.25).empty());
  EXPECT_TRUE(splitIntoConvex({{0, 0}, {100, 0}}, 0.5, 0.25).empty());
  EXPECT_TRUE(splitIntoConvex({{0, 0}, {100, 0}, {200, 0}}, 0.5, 0.25).empty());
  EXPECT_TRUE(splitIntoConvex({{0, 0}, {0.1, 0}, {0.1, 0.1}}, 0.5, 0.25).empty());
}

}  // namespace
}  // namespace eng::phys
