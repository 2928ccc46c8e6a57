/*
 * Builds the fixed widgets of the hero upgrade screen and keeps handles to the ones the screen
 * fills, shows or hides later. initUI places everything once, mostly with sample texts and a
 * default coin icon, and the small helpers above it give labels, prices and buttons one common
 * look. createListItem is separate: it makes a single detached stat row, which the caller fills
 * and puts into its own list. No listeners are attached here and no progress is read.
 */
#include "screens/heroes/roles_up_lv_child_layer.h"

#include <string>

#include "ui/sprite_factory.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

// The glyph list handed to CMImageFont together with the strip: the ten digits, then w and x.
constexpr const char* kDigits = "0,1,2,3,4,5,6,7,8,9,w,x";
constexpr const char* kDigitStrip = "Ui/Public/Label/Public_Label_01.png";
constexpr eng::Color3B kCaption{255, 222, 89};
constexpr eng::Color3B kText{248, 236, 224};
constexpr eng::Color3B kGain{120, 230, 90};

// With the default anchor, at is the left end of the text at half its height, so a longer text
// grows to the right and its start stays in line with its neighbours.
std::shared_ptr<eng::Label> label(eng::Node& parent, const char* text, eng::Vec2 at, int size, eng::Color3B colour,
                                  eng::Vec2 anchor = {0, 0.5}) {
  auto l = eng::Node::create<eng::Label>(
      text,
      eng::LabelStyle{.size = size, .color = colour, .outline = eng::TextOutline{.color = {59, 36, 18}, .width = 2}});
  l->setAnchorPoint(anchor);
  l->setPosition(at);
  parent.addChild(l, 1);
  return l;
}

// Anchored at the left end like the labels, so a price starts at the same distance from its icon
// whatever its length.
std::shared_ptr<CMImageFont> digits(eng::Node& parent, eng::Vec2 at) {
  auto font = eng::Node::create<CMImageFont>(kDigitStrip, kDigits);
  font->setAnchorPoint({0, 0.5});
  font->setPosition(at);
  parent.addChild(font, 2);
  return font;
}

// The currency icon and the price right of a wide button's caption, each clear of the other: a
// price of four digits still ends inside the button.
constexpr eng::Vec2 kCostIconAt{14, 0};
constexpr double kCostIconScale = 0.5;
constexpr eng::Vec2 kCostDigitsAt{37, 0};
constexpr double kCostDigitsScale = 0.65;

// The caller adds the price to the returned button as children, so hiding the button takes
// caption, icon and price away together.
std::shared_ptr<eng::Button> wideButton(eng::Node& parent, const char* caption, eng::Vec2 at) {
  auto button = addButtonTouch(ButtonImages{.n = "Ui/Public/Btn/Public_Btn_08a.png",
                                            .p = "Ui/Public/Btn/Public_Btn_08b.png",
                                            .d = "Ui/Public/Btn/Public_Btn_08c.png"});
  button->setPosition(at);
  parent.addChild(button, 5);
  // The caption pictures carry their word left of their middle (40 to the left): this puts the
  // word inside the button's left half, clear of the price on the right.
  addImage(*button, caption, {-2, 0}, 1);
  return button;
}

// A gains block: its heading and the three lines under it; the third line is built hidden.
std::array<GainLine, 3> gainBlock(eng::Node& parent, const char* heading, eng::Vec2 at,
                                  std::shared_ptr<eng::Label>* title) {
  auto head = label(parent, heading, at, 26, kCaption);
  // Only a block whose heading has to be hidden later passes title; the current level's block
  // passes null.
  if (title) *title = head;
  std::array<GainLine, 3> lines;
  constexpr std::array<const char*, 3> kNames = {"获得金币", "杀怪加分", "结算加成"};
  for (size_t i = 0; i < lines.size(); ++i) {
    // For a block at {868, 500} the lines stand at x 878 and y 464, 428 and 392, with their values
    // at x 998. The block at y 370 has its own at 334, 298 and 262, clear of the first.
    const eng::Vec2 row = at + eng::Vec2{10, -36.0 * double(i + 1)};
    auto name = label(parent, kNames[i], row, 22, kText);
    auto dsp = label(parent, i == 2 ? "增强" : "+99%", row + eng::Vec2{120, 0}, 22, kGain);
    if (i == 2) {
      name->setVisible(false);
      dsp->setVisible(false);
    }
    lines[i] = {.name = name, .dsp = dsp};
  }
  return lines;
}

}  // namespace

