#pragma once
// The player's own model: nickname, coins and diamonds, stamina and its regeneration, places on
// the boards, tutorial counters, bag, fight items, free pet draws, the drop index, the online time
// of the day and the monthly sign-in. Saved under "PlayerInfoData".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/reward_item.h"
#include "data/table_fields.h"
#include "progress/drop_index.h"
#include "progress/player_record.h"

namespace game {

class Progress;

// What the hub's stamina labels show after a regeneration step. A label without a value keeps
// what it shows.
struct StaminaView {
  int64_t power = 0;
  std::optional<std::string> countdown;  // "9:59"; empty while "MAX" shows
  std::optional<bool> showMax;
};

// The player model.
class PlayerInfoLogic {
 public:
  static constexpr std::string_view kSaveKey = "PlayerInfoData";
  static constexpr int64_t kPowerPeriod = 600;   // seconds per regenerated point
  static constexpr int64_t kPowerRegenUpTo = 5;  // the hub regenerates up to this
  static constexpr int64_t kPowerCap = 10;

  explicit PlayerInfoLogic(Progress& progress);
  static PlayerInfoLogic& getInstance();

  void flushData();
  PlayerRecord& data() { return data_; }
  const PlayerRecord& data() const { return data_; }

  // Currencies; a negative amount is a spend, refused whole when the balance would fall below 0.
  bool addCoins(int64_t n);
  bool addDiamonds(int64_t n);
  // Kind 0 coins, 1 diamonds, 3 pet fragments; any other kind changes nothing.
  bool addMoney(int64_t kind, int64_t n);
  void addFreePet(int64_t n);
  bool addGoods(int64_t goodsId, int64_t n);

  // Stamina: clamp caps the result at 10 and shows nothing.
  bool addPower(int64_t n, bool clamp = false);
  // The hub's stamina step, once a second: credits due and overdue points and says what the
  // labels show afterwards.
  StaminaView PowerResumeLogic();

  // Drops.
  void InitDropSortById();
  std::optional<RewardItem> getInfoById(int64_t group);
  // `getDropInfosByIds`: the picks of a drop-group text ("20-1|21-1"), in order.
  std::vector<RewardItem> getDropInfosByIds(std::string_view dropList);
  const DropIndex& drops() const { return drops_; }

  // Online time and sign-in.
  void initLineGift();
  void onLineGiftLogic(int64_t seconds);
  std::optional<RewardList> getLineGiftInfo() const;
  void getLineGift();
  std::optional<OnLineGiftInfo> getLineGiftAllInfos() const;
  void initQianMonth();
  // The record's own sign-in list for the current month (rolled over first when the month changed).
  std::vector<int64_t>& getQianDaoInfos();
  // {1 when a chest can be opened now, 1 when today can still be signed or its reward taken}.
  std::vector<int64_t> getActiveDoneNum();

  // Accessors the other floors use; setters do not save.
  const std::string& getName() const { return data_.name; }
  void setName(std::string name) { data_.name = std::move(name); }
  int64_t getLv() const { return data_.lv; }
  int64_t getCoins() const { return data_.coins; }
  int64_t getDiamonds() const { return data_.diamonds; }
  int64_t getPower() const { return data_.power; }
  int64_t getPowerReTimes() const { return data_.powerReTimes; }
  void setPowerReTimes(int64_t t) { data_.powerReTimes = t; }
  int64_t getRank() const { return data_.rank; }
  void setRank(int64_t r) { data_.rank = r; }
  int64_t getCoinsRank() const { return data_.coinsRank; }
  void setCoinsRank(int64_t r) { data_.coinsRank = r; }
  int64_t getNewGuidStep() const { return data_.newGuidStep; }
  void setNewGuidStep(int64_t s) { data_.newGuidStep = s; }
  int64_t getNewGuidSkipNum() const { return data_.NewGuidSkipNum; }
  void setNewGuidSkipNum(int64_t n) { data_.NewGuidSkipNum = n; }
  bool getDoTiyan() const { return data_.doTiyan; }
  void setDoTiyan(bool b) { data_.doTiyan = b; }
  std::vector<int64_t>& getFightToolInfos() { return data_.FightToolInfos; }
  void setFightToolInfos(std::vector<int64_t> tools);
  const std::vector<double>& getBaozVal() const { return data_.baozVal; }
  void setBaozVal(double mpPoint, double mpVal) { data_.baozVal = {mpPoint, mpVal}; }
  int64_t getMaxFightScore() const { return data_.maxFightScore; }
  void setMaxFightScore(int64_t s) { data_.maxFightScore = s; }
  int64_t getEndlessMaxPoints() const { return data_.endlessMaxPoints; }
  void setEndlessMaxPoints(int64_t s) { data_.endlessMaxPoints = s; }
  int64_t getFreePetNum() const { return data_.freePetNum; }
  void setFreePetNum(int64_t n) { data_.freePetNum = n; }
  const std::vector<OnLineGiftInfo>& getOnLineGiftInfos() const { return data_.onLineGiftInfos; }
  int64_t getOnLineGifts() const { return data_.onLineGifts; }
  int64_t getOnLineTimes() const { return data_.onLineTimes; }
  void setQianDaoInfos(std::vector<int64_t> days) { data_.QianDaoInfos = std::move(days); }

 private:
  int64_t nowSeconds() const;
  void step(StaminaView& view);
  bool chestReady() const;
  void toast(const std::string& text, int z);

  Progress& progress_;
  PlayerRecord data_;
  DropIndex drops_;
};

}  // namespace game
