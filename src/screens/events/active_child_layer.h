#pragma once
// The layout of the events screen: the panel with its title and the two framed tabs down its left
// side, and, on demand, the page of one tab: the online-time chests with their bar, thresholds,
// reward strip and countdown, or the month's sign-in calendar with its buttons and reward strip.

#include <memory>
#include <vector>

#include "engine/text/label.h"
#include "engine/widget/button.h"
#include "ui/cm_blood.h"
#include "ui/cm_image_font.h"
#include "ui/my_base_ui.h"
#include "ui/my_image.h"

namespace game {

// The page of one tab; the screen fills in the reward icons and, on the sign-in page, the days.
class ActivePage : public MyBaseUI {
 public:
  static constexpr double kRewardStep = 100;

  // Where the reward icons of the page go, the first at (0, 0) and each next 100 to the right.
  eng::Handle<eng::Node> rewardRow;
  eng::Handle<eng::Button> GetRewordBtn;
};

// The online-time chests.
class OnlinePage : public ActivePage {
 public:
  static constexpr int kSlots = 8;
  static constexpr double kSlotStep = 83;

  std::vector<eng::Handle<MyImage>> BoxPic;  // slot k at k - 1
  eng::Handle<CMBlood> ProcessPic;
  // The threshold minutes under each slot; the screen fills those that have a chest.
  std::vector<eng::Handle<CMImageFont>> minuteLabs;
  eng::Handle<eng::Label> onLineTimesLab;
  eng::Handle<CMImageFont> LastTimeLab;
};

// The sign-in calendar.
class QianDaoPage : public ActivePage {
 public:
  static constexpr int kColumns = 7;
  static constexpr double kColumnStep = 95;
  static constexpr double kRowStep = 56;  // five rows stay clear of the reward strip below
  static constexpr double kFirstRowY = 130;

  eng::Handle<eng::Label> DateLab;
  // The calendar backdrop: the screen adds the day cells to it, day 1 at cellPlace(1).
  eng::Handle<MyImage> calendar;
  std::vector<eng::Handle<MyImage>> DatePics;  // day i at i - 1
  eng::Handle<eng::Button> QianDaoBtn;
  eng::Handle<MyImage> QianDaoDone;

  // The centre of day i's cell on the backdrop: columns left to right, rows from the top.
  static eng::Vec2 cellPlace(int day);
};

// The events screen's panel and tabs.
class ActiveChildLayer : public MyBaseUI {
 public:
  void initUI();
  // A new page of tab 1 (chests) or 2 (sign-in), not yet added; nothing for another number.
  static std::shared_ptr<ActivePage> getChildLayer(int tab);

  eng::Handle<MyImage> bgLayer;
  eng::Handle<eng::Button> OnlineTabBtn;
  eng::Handle<eng::Button> QianDaoTabBtn;
  eng::Handle<MyImage> OnlineTabBtnTips;
  eng::Handle<eng::Label> OnlineTabBtnTipsLab;
  eng::Handle<MyImage> QianDaoTabBtnTips;
  eng::Handle<eng::Label> QianDaoTabBtnTipsLab;
};

}  // namespace game
