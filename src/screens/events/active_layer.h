#pragma once
// The events screen: the day's online-time chests, opened one at a time as the seconds online
// reach their thresholds, and the month's sign-in calendar, where today can be signed once and its
// reward then taken once. Both tabs read the player model; a page is built anew on every switch.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/game_clock.h"
#include "data/reward_item.h"
#include "screens/events/active_child_layer.h"
#include "shell/screen.h"
#include "shell/screen_args.h"

namespace game {

class ActiveLayer : public Screen {
 public:
  enum class Tab { None = 0, Online = 1, QianDao = 2 };

  explicit ActiveLayer(const ScreenArg& arg = {});
  void onEnter() override;
  void ClickBack() override;

  void clickOnlineTab();
  void clickQianDaoTab();
  void Reflush(Tab tab);
  // The chest page's update; without `once` it runs again a second later, bound to the screen.
  void onLogic(bool once = false);
  // The tip dots of the two tabs.
  void reflshLayer();

  Tab SelectInd = Tab::None;
  eng::Handle<ActiveChildLayer> childLayer;
  eng::Handle<ActivePage> TabChildLayer;
  eng::Handle<eng::Button> OnlineTabBtn, QianDaoTabBtn;

 private:
  void init();
  void buildOnlinePage(OnlinePage& page);
  void buildQianDaoPage(QianDaoPage& page);
  void showRewardIcons(ActivePage& page, const std::vector<RewardItem>& items);
  void claimChest();
  void signIn();
  void takeSignInReward();
  // True when today is still the day the sign-in page was built for; otherwise the page is built
  // anew, so that no press acts on another day's or month's list.
  bool signInPageIsCurrent();

  bool entered_ = false;
  // The date the sign-in page shows.
  std::optional<FormatTime> signDate_;
};

// "2f5m": the whole minutes, "f", the seconds, "m", without leading zeros; none below 0.
std::string onlineCountdown(int64_t secondsLeft);
// "当前日期：2026年01月5日".
std::string signInDateText(const FormatTime& date);

}  // namespace game
