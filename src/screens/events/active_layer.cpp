/*
 * Drives the events screen from the player's saved progress. Reflush is the centre: it drops the
 * shown page, takes a blank one from the layout and fills it from current data, and tab changes,
 * chest claims and a chest becoming ready all pass through it. onLogic runs once a second to
 * update the countdown and to notice a ready chest. The sign-in handlers instead change their page
 * in place, after checking that it was built for today. reflshLayer sets the numbers on the tabs.
 */
#include "screens/events/active_layer.h"

#include <algorithm>
#include <vector>

#include "data/data_manager.h"
#include "engine/action/perform_with_delay.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "shell/main_scene.h"
#include "shell/my_app.h"
#include "shell/reward_views.h"
#include "ui/effects.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

// Names the repeating action, so that onLogic can stop the pending one before it schedules the
// next.
constexpr int kLoopTag = 9101;
constexpr double kLoopPeriod = 1;
constexpr const char* kTabOn = "Ui/Public/Btn/Public_Btn_018b.png";
constexpr const char* kTabOff = "Ui/Public/Btn/Public_Btn_018a.png";
constexpr const char* kChestTaken = "pic/Ui/Activity/Activity_Props_01c.png";
constexpr const char* kChestReady = "pic/Ui/Activity/Activity_Props_01a.png";
constexpr const char* kToday = "pic/Ui/Activity/Activity_Dialog_05a.png";
constexpr const char* kOtherDay = "pic/Ui/Activity/Activity_Dialog_05b.png";
constexpr const char* kCheckMark = "pic/Ui/Public/Label/Public_Label_033.png";

std::string minutesText(int64_t seconds) { return std::to_string(seconds / 60) + "分钟"; }

void addCheckMark(MyImage& cell) {
  auto mark = eng::Node::create<MyImage>();
  mark->setSprite(kCheckMark);
  mark->setScale(0.6);
  mark->setPosition(0, -8);
  cell.addChild(mark, 2);
}

// Compares the calendar date and ignores the time of day.
bool sameDay(const FormatTime& a, const FormatTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

}  // namespace

// 125 seconds become "2f5m", without a leading zero; a negative remainder shows as "0f0m". f and m
// are characters of the countdown's picture font.
std::string onlineCountdown(int64_t secondsLeft) {
  const int64_t r = std::max<int64_t>(secondsLeft, 0);
  return std::to_string(r / 60) + "f" + std::to_string(r % 60) + "m";
}

std::string signInDateText(const FormatTime& date) {
  return "当前日期：" + date.yearText() + "年" + date.monthText() + "月" + std::to_string(date.day) + "日";
}

ActiveLayer::ActiveLayer(const ScreenArg&) {
  setContentSize({1280, 720});
  if (auto* scene = dynamic_cast<MainScene*>(app().getRunningScene())) scene->SetPublicViewState(2);
}

void ActiveLayer::onEnter() {
  Screen::onEnter();
  // A second entry must not add another layout on top of the first.
  if (entered_) return;
  entered_ = true;
  // The layout must exist first: both calls below work on what init creates.
  init();
  onLogic();
  reflshLayer();
}

void ActiveLayer::init() {
  auto child = eng::Node::create<ActiveChildLayer>();
  child->initUI();
  addChild(child);
  childLayer = child;
  OnlineTabBtn = child->OnlineTabBtn;
  QianDaoTabBtn = child->QianDaoTabBtn;
  // The tabs are the screen's own children: their handlers cannot outlive it.
  addButtonTouch(OnlineTabBtn.lock(), {.listener = [this](int) { clickOnlineTab(); }, .PressClick = true});
  addButtonTouch(QianDaoTabBtn.lock(), {.listener = [this](int) { clickQianDaoTab(); }, .PressClick = true});
  clickOnlineTab();
}

void ActiveLayer::ClickBack() { app().gotoLayer("MainLayer", {}, ChangeEffect{.efInd = 1, .bgInd = 1}); }

void ActiveLayer::clickOnlineTab() {
  // Pressing the open tab does nothing, so its page is not rebuilt.
  if (SelectInd == Tab::Online) return;
  Reflush(Tab::Online);
  if (auto* b = OnlineTabBtn.get()) b->setNormalPicture(kTabOn);
  if (auto* b = QianDaoTabBtn.get()) b->setNormalPicture(kTabOff);
}

