/*
 * Finds the player's place on a board by comparing a value with the score of each row from the
 * top, and stores it in the player record without saving. The old place is read before the new one
 * is stored, since the difference is what gets reported.
 */
#include "progress/rank_logic.h"

#include "data/counts.h"
#include "data/data_manager.h"
#include "progress/feedback.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"

namespace game {
namespace {

template <class Row>
int64_t placeOn(const DataTable<Row>& board, int64_t value, int64_t unchanged) {
  const auto rows = static_cast<int64_t>(board.runLength());
  if (rows == 0) return unchanged;
  if (value >= board.at(1)->F) return 1;
  // The first row reached wins, which takes the rows as sorted from the highest score: with 900,
  // 500 and 100, a value of 600 gives 2 and 50 gives 3.
  for (int64_t p = 2; p <= rows; ++p) {
    if (board.at(p)->F <= value) return p;
  }
  return rows;
}

}  // namespace

RankLogic& RankLogic::getInstance() { return Progress::instance().rank(); }

int64_t RankLogic::endlessPlace(int64_t points) const {
  return placeOn(progress_.data().table<Rank1Row>(), points, progress_.player().getRank());
}

int64_t RankLogic::coinsPlace(int64_t coins) const {
  return placeOn(progress_.data().table<Rank2Row>(), coins, progress_.player().getCoinsRank());
}

int64_t RankLogic::flushCoinsRank(int64_t n) {
  PlayerInfoLogic& player = progress_.player();
  const int64_t old = player.getCoinsRank();
  const int64_t place = coinsPlace(addCount(player.getCoins(), n));
  player.setCoinsRank(place);
  return old - place;
}

void RankLogic::flushAchieveRank(int64_t points) {
  PlayerInfoLogic& player = progress_.player();
  // The best score is only read here, so a caller must store a new best after this call; stored
  // earlier, it would equal points and end the method.
  if (points <= player.getEndlessMaxPoints()) return;
  const int64_t old = player.getRank();
  const int64_t place = endlessPlace(points);
  player.setRank(place);
  progress_.feedback().toast("恭喜您打破记录,排行上升" + std::to_string(old - place) + "名", kToastZ);
}

}  // namespace game
