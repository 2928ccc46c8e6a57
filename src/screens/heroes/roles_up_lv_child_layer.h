#pragma once
// The layout of the hero upgrade screen: the panel with the stat list in the middle, the hero's
// preview and its talent and star panel on the left, name, level, the gains of this level and the
// next, and the three price buttons (level up, unlock in the same place, super upgrade) on the right.

#include <array>
#include <memory>

#include "engine/scene/node.h"
#include "engine/text/label.h"
#include "engine/widget/button.h"
#include "screens/shared/hero_info_panels.h"
#include "ui/cm_blood.h"
#include "ui/cm_image_font.h"
#include "ui/my_base_ui.h"
#include "ui/my_image.h"

namespace game {

// One row of the stat list.
class HeroStatRow : public eng::Node {
 public:
  eng::Handle<eng::Label> nameLab;
  eng::Handle<eng::Label> dspLab;
  eng::Handle<MyImage> icon;
  eng::Handle<CMBlood> process;
};

// A gains line: its caption and its value.
struct GainLine {
  eng::Handle<eng::Label> name;
  eng::Handle<eng::Label> dsp;
};

class RolesUpLvChildLayer : public MyBaseUI {
 public:
  static constexpr eng::Size kStatRowSize{380, 90};
  static constexpr eng::Size kStatWindow{380, 450};
  // The stat list's lower-left corner relative to the panel's centre.
  static constexpr eng::Vec2 kStatCorner{-200, -250};
  static constexpr eng::Vec2 kPreviewSpot{190, 482};
  static constexpr eng::Vec2 kLvBtnSpot{968, 206};
  static constexpr eng::Vec2 kCloseBtnSpot{1165, 630};
  static constexpr const char* kCoinIcon = "Icon/public/Public_icon_jinbi.png";
  static constexpr const char* kDiamondIcon = "Icon/public/Public_icon_zuanshi.png";
  // The z of the preview: above the panel, below the hero panel.
  static constexpr int kPreviewZ = 2;

  void initUI();
  static std::shared_ptr<HeroStatRow> createListItem();

  eng::Handle<MyImage> ViewBg;
  eng::Handle<eng::Button> CloseBtn;
  eng::Handle<eng::Button> lvBtn;
  eng::Handle<MyImage> UpCostTypePic;
  eng::Handle<CMImageFont> UpCostValLabel;
  eng::Handle<eng::Button> BuyBtn;
  eng::Handle<MyImage> BuyCostValType;
  eng::Handle<CMImageFont> BuyCostValLabel;
  eng::Handle<eng::Button> SuperBtn;
  eng::Handle<CMImageFont> SuperCostLabel;
  eng::Handle<eng::Label> HeroNameLabel;
  eng::Handle<eng::Label> HeroLvLabel;
  std::array<GainLine, 3> LvInfo;
  std::array<GainLine, 3> NextLvInfo;
  // The heading of the next level's gains, hidden with them at the top level.
  eng::Handle<eng::Node> NextLvTitle;
  eng::Handle<HeroInfoPanel> HeroInfoBg;
  eng::Handle<MyImage> HeroHeadPic;
  eng::Handle<MyImage> HeroHeadPz;
  eng::Handle<eng::Sprite> HeroLk;
  eng::Handle<eng::Button> LeftBtn;
  eng::Handle<eng::Button> RightBtn;
};

}  // namespace game