void ActiveLayer::clickQianDaoTab() {
  if (SelectInd == Tab::QianDao) return;
  Reflush(Tab::QianDao);
  if (auto* b = QianDaoTabBtn.get()) b->setNormalPicture(kTabOn);
  if (auto* b = OnlineTabBtn.get()) b->setNormalPicture(kTabOff);
}

// Replaces the shown page even when the tab stays the same; that is how a claim or a new day gets
// onto the screen.
void ActiveLayer::Reflush(Tab tab) {
  ActiveChildLayer* layout = childLayer.get();
  if (!layout) return;
  SelectInd = tab;
  // Removal may come from the old page's own button: the page is freed at the end of the frame.
  if (auto* old = TabChildLayer.get()) old->removeFromParent();
  TabChildLayer = {};
  // The Tab values must match the page numbers getChildLayer knows, 1 for the chests and 2 for
  // sign-in.
  auto page = ActiveChildLayer::getChildLayer(static_cast<int>(tab));
  if (!page) return;
  layout->bgLayer->addChild(page, 1);
  TabChildLayer = page;
  // One of the two casts succeeds, and it decides which filler runs.
  if (auto* online = dynamic_cast<OnlinePage*>(page.get())) buildOnlinePage(*online);
  if (auto* signIn = dynamic_cast<QianDaoPage*>(page.get())) buildQianDaoPage(*signIn);
  // Brings the countdown and the bar up to date at once, without touching the one-second loop.
  onLogic(true);
}

// Icons go at x = 0, 100, 200 and so on. Earlier icons are not cleared, so this expects the empty
// row of a new page.
void ActiveLayer::showRewardIcons(ActivePage& page, const std::vector<RewardItem>& items) {
  eng::Node* row = page.rewardRow.get();
  if (!row) return;
  double x = 0;
  for (const RewardItem& item : items) {
    auto frame = eng::Node::create<MyImage>();
    frame->setSprite("pic/Ui/Public/Dialog/Public_Dialog_02.png");
    frame->setPosition(x, 0);
    frame->addChild(getRewardIconByData(item), 1);
    row->addChild(frame);
    x += ActivePage::kRewardStep;
  }
}

void ActiveLayer::buildOnlinePage(OnlinePage& page) {
  PlayerInfoLogic& player = app().progress().player();
  const std::vector<OnLineGiftInfo>& rows = player.getOnLineGiftInfos();
  // The number of chests taken is also the index of the next one: with 2 taken, indexes 0 and 1
  // are done and 2 is next. A negative count is raised to 0 first, as the cast would turn it into
  // a huge number.
  const auto taken = static_cast<size_t>(std::max<int64_t>(player.getOnLineGifts(), 0));
  // Table rows beyond the eight pictures get no chest on the page, though they can still be
  // claimed in turn.
  const size_t slots = std::min(rows.size(), page.BoxPic.size());
  // LogIn_days holds seconds of online time here: 1200 is shown as 20.
  for (size_t k = 0; k < slots; ++k) page.minuteLabs[k]->setString(std::to_string(rows[k].LogIn_days / 60));

  eng::Button& collect = *page.GetRewordBtn.get();
  if (taken < rows.size()) {
    for (size_t k = 0; k < std::min(taken, slots); ++k) page.BoxPic[k]->setSprite(kChestTaken);
    if (player.getLineGiftInfo()) {
      // The next row may lie past the last picture when the table has more than eight rows.
      if (taken < slots) page.BoxPic[taken]->setSprite(kChestReady);
      page.onLineTimesLab->setText(minutesText(rows[taken].LogIn_days));
      collect.setEnabled(true);
      // The listener is bound just when a chest is ready, so enabling the button alone would not
      // make it work; onLogic rebuilds the page for that reason.
      addButtonTouch(page.GetRewordBtn.lock(), {.listener = [this](int) { claimChest(); }});
    } else {
      collect.setEnabled(false);
    }
    // The icons show the next chest's contents while it is still being waited for, too.
    if (auto next = player.getLineGiftAllInfos()) showRewardIcons(page, parseRewards(next->LogIn_Rewards));
  } else {
    // All rows are taken: there is no next threshold, so the countdown and the minutes go as well.
    for (size_t k = 0; k < slots; ++k) page.BoxPic[k]->setSprite(kChestTaken);
    collect.setEnabled(false);
    page.LastTimeLab->setVisible(false);
    page.onLineTimesLab->setText("");
  }
  // Chest pictures stand on their bottom centre, also after a swap.
  for (auto& chest : page.BoxPic)
    if (eng::Sprite* sp = chest->getSprite()) sp->setAnchorPoint({0.5, 0});
}

