#pragma once
// The player's places on the two shipped boards of rivals: endless scores and coins held. The
// places live in the player record; this model saves nothing of its own.

#include <cstdint>

namespace game {

class Progress;

// The ranking model.
class RankLogic {
 public:
  explicit RankLogic(Progress& progress) : progress_(progress) {}
  static RankLogic& getInstance();

  // The coins place for the coins plus n, stored (not saved); gives the old place minus the new.
  int64_t flushCoinsRank(int64_t n);
  // A new endless best moves the endless place, with a toast; any other score does nothing.
  void flushAchieveRank(int64_t points);

  // The place of a value: 1 at or above row 1's score, else the first row from row 2 whose score
  // it reaches, else the last row. Nothing on an empty board.
  int64_t endlessPlace(int64_t points) const;
  int64_t coinsPlace(int64_t coins) const;

 private:
  Progress& progress_;
};

}  // namespace game
