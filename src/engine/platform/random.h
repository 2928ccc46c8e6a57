#pragma once
// Seeded sources of chance: the same seed and the same calls give the same numbers on every machine.

#include <cstdint>
#include <random>

#include "engine/base/current.h"

namespace eng {

// One seeded generator. The numbers depend only on the seed and the calls made, not on the
// standard library, so that a recorded game replays anywhere.
class Random {
 public:
  explicit Random(uint64_t seed) { reseed(seed); }
  void reseed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  // A whole number from `lo` to `hi`, both included; the bounds may come in either order.
  int64_t range(int64_t lo, int64_t hi);
  // A real number in [0, 1).
  double real();
  // A real number in [lo, hi).
  double real(double lo, double hi) { return lo + (hi - lo) * real(); }

 private:
  uint64_t seed_ = 0;
  std::mt19937_64 engine_;
};

// The game's chance: what the rules draw (drops, spawns, rewards). Tests fix its seed.
class GameRandom final : public Random, public Current<GameRandom> {
 public:
  explicit GameRandom(uint64_t seed) : Random(seed) {}
};

// Chance for looks only (particles, scenery), kept apart so that drawing more or fewer of them
// never changes the game.
class CosmeticRandom final : public Random, public Current<CosmeticRandom> {
 public:
  explicit CosmeticRandom(uint64_t seed) : Random(seed) {}
};

}  // namespace eng