// With once set it refreshes the page and returns; otherwise it also schedules its own next run.
// The online part is skipped while the sign-in tab is open, but the loop keeps going.
void ActiveLayer::onLogic(bool once) {
  auto* page = dynamic_cast<OnlinePage*>(TabChildLayer.get());
  if (SelectInd == Tab::Online && page) {
    PlayerInfoLogic& player = app().progress().player();
    if (player.getLineGiftInfo()) {
      // Just became ready: the page is built anew with the chest ready and the button bound.
      if (!page->GetRewordBtn->isEnabled()) {
        // The nested onLogic call inside Reflush finds the button already enabled by
        // buildOnlinePage, so the rebuild does not repeat itself.
        Reflush(Tab::Online);
        // Reflush has put another page in place; the old pointer must not be used further.
        page = dynamic_cast<OnlinePage*>(TabChildLayer.get());
      }
      if (page) page->LastTimeLab->setVisible(false);
    } else {
      page->GetRewordBtn->setEnabled(false);
      if (auto next = player.getLineGiftAllInfos()) {
        page->LastTimeLab->setVisible(true);
        // Threshold minus time online: 1200 - 1075 leaves 125 seconds, shown as "2f5m".
        page->LastTimeLab->setString(onlineCountdown(next->LogIn_days - player.getOnLineTimes()));
        page->onLineTimesLab->setText(minutesText(next->LogIn_days));
      }
    }
    // One eighth per chest taken, whatever the number of chests.
    if (page) page->ProcessPic->setProgress(static_cast<double>(player.getOnLineGifts()) / OnlinePage::kSlots);
  }
  // Calls coming from Reflush end here, so switching tabs does not restart the second.
  if (once) return;
  // Only one loop: a second start replaces the first.
  stopActionByTag(kLoopTag);
  eng::performWithDelay(
      this, kLoopPeriod, [this] { onLogic(); }, kLoopTag);
}

// Claims through the player's logic, then rebuilds the page so that the chest turns to taken and
// the next one's icons and time appear.
void ActiveLayer::claimChest() {
  PlayerInfoLogic& player = app().progress().player();
  // Checked again at the press, because the state may have changed since the button was bound.
  if (!player.getLineGiftInfo()) return;
  player.getLineGift();
  Reflush(Tab::Online);
  reflshLayer();
}

void ActiveLayer::buildQianDaoPage(QianDaoPage& page) {
  PlayerInfoLogic& player = app().progress().player();
  const FormatTime today = app().progress().clock().formatTime();
  // Remembers which day the page was built for; the button handlers compare it with the clock and
  // use its day as their index.
  signDate_ = today;
  page.DateLab->setText(signInDateText(today));

  // Read after the month check, so that the list is this month's.
  const std::vector<int64_t> days = player.getQianDaoInfos();
  // Days count from 1 and the list from 0, hence i - 1 below. DatePics is filled in the same
  // order.
  for (int i = 1; i <= static_cast<int>(days.size()); ++i) {
    auto cell = eng::Node::create<MyImage>();
    cell->setSprite(i == today.day ? kToday : kOtherDay);
    cell->setPosition(QianDaoPage::cellPlace(i));
    auto number = eng::Node::create<CMImageFont>("Ui/Public/Label/Public_Label_025_c.png", "0,1,2,3,4,5,6,7,8,9");
    number->setAnchorPoint({0.5, 0.5});
    number->setString(std::to_string(i));
    cell->addChild(number, 1);
    // A signed day is marked whether or not its reward has been taken.
    if (days[static_cast<size_t>(i - 1)] != static_cast<int64_t>(SignIn::NotSigned)) addCheckMark(*cell);
    page.calendar->addChild(cell, 1);
    page.DatePics.push_back(cell);
  }

  addButtonTouch(page.QianDaoBtn.lock(), {.listener = [this](int) { signIn(); }});
  // A day without a reward row gets neither icons nor a collect listener.
  if (const DayRewardRow* reward = getData<DayRewardRow>(today.day)) {
    showRewardIcons(page, reward->LogIn_Rewards.items);
    addButtonTouch(page.GetRewordBtn.lock(), {.listener = [this](int) { takeSignInReward(); }});
  }

  const bool hasToday = today.day >= 1 && today.day <= static_cast<int>(days.size());
  // A date outside the list counts as fully done, which turns both buttons off instead of reading
  // past the end.
  const auto state = hasToday ? static_cast<SignIn>(days[static_cast<size_t>(today.day - 1)]) : SignIn::RewardTaken;
  // Not signed: only sign-in works. Signed: only collect works. Reward taken: neither does. The
  // done label covers the sign-in caption in the last two cases.
  page.QianDaoBtn->setEnabled(state == SignIn::NotSigned);
  page.GetRewordBtn->setEnabled(state == SignIn::Signed);
  page.QianDaoDone->setVisible(state != SignIn::NotSigned);
}

