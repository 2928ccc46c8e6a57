/*
 * Holds the player's record in memory, changes its coins, diamonds, free pet draws, bag goods and
 * fight items, and turns drop groups into reward picks. A coin or diamond change is tested against
 * the balance first, then applied, saved and announced, so a refused spend leaves the record
 * untouched. Coin changes also move the coins place and feed the spending tasks. The picks come
 * from an index that Progress::startUp builds through InitDropSortById.
 */
#include "progress/player_info_logic.h"

#include "data/counts.h"
#include "data/data_manager.h"
#include "data/game_clock.h"
#include "progress/feedback.h"
#include "progress/pet_logic.h"
#include "progress/progress.h"
#include "progress/rank_logic.h"
#include "progress/saved_record.h"
#include "progress/task_logic.h"

namespace game {

PlayerInfoLogic::PlayerInfoLogic(Progress& progress)
    : progress_(progress), data_(readRecord<PlayerRecord>(progress.gameData(), kSaveKey)) {}

PlayerInfoLogic& PlayerInfoLogic::getInstance() { return Progress::instance().player(); }

void PlayerInfoLogic::flushData() { writeRecord(progress_.gameData(), kSaveKey, data_); }

void PlayerInfoLogic::toast(const std::string& text, int z) { progress_.feedback().toast(text, z); }

int64_t PlayerInfoLogic::nowSeconds() const { return progress_.clock().nowSeconds(); }

bool PlayerInfoLogic::addCoins(int64_t n) {
  if (addCount(data_.coins, n) < 0) {
    toast("金币不足！", kRefusalToastZ);
    return false;
  }
  // flushCoinsRank adds n to the held coins itself, so it must run before the balance moves:
  // spending 300 of 1000 ranks 700, whereas afterwards it would rank 400. The flushData below
  // saves the new place too.
  progress_.rank().flushCoinsRank(n);
  data_.coins = addCount(data_.coins, n);
  flushData();
  progress_.feedback().coinsChanged();
  if (n < 0) {
    toast("消耗金币：" + std::to_string(-n), kToastZ);
    TaskLogic& tasks = progress_.tasks();
    tasks.addTaskRecord(3, 10, 0, -n);
    tasks.callCompleteTask();
  } else {
    toast("获得金币：" + std::to_string(n), kToastZ);
    progress_.feedback().playSound("BuyCoin");
  }
  return true;
}

bool PlayerInfoLogic::addDiamonds(int64_t n) {
  if (addCount(data_.diamonds, n) < 0) {
    toast("钻石不足，土豪请充值！", kRefusalToastZ);
    return false;
  }
  data_.diamonds = addCount(data_.diamonds, n);
  flushData();
  if (n < 0) {
    toast("消耗钻石：" + std::to_string(-n), kToastZ);
  } else {
    toast("获得钻石：" + std::to_string(n), kToastZ);
    progress_.feedback().playSound("BuyDiamond");
  }
  return true;
}

bool PlayerInfoLogic::addMoney(int64_t kind, int64_t n) {
  auto currency = currencyOfMoneyKind(kind);
  return currency && progress_.addCurrency(*currency, n);
}

void PlayerInfoLogic::addFreePet(int64_t n) {
  data_.freePetNum = gainCount(data_.freePetNum, n);
  flushData();
}

bool PlayerInfoLogic::addGoods(int64_t goodsId, int64_t n) {
  if (n < 0) return false;
  // operator[] creates an entry with num 0 for goods the bag has not held yet.
  data_.bagInfo[goodsId].num = addCount(data_.bagInfo[goodsId].num, n);
  data_.haveNewGoods = 1;
  flushData();
  return true;
}

void PlayerInfoLogic::setFightToolInfos(std::vector<int64_t> tools) {
  // Progress::creditItem indexes these slots by number, so there must be five: a shorter list is
  // padded with 0, a longer one cut.
  tools.resize(PlayerRecord::kFightToolSlots, 0);
  data_.FightToolInfos = std::move(tools);
}

void PlayerInfoLogic::InitDropSortById() { drops_.build(progress_.data()); }

std::optional<RewardItem> PlayerInfoLogic::getInfoById(int64_t group) { return drops_.pick(group, progress_.random()); }

std::vector<RewardItem> PlayerInfoLogic::getDropInfosByIds(std::string_view dropList) {
  std::vector<RewardItem> picks;
  auto draws = parseDropList(dropList);
  if (!draws) return picks;
  for (const DropDraw& draw : *draws) {
    for (int64_t i = 0; i < draw.count; ++i) {
      // A draw that yields no pick is skipped, so the list can be shorter than the sum of the
      // counts.
      if (auto pick = getInfoById(draw.group)) picks.push_back(*pick);
    }
  }
  return picks;
}

}  // namespace game
