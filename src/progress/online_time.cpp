// Online-time chests of the day and the monthly sign-in calendar.
#include <cstdio>

#include "data/counts.h"
#include "data/data_manager.h"
#include "data/game_clock.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"

namespace game {
namespace {

// The full local date and month: a later month or year never reads as the same day or month.
std::string dateKey(const FormatTime& t) { return t.yearText() + "-" + t.monthText() + "-" + t.dayText(); }
std::string monthKey(const FormatTime& t) { return t.yearText() + "-" + t.monthText(); }

}  // namespace

// Rebuilds the chest list from the table, then starts the day's count over if the date has
// changed. The other chest methods read this list, and while it is empty no chest is ready and no
// time is counted.
void PlayerInfoLogic::initLineGift() {
  data_.onLineGiftInfos.clear();
  const auto& rows = progress_.data().table<OnLineRow>();
  for (int64_t p = 1; p <= static_cast<int64_t>(rows.runLength()); ++p) {
    const OnLineRow& row = *rows.at(p);
    data_.onLineGiftInfos.push_back(
        {.id = row.id, .LogIn_days = row.LogIn_days, .LogIn_Rewards = row.LogIn_Rewards.text});
  }
  // A saved count beyond the chests of the table means they are all taken.
  const auto chests = static_cast<int64_t>(data_.onLineGiftInfos.size());
  if (data_.onLineGifts > chests) data_.onLineGifts = chests;

  const std::string today = dateKey(progress_.clock().formatTime());
  // Only a date equal to the saved one keeps the chests taken and the time gathered so far.
  if (data_.onLineDay.text != today) {
    data_.onLineGifts = 0;
    data_.onLineTimes = 0;
    data_.onLineDay.text = today;
    flushData();
  }
}

void PlayerInfoLogic::onLineGiftLogic(int64_t seconds) {
  // Once all chests are taken, time is no longer counted.
  if (data_.onLineGifts >= static_cast<int64_t>(data_.onLineGiftInfos.size())) return;
  data_.onLineTimes = gainCount(data_.onLineTimes, seconds);
  // The total decides, not the number of calls: steps of 1 save at 5, 10, 15. During a run the
  // time still adds up in memory.
  if (data_.onLineTimes % 5 == 0 && progress_.showSceneInd() == ShowSceneInd::Main) flushData();
}

bool PlayerInfoLogic::chestReady() const {
  const auto next = static_cast<size_t>(data_.onLineGifts);
  // The count of chests taken is also the index of the next one: with 2 taken, index 2 is the
  // third chest. LogIn_days is compared with the online time gathered today.
  return next < data_.onLineGiftInfos.size() && data_.onLineGiftInfos[next].LogIn_days <= data_.onLineTimes;
}

std::optional<RewardList> PlayerInfoLogic::getLineGiftInfo() const {
  if (!chestReady()) return std::nullopt;
  const std::string& text = data_.onLineGiftInfos[static_cast<size_t>(data_.onLineGifts)].LogIn_Rewards;
  return RewardList{.text = text, .items = parseRewards(text)};
}

void PlayerInfoLogic::getLineGift() {
  // Fetched before the count goes up, because afterwards the same call would speak of the next
  // chest.
  auto rewards = getLineGiftInfo();
  if (!rewards) return;
  // Counted before the rewards are credited, so that every save made while crediting has it.
  data_.onLineGifts += 1;
  // The time is not reset by a claim, so thresholds run from the start of the day: with 60 and
  // 180, the second chest needs 120 more, not 180.
  flushData();
  progress_.showRewards(rewards->items);
}

std::optional<OnLineGiftInfo> PlayerInfoLogic::getLineGiftAllInfos() const {
  const auto next = static_cast<size_t>(data_.onLineGifts);
  if (next >= data_.onLineGiftInfos.size()) return std::nullopt;
  return data_.onLineGiftInfos[next];
}

void PlayerInfoLogic::initQianMonth() {
  const FormatTime now = progress_.clock().formatTime();
  const auto days = static_cast<size_t>(now.daysInMonth);
  const std::string month = monthKey(now);
  // A new month clears all the marks, while a wrong length within the same month keeps the marks
  // that fit. Neither case saves.
  if (data_.QianMonth.text != month) {
    data_.QianMonth.text = month;
    data_.QianDaoInfos.assign(days, 0);
  } else if (data_.QianDaoInfos.size() != days) {
    data_.QianDaoInfos.resize(days, 0);
  }
}

std::vector<int64_t>& PlayerInfoLogic::getQianDaoInfos() {
  // The calendar is brought up to date first, so the caller never gets last month's marks.
  initQianMonth();
  return data_.QianDaoInfos;
}

std::vector<int64_t> PlayerInfoLogic::getActiveDoneNum() {
  const std::vector<int64_t>& days = getQianDaoInfos();
  const auto today = static_cast<size_t>(progress_.clock().formatTime().day);
  // Day 1 sits in slot 0. Any mark other than RewardTaken still leaves something to do today.
  const bool canSign =
      today >= 1 && today <= days.size() && days[today - 1] != static_cast<int64_t>(SignIn::RewardTaken);
  // The chest comes first and the sign-in second, each as 1 or 0.
  return {chestReady() ? 1 : 0, canSign ? 1 : 0};
}

}  // namespace game