// True guarantees that the sign-in page is shown and signDate_ is set, and both handlers use them
// unchecked after it. If the page was built on the 30th and the button is pressed after midnight,
// the page is rebuilt for the new day and this returns false: that press is dropped, and the next
// one acts on the right day.
bool ActiveLayer::signInPageIsCurrent() {
  if (SelectInd != Tab::QianDao || !dynamic_cast<QianDaoPage*>(TabChildLayer.get())) return false;
  if (signDate_ && sameDay(*signDate_, app().progress().clock().formatTime())) return true;
  Reflush(Tab::QianDao);
  return false;
}

void ActiveLayer::signIn() {
  if (!signInPageIsCurrent()) return;
  auto* page = dynamic_cast<QianDaoPage*>(TabChildLayer.get());
  PlayerInfoLogic& player = app().progress().player();
  // A copy: nothing reaches the player until setQianDaoInfos hands it back.
  std::vector<int64_t> days = player.getQianDaoInfos();
  const int d = signDate_->day;
  if (d < 1 || d > static_cast<int>(days.size())) return;
  auto& today = days[static_cast<size_t>(d - 1)];
  // Signing moves a day from NotSigned to Signed and from no other state, so a repeated press
  // cannot undo a taken reward.
  if (today != static_cast<int64_t>(SignIn::NotSigned)) return;

  // The page is changed in place; a rebuild would remove the very label on which the effect plays.
  page->QianDaoBtn->setEnabled(false);
  page->GetRewordBtn->setEnabled(true);
  page->QianDaoDone->setVisible(true);
  playGZEffect(page->QianDaoDone.get(), 0);
  if (static_cast<size_t>(d) <= page->DatePics.size())
    if (MyImage* cell = page->DatePics[static_cast<size_t>(d - 1)].get()) addCheckMark(*cell);
  // today refers into days, so it has to be written before days is moved away.
  today = static_cast<int64_t>(SignIn::Signed);
  player.setQianDaoInfos(std::move(days));
  player.flushData();
}

// Pays out the day's reward, moving the day from Signed to RewardTaken; in another state it
// returns without a credit.
void ActiveLayer::takeSignInReward() {
  if (!signInPageIsCurrent()) return;
  auto* page = dynamic_cast<QianDaoPage*>(TabChildLayer.get());
  PlayerInfoLogic& player = app().progress().player();
  std::vector<int64_t> days = player.getQianDaoInfos();
  const int d = signDate_->day;
  const DayRewardRow* reward = getData<DayRewardRow>(d);
  // The bounds are tested before the element is taken below.
  if (!reward || d < 1 || d > static_cast<int>(days.size())) return;
  auto& today = days[static_cast<size_t>(d - 1)];
  if (today != static_cast<int64_t>(SignIn::Signed)) return;

  page->GetRewordBtn->setEnabled(false);
  // Marked taken and saved before the credit, whose own saves then carry it.
  today = static_cast<int64_t>(SignIn::RewardTaken);
  player.setQianDaoInfos(std::move(days));
  player.flushData();
  app().progress().showRewards(reward->LogIn_Rewards.items);
  // Taking the reward can change the sign-in tab's count, so the numbers are read again.
  reflshLayer();
}

// Index 0 is the count for the online tab and index 1 for the sign-in tab.
void ActiveLayer::reflshLayer() {
  ActiveChildLayer* layout = childLayer.get();
  if (!layout) return;
  std::vector<int64_t> counts = app().progress().player().getActiveDoneNum();
  // A shorter list is filled with zeros, which hide the badge.
  counts.resize(2, 0);
  auto show = [](MyImage* dot, eng::Label* text, int64_t count) {
    if (!dot) return;
    dot->setVisible(count > 0);
    // At 0 the old number stays in the label, unseen because the badge around it is hidden.
    if (text && count > 0) text->setText(std::to_string(count));
  };
  show(layout->OnlineTabBtnTips.get(), layout->OnlineTabBtnTipsLab.get(), counts[0]);
  show(layout->QianDaoTabBtnTips.get(), layout->QianDaoTabBtnTipsLab.get(), counts[1]);
}

}  // namespace game
