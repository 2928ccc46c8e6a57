/*
 * Builds the shop's fixed panel once and makes unfilled offer cells on request. The handles kept
 * here and in each cell let the shop screen attach handlers and set pictures, amounts and prices
 * later. Positions on the panel are relative to ItemBg at the frame's centre, those in a cell to
 * the cell.
 */
#include "screens/shop/recharge_child_layer.h"

#include "ui/touch_helpers.h"

namespace game {
namespace {

constexpr double kTabStep = 220;

// `on` serves as the pressed picture here; the screen also makes it the normal picture of the tab
// whose page is open.
std::shared_ptr<eng::Button> tab(eng::Node& parent, const char* off, const char* on, double x) {
  auto button = addButtonTouch(ButtonImages{.n = off, .p = on});
  button->setPosition(x, 0);
  parent.addChild(button, 1);
  return button;
}

}  // namespace

void RechargeChildLayer::initUI() {
  auto bg = eng::Node::create();
  bg->setPosition(640, 360);
  addChild(bg);
  ItemBg = bg;
  addImage(*bg, "Ui/Public/Dialog/Public_Dialog_04b.png", {0, 0})->setVisible(false);
  addImage(*bg, "Ui/Public/Label/Public_Label_035.png", {0, 300}, 1);

  auto strip = addImage(*bg, "Ui/Mall/Mall_Dialog_01.png", {0, 235}, 1);
  PowerTabBtn = tab(*strip, "Ui/Mall/Mall_Btn_01a.png", "Ui/Mall/Mall_Btn_01b.png", -kTabStep);
  CoinTabBtn = tab(*strip, "Ui/Mall/Mall_Btn_02a.png", "Ui/Mall/Mall_Btn_02b.png", 0);
  ToolsTabBtn = tab(*strip, "Ui/Mall/Mall_Btn_04a.png", "Ui/Mall/Mall_Btn_04b.png", kTabStep);
  // The dividers stand halfway between neighbouring tabs, at x = -110 and 110.
  for (double x : {-kTabStep / 2, kTabStep / 2}) addImage(*strip, "Ui/Mall/Mall_Dialog_02.png", {x, 0}, 2);
}

std::shared_ptr<RechargeCell> RechargeChildLayer::CreateListItem() {
  auto cell = eng::Node::create<RechargeCell>();
  cell->setContentSize(kCellSize);
  const double midX = kCellSize.width / 2;
  addImage(*cell, "Ui/Mall/Mall_Dialog_03.png", {midX, kCellSize.height / 2});

  auto icon = addImage(*cell, "Icon/public/Public_icon_tili_01.png", {midX, 230}, 1);
  cell->propIcon = icon;

  auto num = eng::Node::create<CMImageFont>("Ui/Public/Label/Public_Label_01.png", "0,1,2,3,4,5,6,7,8,9,w,x");
  num->setAnchorPoint({0.5, 0.5});
  num->setPosition(midX, 370);
  cell->addChild(num, 2);
  cell->propNum = num;

  auto buy =
      addButtonTouch(ButtonImages{.n = "Ui/Public/Btn/Public_Btn_08a.png", .p = "Ui/Public/Btn/Public_Btn_08b.png"});
  // This place fixes where the tutorial points: for the first cell x = 640 - 446 + 110 = 304 and y
  // = 360 - 250 + 50 = 160.
  buy->setPosition(kBuyBtnInCell);
  cell->addChild(buy, 3);
  cell->buyBtn = buy;
  addImage(*buy, "Ui/Public/Label/Public_Label_06.png", {40, 0}, 1);

  auto cost = eng::Node::create<eng::Label>("", eng::LabelStyle{.size = 24, .color = {153, 6, 6}});
  cost->setAnchorPoint({0.5, 0.5});
  // The screen moves the price further left when it puts a currency icon beside it.
  cost->setPosition(kCostOnBtn);
  buy->addChild(cost, 1);
  cell->propCost = cost;
  return cell;
}

}  // namespace game
