/*
 * Builds the chest's widgets and keeps handles to those that change, with no touch behaviour of
 * its own. OpenBoxLayer calls initUI() from its constructor, binds the buttons when it is entered,
 * and later fills in icons and prices through the handles.
 */
#include "screens/card_chest/open_box_child_layer.h"

#include "ui/backdrop.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

// The cards in the middle of the board's field, under its title plate; the line under them on a
// plate of its own, where the take-all button stands later.
constexpr double kCardsY = 20;
constexpr eng::Vec2 kTitleAt{0, -190};

}  // namespace

void OpenBoxChildLayer::initUI() {
  addBackdrop(*this, "pic/Ui/Public/MainLayer_beijing.jpg", {640, 360});
  auto panel = addImage(*this, "pic/Ui/Public/Dialog/Public_Dialog_02c.png", {640, 360}, 1);
  ItemBg = panel;

  for (int i = 0; i < kCards; ++i) {
    auto card = addButtonTouch(ButtonImages{.n = kCardBack, .p = kCardFace});
    // Centres the row on the panel: (i - 1.5) x 228 gives x = -342, -114, 114 and 342.
    card->setPosition(kCardStep * (i - (kCards - 1) / 2.0), kCardsY);
    panel->addChild(card, 1);
    TabBtn[static_cast<size_t>(i)] = card;

    auto buy = addButtonTouch(
        ButtonImages{.n = "pic/Ui/Public/Btn/Public_Btn_08a.png", .p = "pic/Ui/Public/Btn/Public_Btn_08b.png"});
    buy->setScale(0.7);
    buy->setPosition(kBuyOnCard);
    buy->setVisible(false);
    // As a child of the card the button turns with it; showFace() reveals it.
    card->addChild(buy, 2);
    GetBtn[static_cast<size_t>(i)] = buy;
    ImgType[static_cast<size_t>(i)] = addImage(*buy, "pic/Icon/public/Public_icon_jinbi.png", {-50, 0}, 1);
    auto price = eng::Node::create<eng::Label>("50", eng::LabelStyle{.size = 30, .color = {153, 6, 6}});
    // Anchored at its left edge, so a longer price set by turnCard() grows away from the icon.
    price->setAnchorPoint({0, 0.5});
    price->setPosition(-20, 0);
    buy->addChild(price, 1);
    PriceLab[static_cast<size_t>(i)] = price;
  }

  addImage(*panel, "pic/Ui/Public/Dialog/Public_Dialog_016.png", kTitleAt, 1);
  auto title = eng::Node::create<eng::Label>("选择一张牌", eng::LabelStyle{.size = 30});
  title->setAnchorPoint({0.5, 0.5});
  title->setPosition(kTitleAt);
  panel->addChild(title, 1);
  Label = title;

  auto takeAll = addButtonTouch(
      ButtonImages{.n = "pic/Ui/Public/Btn/Public_Btn_016a.png", .p = "pic/Ui/Public/Btn/Public_Btn_016b.png"});
  takeAll->setPosition(kTitleAt);
  // Shares the title's place one z-order higher, so it covers the text once turnCard() shows it.
  takeAll->setVisible(false);
  panel->addChild(takeAll, 2);
  addImage(*takeAll, "pic/Ui/Public/Label/Public_Label_151.png", {0, 0}, 1);
  takeAllBtn = takeAll;

  auto back = addButtonTouch(
      ButtonImages{.n = "pic/Ui/Public/Btn/Public_Btn_012a.png", .p = "pic/Ui/Public/Btn/Public_Btn_012b.png"});
  back->setPosition(470, 250);
  panel->addChild(back, 3);
  btnBack = back;
}

}  // namespace game