// To be called once, before the handles are used: they are empty until then, and a second call
// would add a second set of widgets over the first.
void RolesUpLvChildLayer::initUI() {
  setContentSize({1280, 720});
  auto panel = addImage(*this, "pic/Ui/Public/Dialog/Public_Dialog_014.png", {640, 360});
  ViewBg = panel;

  auto close = addButtonTouch(
      ButtonImages{.n = "pic/Ui/Public/Btn/Public_Btn_012a.png", .p = "pic/Ui/Public/Btn/Public_Btn_012b.png"});
  close->setPosition(kCloseBtnSpot);
  addChild(close, 10);
  CloseBtn = close;

  // The portrait stands where the preview plays; nothing shows it.
  auto head = addImage(*this, "Icon/roles/Rloes_banshen_01.png", kPreviewSpot, 1);
  head->setVisible(false);
  HeroHeadPic = head;
  // The badge hangs on the hidden portrait and HeroLk on the badge, so neither is seen while the
  // portrait is hidden.
  auto pz = addImage(*head, "Ui/Public/Label/Public_Label_C.png", {-80, 110}, 1);
  HeroHeadPz = pz;
  auto lk = ZKcreateSprite("pic/Ui/MainLayer/role_uxjy04.png");
  pz->addChild(lk, 1);
  HeroLk = lk;

  auto info = Public_AddHeroInfolayer();
  // The hub lays this panel out in its left column; here it goes under the preview.
  info->setPosition(-40, -96);
  addChild(info, 6);
  HeroInfoBg = info;

  // Both arrows are built hidden and without a listener. Their z of 7 puts them above the hero
  // panel at 6.
  auto left = addButtonTouch(
      ButtonImages{.n = "pic/Ui/Public/Btn/Public_Btn_02a.png", .p = "pic/Ui/Public/Btn/Public_Btn_02b.png"});
  left->setPosition(60, 482);
  left->setVisible(false);
  addChild(left, 7);
  LeftBtn = left;
  auto right = addButtonTouch(
      ButtonImages{.n = "pic/Ui/Public/Btn/Public_Btn_03a.png", .p = "pic/Ui/Public/Btn/Public_Btn_03b.png"});
  right->setPosition(330, 482);
  right->setVisible(false);
  addChild(right, 7);
  RightBtn = right;

  // Name and level are sample texts, replaced when the screen first flushes a hero that has a row.
  HeroNameLabel = label(*this, "玩家名称和名字", {868, 600}, 32, kCaption);
  HeroLvLabel = label(*this, "Lv99", {868, 556}, 26, kText);
  LvInfo = gainBlock(*this, "当前等级", {868, 500}, nullptr);
  std::shared_ptr<eng::Label> nextTitle;
  NextLvInfo = gainBlock(*this, "下一等级", {868, 370}, &nextTitle);
  NextLvTitle = nextTitle;

  // This button and the unlock button below share one spot, so at most one of them may be visible.
  // The unlock button starts hidden and the screen decides after that.
  auto lv = wideButton(*this, "pic/Ui/Public/Label/Public_Label_029.png", kLvBtnSpot);
  UpCostTypePic = addImage(*lv, kCoinIcon, kCostIconAt, 1);
  UpCostTypePic->setScale(kCostIconScale);
  UpCostValLabel = digits(*lv, kCostDigitsAt);
  UpCostValLabel->setScale(kCostDigitsScale);
  lvBtn = lv;

  auto buy = wideButton(*this, "pic/Ui/Public/Label/Public_Label_06b.png", kLvBtnSpot);
  BuyCostValType = addImage(*buy, kCoinIcon, kCostIconAt, 1);
  BuyCostValType->setScale(kCostIconScale);
  BuyCostValLabel = digits(*buy, kCostDigitsAt);
  BuyCostValLabel->setScale(kCostDigitsScale);
  buy->setVisible(false);
  BuyBtn = buy;

  auto super = wideButton(*this, "pic/Ui/Public/Label/Public_Label_07.png", {968, 116});
  // No handle is kept for this icon: the super upgrade is always shown with diamonds, while the
  // icons of the other two buttons follow the currency of their price.
  addImage(*super, kDiamondIcon, kCostIconAt, 1)->setScale(kCostIconScale);
  SuperCostLabel = digits(*super, kCostDigitsAt);
  SuperCostLabel->setScale(kCostDigitsScale);
  SuperBtn = super;
}

// The row belongs to the caller alone until it is added to a list. Its icon and texts are samples
// to be overwritten.
std::shared_ptr<HeroStatRow> RolesUpLvChildLayer::createListItem() {
  auto row = eng::Node::create<HeroStatRow>();
  row->setContentSize(kStatRowSize);
  // Lets the opacity of the row reach its icon, labels and bar, so that they fade as one.
  row->setCascadeOpacityEnabled(true);
  auto icon = addImage(*row, "Icon/props/Props_012.png", {42, 45}, 1);
  icon->setScale(0.8);
  row->icon = icon;
  row->nameLab = label(*row, "磁铁时间：", {86, 62}, 24, kCaption);
  // Anchored at its right end, 8 inside the 380 wide row, so a longer value grows to the left
  // towards the caption and not out of the row.
  row->dspLab = label(*row, "5.5秒", {372, 62}, 24, kText, {1, 0.5});
  // From x 62 a bar of 318 ends at 380, exactly the right edge of the row.
  auto bar = eng::Node::create<CMBlood>(BloodOptions{.bgName = "pic/Ui/RolesUpLvlayer/RolesUpLvlayer_Dialog_01a.png",
                                                     .fgName = "pic/Ui/RolesUpLvlayer/RolesUpLvlayer_Dialog_01b.png",
                                                     .size = eng::Size{318, 25}});
  // A bar stands from its left end.
  bar->setPosition(62, 12);
  row->addChild(bar, 1);
  row->process = bar;
  return row;
}

}  // namespace game
