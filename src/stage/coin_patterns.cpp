/*
 * Flattens a coin pattern into single-coin records in one backward walk, placing a point by its
 * own coordinates and a grid row by its place in the list.
 */
#include "stage/coin_patterns.h"

namespace game {

std::vector<ElementRecord> layCoins(const CoinPattern& pattern, eng::Vec2 base, eng::Vec2 pitch) {
  std::vector<ElementRecord> coins;
  const size_t n = pattern.size();
  for (size_t k = n; k-- > 0;) {
    // Points take up a row number too: of 3 items, k = 2 is row 1 and k = 0 is row 3, whatever
    // their kinds.
    const double row = static_cast<double>(n - k);  // the item at position k + 1 of n is row n - k
    if (const auto* point = std::get_if<CoinPoint>(&pattern[k])) {
      coins.push_back({.uTp = ElementKind::Coins, .tp = point->tp, .offset = base + eng::Vec2{point->x, point->y}});
      continue;
    }
    const auto& cells = std::get<CoinRow>(pattern[k]).cells;
    for (size_t c = 0; c < cells.size(); ++c) {
      if (cells[c] != 1) continue;
      const double column = static_cast<double>(c + 1);
      coins.push_back({.uTp = ElementKind::Coins, .offset = base + eng::Vec2{column * pitch.x, row * pitch.y}});
    }
  }
  return coins;
}

}  // namespace game
