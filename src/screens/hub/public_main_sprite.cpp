#include "screens/hub/public_main_sprite.h"

#include "engine/render/scale9_sprite.h"
#include "ui/sprite_factory.h"

namespace game {
namespace {

constexpr const char* kSlot = "pic/Ui/Public/Dialog/Public_Dialog_018.png";
// Each box holds its icon at the slot's centre and the count to its right, on a plate that starts
// under the icon and ends after the widest count ("98765w", or the stamina's "MAX").
constexpr double kBoxY = 659;
constexpr double kCountX = 40;
constexpr const char* kPlate = "Ui/Public/Dialog/Public_Dialog_030.png";
// Slim and a little above the icon's middle, so that its foot stays clear of the hub's name plate
// under the stamina box.
constexpr eng::Size kPlateSize{180, 48};
constexpr double kPlateLift = 4;

std::shared_ptr<CMImageFont> countFont(const char* strip, const char* glyphs, eng::Vec2 at, const char* text) {
  auto font = eng::Node::create<CMImageFont>(strip, glyphs);
  font->setAnchorPoint({0, 0.5});
  font->setPosition(at);
  font->setString(text);
  return font;
}

std::shared_ptr<eng::Node> box(eng::Node& bar, double x, double plateWidth = kPlateSize.width) {
  auto slot = ZKcreateSprite(kSlot);
  slot->setPosition(x, kBoxY);
  bar.addChild(slot);
  // The plate is part of the box, so that it moves and hides with it.
  auto plate =
      eng::Node::create<eng::Scale9Sprite>(kPlate, eng::Insets{.left = 30, .top = 0, .right = 30, .bottom = 0});
  plate->setContentSize({plateWidth, kPlateSize.height});
  plate->setAnchorPoint({0, 0.5});
  const eng::Size s = slot->contentSize();
  plate->setPosition(s.width / 2 - 2, s.height / 2 + kPlateLift);
  slot->addChild(plate, -1);
  return slot;
}

// Children of a box are placed from its centre, whatever size the slot picture has.
eng::Vec2 fromCentre(const eng::Node& slot, eng::Vec2 offset) {
  const eng::Size s = slot.contentSize();
  return {s.width / 2 + offset.x, s.height / 2 + offset.y};
}

std::shared_ptr<eng::Button> plusImage(eng::Node& slot) {
  auto plus = eng::Node::create<eng::Button>(eng::ButtonPictures{.normal = "pic/Ui/Public/Btn/Public_Btn_01a.png",
                                                                 .pressed = "pic/Ui/Public/Btn/Public_Btn_01b.png"});
  plus->setTouchEnabled(false);
  plus->setScale(0.6);
  plus->setPosition(fromCentre(slot, {-22, -18}));
  slot.addChild(plus, 2);
  return plus;
}

}  // namespace

void PublicMainSprite::initUI() {
  setContentSize({1280, 720});

  auto back = eng::Node::create<eng::Button>(eng::ButtonPictures{.normal = "pic/Ui/Public/Btn/Public_Btn_06a.png",
                                                                 .pressed = "pic/Ui/Public/Btn/Public_Btn_06b.png"});
  back->setPosition(54, 666);
  addChild(back);
  BackBtn = back;

  // Stamina: icon, "+", count, and the countdown or "MAX" after the count.
  // A little longer: three digits of stamina and "MAX" after them.
  auto power = box(*this, 169, kPlateSize.width + 12);
  AddPowerBg = power;
  auto powerIcon = ZKcreateSprite("pic/Icon/public/Public_icon_tili.png");
  powerIcon->setPosition(fromCentre(*power, {0, 0}));
  power->addChild(powerIcon, 1);
  AddPowerBtn = powerIcon;
  AddPowerBtn_View = plusImage(*power);
  auto tili = countFont(kCountStrip, kCountGlyphs, fromCentre(*power, {kCountX, 0}), "0");
  power->addChild(tili, 1);
  TiliLabel = tili;
  auto resume = countFont(kTimeStrip, kTimeGlyphs, fromCentre(*power, {kCountX + 60, 0}), "");
  power->addChild(resume, 1);
  TiliResumeLabel = resume;
  auto max = eng::Node::create<eng::Label>("MAX", eng::LabelStyle{.size = 32,
                                                                  .color = {96, 230, 72},
                                                                  .outline = eng::TextOutline{.color = {59, 36, 18}},
                                                                  .align = eng::TextAlign::Left});
  max->setAnchorPoint({0, 0.5});
  max->setPosition(fromCentre(*power, {kCountX + 60, 0}));
  power->addChild(max, 1);
  TiliMaxLabel = max;

  auto coin = box(*this, kTitledScreens.coinX);
  AddCoinBg = coin;
  auto coinIcon = ZKcreateSprite("pic/Icon/public/Public_icon_jinbi.png");
  coinIcon->setPosition(fromCentre(*coin, {0, 0}));
  coin->addChild(coinIcon, 1);
  AddCoinBtn = coinIcon;
  AddCoinBtn_View = plusImage(*coin);
  auto coins = countFont(kCountStrip, kCountGlyphs, fromCentre(*coin, {kCountX, 0}), "0");
  coin->addChild(coins, 1);
  CoinLabel = coins;

  // The diamond box only shows the count: no "+", no touch.
  auto diamond = box(*this, kTitledScreens.diamondX);
  AddDiamondBg = diamond;
  auto diamondIcon = ZKcreateSprite("pic/Icon/public/Public_icon_zuanshi.png");
  diamondIcon->setPosition(fromCentre(*diamond, {0, 0}));
  diamond->addChild(diamondIcon, 1);
  auto diamonds = countFont(kCountStrip, kCountGlyphs, fromCentre(*diamond, {kCountX, 0}), "0");
  diamond->addChild(diamonds, 1);
  DiamondLabel = diamonds;
}

TopBarParts PublicMainSprite::parts() {
  return {.root = shared_from_this(),
          .BackBtn = BackBtn,
          .AddPowerBtn = AddPowerBtn,
          .AddCoinBtn = AddCoinBtn,
          .AddPowerBg = AddPowerBg,
          .AddCoinBg = AddCoinBg,
          .AddDiamondBg = AddDiamondBg,
          .TiliLabel = TiliLabel,
          .CoinLabel = CoinLabel,
          .DiamondLabel = DiamondLabel,
          .TiliResumeLabel = TiliResumeLabel,
          .TiliMaxLabel = TiliMaxLabel};
}

void placeTopBarBoxes(const TopBarParts& bar, const TopBarSpots& spots) {
  if (auto* coin = bar.AddCoinBg.get()) coin->setPositionX(spots.coinX);
  if (auto* diamond = bar.AddDiamondBg.get()) diamond->setPositionX(spots.diamondX);
}

TopBarParts makeTopBar() {
  auto bar = eng::Node::create<PublicMainSprite>();
  bar->initUI();
  return bar->parts();
}

}  // namespace game
