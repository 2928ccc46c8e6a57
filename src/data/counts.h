#pragma once
// Bounds of the counts that the player's records keep, and additions that stay within them.
//
// Coins, diamonds, fragments, draws, fight items, goods, scores and task counters stay at or below
// kMaxCount: nine digits, which every place that shows a count can hold ("99999w" in the top
// bar), and far below where adding two counts could overflow or the table text (14 significant
// digits) could round them. Stamina stays at or below kMaxStamina, which its box shows beside its
// countdown.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

inline constexpr int64_t kMaxCount = 999'999'999;
inline constexpr int64_t kMaxStamina = 999;

// count + n without overflow, held at `most` when it would go higher. It may fall below 0, which
// the callers refuse.
constexpr int64_t addCount(int64_t count, int64_t n, int64_t most = kMaxCount) {
  int64_t sum = 0;
  if (__builtin_add_overflow(count, n, &sum)) return n > 0 ? most : std::numeric_limits<int64_t>::min();
  return std::min(sum, most);
}

// count + n held within 0..most, for counts that a gain raises and nothing spends below 0.
constexpr int64_t gainCount(int64_t count, int64_t n, int64_t most = kMaxCount) {
  return std::max<int64_t>(0, addCount(count, n, most));
}

// A loaded count put back within 0..most: below 0 takes `fallback`, above `most` is held at it.
constexpr void boundCount(int64_t& count, int64_t fallback = 0, int64_t most = kMaxCount) {
  if (count < 0) count = fallback;
  count = std::min(count, most);
}

}  // namespace game
