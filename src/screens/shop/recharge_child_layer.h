#pragma once
// The layout of the shop: the panel with its title, the strip of the three page tabs, and one cell
// per offer with its amount, picture, price and buy button.

#include <memory>

#include "engine/text/label.h"
#include "engine/widget/button.h"
#include "ui/cm_image_font.h"
#include "ui/my_base_ui.h"
#include "ui/my_image.h"

namespace game {

// One offer of a shop page, as the list shows it.
class RechargeCell : public eng::Node {
 public:
  eng::Handle<MyImage> propIcon;
  eng::Handle<CMImageFont> propNum;
  eng::Handle<eng::Button> buyBtn;
  eng::Handle<eng::Label> propCost;
};

class RechargeChildLayer : public MyBaseUI {
 public:
  static constexpr eng::Size kCellSize{220, 440};
  // The list's window, relative to ItemBg (the frame's centre): the first buy button falls on
  // (304, 160) of the frame, where the tutorial points.
  static constexpr eng::Vec2 kListCorner{-446, -250};
  static constexpr eng::Size kListWindow{880, 440};
  // The buy button's place in its cell and the price's place on the button.
  static constexpr eng::Vec2 kBuyBtnInCell{110, 50};
  static constexpr eng::Vec2 kCostOnBtn{-40, 0};

  void initUI();
  // A new cell, not yet filled.
  static std::shared_ptr<RechargeCell> CreateListItem();

  eng::Handle<eng::Node> ItemBg;
  eng::Handle<eng::Button> PowerTabBtn;
  eng::Handle<eng::Button> CoinTabBtn;
  eng::Handle<eng::Button> ToolsTabBtn;
};

}  // namespace game
