#pragma once
// The layout of the card-flip chest: on the full-frame backdrop, a panel with four face-down cards
// in a row, each with its hidden buy button (currency icon and price), the title under the cards,
// the take-all button over the title, and the back button at the panel's top right.

#include <array>

#include "engine/text/label.h"
#include "engine/widget/button.h"
#include "ui/my_base_ui.h"
#include "ui/my_image.h"

namespace game {

class OpenBoxChildLayer : public MyBaseUI {
 public:
  static constexpr int kCards = 4;
  static constexpr double kCardStep = 228;
  static constexpr const char* kCardBack = "pic/Ui/giftLayer/giftLayer_Dialog_028b.png";
  static constexpr const char* kCardFace = "pic/Ui/giftLayer/giftLayer_Dialog_028a.png";
  // Where a card's item icon and its buy button sit on the card, from its centre.
  static constexpr eng::Vec2 kIconOnCard{0, 30};
  static constexpr eng::Vec2 kBuyOnCard{0, -95};

  void initUI();

  eng::Handle<MyImage> ItemBg;
  // Index 0 to 3 for cards 1 to 4.
  std::array<eng::Handle<eng::Button>, kCards> TabBtn;
  std::array<eng::Handle<eng::Button>, kCards> GetBtn;
  std::array<eng::Handle<MyImage>, kCards> ImgType;
  std::array<eng::Handle<eng::Label>, kCards> PriceLab;
  eng::Handle<eng::Button> takeAllBtn;  // the fifth of the card row's buttons
  eng::Handle<eng::Label> Label;
  eng::Handle<eng::Button> btnBack;
};

}  // namespace game
