// Stamina: spending and gaining points, and the hub's regeneration step.
#include "data/counts.h"
#include "data/game_clock.h"
#include "progress/feedback.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"

namespace game {
namespace {

// Minutes, ":" and seconds without leading zeros: 599 is "9:59", 65 is "1:5".
std::string countdownText(int64_t r) {
  const int64_t minutes = r / 60;
  return std::to_string(minutes) + ":" + std::to_string(r - 60 * minutes);
}

}  // namespace

bool PlayerInfoLogic::addPower(int64_t n, bool clamp) {
  if (addCount(data_.power, n, kMaxStamina) < 0) {
    toast("体力不足！", kRefusalToastZ);
    progress_.feedback().openShop(ShopPage::Stamina);
    return false;
  }
  data_.power = addCount(data_.power, n, kMaxStamina);
  if (clamp) {
    data_.power = std::min(data_.power, kPowerCap);
  } else if (n >= 0) {
    toast("获得体力：" + std::to_string(n), kToastZ);
    progress_.feedback().playSound("ChangeSceen");
  }
  if (data_.power < kPowerCap && data_.powerReTimes == 0) data_.powerReTimes = nowSeconds() + kPowerPeriod;
  flushData();
  return true;
}

StaminaView PlayerInfoLogic::PowerResumeLogic() {
  StaminaView view{.power = data_.power};
  const int64_t stamp = data_.powerReTimes;
  if (stamp == 0) return view;
  step(view);
  // The moved stamp is saved together with the points it credited; otherwise a restart before
  // the record's next save would credit the same points again.
  if (data_.powerReTimes != stamp) flushData();
  return view;
}

void PlayerInfoLogic::step(StaminaView& view) {
  auto full = [&] {
    data_.powerReTimes = 0;
    view.power = data_.power;
    view.countdown = "";
    view.showMax = true;
  };
  if (data_.power >= kPowerRegenUpTo) return full();

  const int64_t now = nowSeconds();
  const int64_t stamp = data_.powerReTimes;
  const int64_t overdue = now - stamp;
  if (overdue >= 1000) {
    // Away long enough: five points at once, with their toast, whatever the count was.
    addPower(5);
    return full();
  }
  if (overdue >= 0) {
    // Due now, or missed by up to one period (a run, a restart or a skipped second): this point.
    addPower(1, true);
    if (data_.power >= kPowerRegenUpTo) return full();
    int64_t next = stamp + kPowerPeriod;
    if (overdue >= kPowerPeriod) {
      // A second period has passed as well: its point with toast and sound, never beyond five.
      addPower(1);
      if (data_.power >= kPowerRegenUpTo) return full();
      next += kPowerPeriod;
    }
    data_.powerReTimes = next;
  }
  view.power = data_.power;
  view.countdown = countdownText(data_.powerReTimes - now);
  view.showMax = false;
}

}  // namespace game
