#pragma once
// Coin patterns: the shapes in which a coin element of a module lays its coins. A pattern is a list
// of points in the coin-pattern editor's frame, or a grid of rows laid at a fixed pitch; a module
// lays it with its element's offset as the base.

#include <cstdint>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "engine/base/geometry.h"
#include "stage/map_records.h"

namespace game {

// One coin at (x, y) of the type `tp` (1 gold, 2 silver, 3 copper).
struct CoinPoint {
  std::optional<int> tp;
  double x = 0;
  double y = 0;
  bool operator==(const CoinPoint&) const = default;
};

// One row of a grid: cells 0 (no coin) or 1 (a coin), columns counted from 1 at the left.
struct CoinRow {
  std::vector<int> cells;
  bool operator==(const CoinRow&) const = default;
};

// The last item is the lowest row.
using CoinPattern = std::vector<std::variant<CoinPoint, CoinRow>>;

// `CoinTypeDefine` and its grid pitch `CoinTypeDefineOffset`.
struct CoinPatterns {
  eng::Vec2 CoinTypeDefineOffset{50, 50};
  std::map<int64_t, CoinPattern> CoinTypeDefine;
  bool operator==(const CoinPatterns&) const = default;
};

// The coins of a pattern laid at `base`, from the last item to the first: a point gives one coin
// at base + (x, y) of its type; row r (the last item is row 1) gives a coin without a type at
// base + (column × pitch x, r × pitch y) for each cell that is 1. Positions are not truncated.
std::vector<ElementRecord> layCoins(const CoinPattern& pattern, eng::Vec2 base, eng::Vec2 pitch);

}  // namespace game
