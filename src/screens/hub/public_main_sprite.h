#pragma once
// The hub scene's shared top bar: the back button and the stamina, coin and diamond boxes with
// their counts and the stamina countdown. It only builds the widgets; the main scene binds and
// fills them.

#include <memory>

#include "engine/text/label.h"
#include "engine/widget/button.h"
#include "shell/top_bar.h"
#include "ui/cm_image_font.h"
#include "ui/my_base_ui.h"

namespace game {

class PublicMainSprite : public MyBaseUI {
 public:
  static constexpr const char* kCountStrip = "Ui/Public/Label/Public_Label_01.png";
  static constexpr const char* kCountGlyphs = "0,1,2,3,4,5,6,7,8,9,w,x";
  static constexpr const char* kTimeStrip = "Ui/Public/Label/Public_Label_02.png";
  static constexpr const char* kTimeGlyphs = "0,1,2,3,4,5,6,7,8,9,:,f,m";

  void initUI();
  // The parts as the main scene takes them; the root is this bar.
  TopBarParts parts();

  eng::Handle<eng::Button> BackBtn;
  eng::Handle<eng::Node> AddPowerBg;
  eng::Handle<eng::Node> AddPowerBtn;
  eng::Handle<eng::Button> AddPowerBtn_View;
  eng::Handle<CMImageFont> TiliLabel;
  eng::Handle<CMImageFont> TiliResumeLabel;
  eng::Handle<eng::Label> TiliMaxLabel;
  eng::Handle<eng::Node> AddCoinBg;
  eng::Handle<eng::Node> AddCoinBtn;
  eng::Handle<eng::Button> AddCoinBtn_View;
  eng::Handle<CMImageFont> CoinLabel;
  eng::Handle<eng::Node> AddDiamondBg;
  eng::Handle<CMImageFont> DiamondLabel;
};

// Where the coin and diamond boxes stand along the top edge (the stamina box is always at the
// left). The page frames of the other screens carry their title plate in the middle of the top
// edge, so the boxes stand right of it; the hub's frame has none, and its main-task button takes
// the right end, so the hub spreads them along the edge.
struct TopBarSpots {
  double coinX;
  double diamondX;
};
inline constexpr TopBarSpots kTitledScreens{.coinX = 880, .diamondX = 1094};
inline constexpr TopBarSpots kHubSpots{.coinX = 572, .diamondX = 900};
void placeTopBarBoxes(const TopBarParts& bar, const TopBarSpots& spots);

// The factory that main.cpp plugs into the application.
TopBarParts makeTopBar();

}  // namespace game
