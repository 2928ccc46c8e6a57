#pragma once
// The player record, saved under "PlayerInfoData".

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/record_io.h"
#include "data/value.h"

namespace game {

// Goods of one id in the bag.
struct BagEntry {
  int64_t num = 0;
  template <class IO>
  void fields(IO& io) {
    io("num", num);
  }
};

// A row of the online-time table as the record keeps it.
struct OnLineGiftInfo {
  int64_t id = 0;
  int64_t LogIn_days = 100;
  std::string LogIn_Rewards;
  template <class IO>
  void fields(IO& io) {
    io("id", id);
    io("LogIn_days", LogIn_days);
    io("LogIn_Rewards", LogIn_Rewards);
  }
};

// Sign-in state of one day of the month.
enum class SignIn : int64_t { NotSigned = 0, Signed = 1, RewardTaken = 2 };

// Every saved field of the player, with its default.
struct PlayerRecord {
  static constexpr int64_t kFightToolSlots = 5;

  std::string name = "邪神";
  int64_t id = 0;
  int64_t lv = 1;
  int64_t coins = 1000;
  int64_t diamonds = 100;
  int64_t power = 10;
  int64_t powerReTimes = 0;  // the game-clock second at which the next stamina point is due; 0 none
  int64_t rank = 5000;
  int64_t score = 0;
  std::vector<int64_t> skillInfo{0, 0, 0};
  std::map<int64_t, BagEntry> bagInfo;
  int64_t maxFightScore = 0;
  int64_t newGuidStep = 0;  // 0 before the first run, 1 to 9 the hub steps, -1 done
  Value fightGuidStep{ValueTable()};
  int64_t tipGuidStep = 0;
  std::vector<double> baozVal{0, 0};  // berserk charges, then the power gauge
  bool doTiyan = false;
  bool isFirstWujin = true;
  int64_t endlessMaxPoints = 0;
  int64_t haveNewGoods = 0;
  std::vector<int64_t> FightToolInfos = std::vector<int64_t>(kFightToolSlots, 0);
  std::vector<int64_t> openGamSys = std::vector<int64_t>(5, 0);
  int64_t coinsRank = 5000;
  int64_t freePetNum = 0;
  TextOrZero onLineDay;  // the local date "YYYY-MM-DD" that the online time belongs to
  int64_t onLineTimes = 0;
  int64_t onLineGifts = 0;
  std::vector<OnLineGiftInfo> onLineGiftInfos;
  TextOrZero QianMonth;  // the month "YYYY-MM" of the sign-in calendar
  std::vector<int64_t> QianDaoInfos;
  int64_t NewGuidSkipNum = 0;

  template <class IO>
  void fields(IO& io) {
    io("name", name);
    io("id", id);
    io("lv", lv);
    io("coins", coins);
    io("diamonds", diamonds);
    io("power", power);
    io("powerReTimes", powerReTimes);
    io("rank", rank);
    io("score", score);
    io("skillInfo", skillInfo);
    io("bagInfo", bagInfo);
    io("maxFightScore", maxFightScore);
    io("newGuidStep", newGuidStep);
    io("fightGuidStep", fightGuidStep);
    io("tipGuidStep", tipGuidStep);
    io("baozVal", baozVal);
    io("doTiyan", doTiyan);
    io("isFirstWujin", isFirstWujin);
    io("endlessMaxPoints", endlessMaxPoints);
    io("haveNewGoods", haveNewGoods);
    io("FightToolInfos", FightToolInfos);
    io("openGamSys", openGamSys);
    io("coinsRank", coinsRank);
    io("freePetNum", freePetNum);
    io("onLineDay", onLineDay);
    io("onLineTimes", onLineTimes);
    io("onLineGifts", onLineGifts);
    io("onLineGiftInfos", onLineGiftInfos);
    io("QianMonth", QianMonth);
    io("QianDaoInfos", QianDaoInfos);
    io("NewGuidSkipNum", NewGuidSkipNum);
  }
  void check();
};

}  // namespace game
