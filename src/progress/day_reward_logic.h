#pragma once
// The date of the last daily-reward claim, kept for the hub; no screen claims through it. Saved
// under "DayRewardData".

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class Progress;

// The daily-reward record.
struct DayRewardRecord {
  std::string RewardDay;
  int64_t RewardNum = 0;
  template <class IO>
  void fields(IO& io) {
    io("RewardDay", RewardDay);
    io("RewardNum", RewardNum);
  }
};

// The daily-reward model.
class DayRewardLogic {
 public:
  static constexpr std::string_view kSaveKey = "DayRewardData";

  explicit DayRewardLogic(Progress& progress);
  static DayRewardLogic& getInstance();
  void flushData();

  const std::string& getRewardDay() const { return data_.RewardDay; }
  void setRewardDay(std::string day) { data_.RewardDay = std::move(day); }
  int64_t getRewardNum() const { return data_.RewardNum; }
  void setRewardNum(int64_t n) { data_.RewardNum = n; }

 private:
  Progress& progress_;
  DayRewardRecord data_;
};

}  // namespace game
