/*
 * Builds the events panel with its tabs and, for each request, a fresh page of one tab. Pages come
 * back detached, with sample texts and no listeners; their handles are how the screen fills in the
 * real numbers, icons, pictures and button actions. Both pages get their foot strip from
 * rewardStrip, and getChildLayer adds the common frame and position last. Since nothing is kept
 * between calls, a page rebuilt after a change starts from the same blank state.
 */
#include "screens/events/active_child_layer.h"

#include "ui/touch_helpers.h"

namespace game {
namespace {

// The page stands right of the tabs; its children are placed from its centre.
constexpr eng::Vec2 kPageAt{110, -40};
constexpr double kTabX = -470;

std::shared_ptr<eng::Label> label(eng::Node& parent, const char* text, int size, eng::Vec2 at, eng::Vec2 anchor,
                                  eng::Color3B colour = eng::Color3B::white(), int z = 1) {
  auto node = eng::Node::create<eng::Label>(text, eng::LabelStyle{.size = size, .color = colour});
  node->setAnchorPoint(anchor);
  node->setPosition(at);
  parent.addChild(node, z);
  return node;
}

// The collect and sign-in buttons share their three pictures.
std::shared_ptr<eng::Button> greenButton(eng::Node& parent, const char* caption, eng::Vec2 at) {
  auto button = addButtonTouch(ButtonImages{.n = "pic/Ui/Public/Btn/Public_Btn_011a.png",
                                            .p = "pic/Ui/Public/Btn/Public_Btn_011b.png",
                                            .d = "pic/Ui/Public/Btn/Public_Btn_08c.png"});
  button->setPosition(at);
  parent.addChild(button, 2);
  addImage(*button, caption, {0, 0}, 1);
  return button;
}

// The strip along the page's foot: a fixed text, the reward icons, the collect button.
void rewardStrip(ActivePage& page, const char* title, double titleRight) {
  auto strip = addImage(page, "pic/Ui/Activity/Activity_Dialog_03.png", {0, -150}, 1);
  label(*strip, title, 26, {titleRight, 0}, {1, 0.5}, {255, 240, 200});
  auto row = eng::Node::create();
  // The icons begin 60 right of where the caption ends. For the sign-in page that is -230 + 60 =
  // -170; the online page moves its row to the same -170 afterwards to leave room for the minutes
  // text.
  row->setPosition(titleRight + 60, 0);
  strip->addChild(row, 2);
  page.rewardRow = row;
  page.GetRewordBtn = greenButton(*strip, "pic/Ui/Public/Label/Public_Label_042.png", {300, 0});
}

// Hands the badge and its number back through tips and tipsLab, so that each tab's handles are set
// by the call that makes its button.
std::shared_ptr<eng::Button> tabButton(eng::Node& panel, const char* caption, double y, eng::Handle<MyImage>& tips,
                                       eng::Handle<eng::Label>& tipsLab) {
  auto button = addButtonTouch(
      ButtonImages{.n = "pic/Ui/Public/Btn/Public_Btn_018a.png", .p = "pic/Ui/Public/Btn/Public_Btn_018b.png"});
  button->setPosition(kTabX, y);
  panel.addChild(button, 2);
  addImage(*button, caption, {0, 0}, 1);
  auto dot = addImage(*button, "Ui/Public/Dialog/Public_Dialog_019.png", {80, 32}, 2);
  // Stays hidden until the screen has a positive count to show.
  dot->setVisible(false);
  tips = dot;
  tipsLab = label(*dot, "", 24, {0, 0}, {0.5, 0.5});
  return button;
}

std::shared_ptr<OnlinePage> onlinePage() {
  auto page = eng::Node::create<OnlinePage>();
  // Centres the row on the page: -83 * 7 / 2 = -290.5 for the first slot, and the eighth lands on
  // 290.5.
  const double firstX = -OnlinePage::kSlotStep * (OnlinePage::kSlots - 1) / 2;
  constexpr double kChestFoot = 110;
  for (int k = 1; k <= OnlinePage::kSlots; ++k) {
    const double x = firstX + OnlinePage::kSlotStep * (k - 1);
    addImage(*page, "pic/Ui/Public/Dialog/Public_Dialog_02.png", {x, kChestFoot + 38}, 1)->setScale(0.82);
    auto chest = addImage(*page, "pic/Ui/Activity/Activity_Props_01b.png", {x, kChestFoot}, 2);
    // Chests stand on their bottom centre.
    if (eng::Sprite* sp = chest->getSprite()) sp->setAnchorPoint({0.5, 0});
    // Pushed in slot order, as minuteLabs is below, so one index serves both lists.
    page->BoxPic.push_back(chest);

    // No text is set here; a slot for which the table has no chest keeps an empty label.
    auto minutes = eng::Node::create<CMImageFont>("Ui/Public/Label/Public_Label_015.png", "0,1,2,3,4,5,6,7,8,9,x");
    minutes->setAnchorPoint({0.5, 0.5});
    minutes->setPosition(x, 40);
    page->addChild(minutes, 2);
    page->minuteLabs.push_back(minutes);
  }

  auto bar = eng::Node::create<CMBlood>(BloodOptions{.bgName = "pic/Ui/Activity/Activity_Dialog_01a.png",
                                                     .fgName = "pic/Ui/Activity/Activity_Dialog_01b.png"});
  // The bar hangs from its lower-left corner: centre it under the row of chests.
  const eng::Size track = bar->BloodBg ? bar->BloodBg->contentSize() : eng::Size{};
  bar->setPosition(-track.width / 2, 82 - track.height / 2);
  page->addChild(bar, 2);
  bar->setProgress(0);
  page->ProcessPic = bar;
  // The track's picture carries the seven marks that cut it into eighths, one per chest.
  label(*page, "在线", 22, {firstX - 60, 58}, {0.5, 0.5}, {120, 60, 20});
  label(*page, "分钟数", 22, {firstX - 60, 30}, {0.5, 0.5}, {120, 60, 20});

  rewardStrip(*page, "在线", -300);
  // rewardStrip returns nothing, so the strip is reached as the parent of the row it made.
  auto* strip = page->rewardRow->parent();
  page->rewardRow->setPosition(-170, 0);
  page->onLineTimesLab = label(*strip, "20分钟", 26, {-296, 0}, {0, 0.5}, {255, 220, 90});

  auto countdown =
      eng::Node::create<CMImageFont>("pic/Ui/Public/Label/Public_Label_02.png", "0,1,2,3,4,5,6,7,8,9,:,f,m");
  countdown->setAnchorPoint({0.5, 0.5});
  countdown->setScale(0.8);
  countdown->setString("0");
  // Right below the collect button, which stands at {300, 0} on the same strip.
  countdown->setPosition(300, -75);
  strip->addChild(countdown, 3);
  page->LastTimeLab = countdown;
  return page;
}

std::shared_ptr<QianDaoPage> qianDaoPage() {
  auto page = eng::Node::create<QianDaoPage>();
  // A sample date, replaced when the screen fills the page.
  page->DateLab = label(*page, "当前日期：2015年9月24日", 24, {-400, 225}, {0, 0.5}, {120, 60, 20});

  auto calendar = addImage(*page, "pic/Ui/Activity/Activity_Dialog_04.png", {0, 40}, 1);
  page->calendar = calendar;
  // In the strip right of the seventh column, a little smaller than the page's other buttons so
  // that it clears the days.
  auto sign = greenButton(*calendar, "pic/Ui/Public/Label/Public_Label_198a.png", {332, 0});
  sign->setScale(0.86);
  page->QianDaoBtn = sign;
  // A child of the sign-in button, so it shares the 0.86 scale; at 3 it lies over the caption,
  // which is at 1.
  auto done = addImage(*sign, "pic/Ui/Public/Label/Public_Label_198c.png", {0, 0}, 3);
  done->setVisible(false);
  page->QianDaoDone = done;

  rewardStrip(*page, "在线奖励：", -230);
  return page;
}

}  // namespace

// Counts days from 1. Day 7 gives column 6, row 0: {170, 130}; day 8 wraps to {-400, 74}; day 31
// gives column 2, row 4: {-210, -94}. Weekdays play no part: day 1 is in the first column whatever
// the month.
eng::Vec2 QianDaoPage::cellPlace(int day) {
  const int column = (day - 1) % kColumns;
  const int row = (day - 1) / kColumns;
  return {-400 + kColumnStep * column, kFirstRowY - kRowStep * row};
}

// Fills the tab and badge handles, so it must run before the screen binds the tabs.
void ActiveChildLayer::initUI() {
  auto panel = addImage(*this, "pic/Ui/Public/Dialog/Public_Dialog_04c.png", {640, 360});
  bgLayer = panel;
  addImage(*panel, "pic/Ui/Public/Label/Public_Label_194.png", {0, 282}, 3);
  OnlineTabBtn =
      tabButton(*panel, "pic/Ui/Public/Label/Public_Label_195a.png", 160, OnlineTabBtnTips, OnlineTabBtnTipsLab);
  QianDaoTabBtn =
      tabButton(*panel, "pic/Ui/Public/Label/Public_Label_196a.png", 50, QianDaoTabBtnTips, QianDaoTabBtnTipsLab);
}

// The result may be null, and the caller has to check it.
std::shared_ptr<ActivePage> ActiveChildLayer::getChildLayer(int tab) {
  std::shared_ptr<ActivePage> page;
  if (tab == 1) page = onlinePage();
  if (tab == 2) page = qianDaoPage();
  if (!page) return nullptr;
  // Added last but at order 0, so it lies behind the content, which starts at 1.
  addImage(*page, "pic/Ui/Activity/Activity_Dialog_02.png", {0, 0}, 0);
  page->setPosition(kPageAt);
  return page;
}

}  // namespace game
