/*
 * Builds the nodes of the ranking screen: the title and tabs, the player's bar and the rows of a
 * list. Bar and rows go through the same helpers with the same columns and cell size, so their
 * parts line up, and the board decides between the endless and the coin parts. initUI must come
 * before initPlayerUI, which hangs the bar on ItemBg. createList needs no layout and returns a row
 * that the caller has to add.
 */
#include "screens/rank/rank_child_layer.h"

#include "engine/render/scale9_sprite.h"
#include "engine/text/label.h"
#include "progress/copy_map_logic.h"
#include "progress/player_info_logic.h"
#include "ui/cm_image_font.h"
#include "ui/dialog_child_layer.h"
#include "ui/my_image.h"

namespace game {
namespace {

constexpr eng::Color3B kNameColour{96, 56, 24};
constexpr eng::Color3B kLevelGreen{40, 170, 40};
// The characters of a plain digit strip. The coin and endless strips name further characters, so
// they pass lists of their own.
constexpr const char* kDigits = "0,1,2,3,4,5,6,7,8,9";

// The x of each part of a row, from its left end.
constexpr double kPlaceX = 70;
constexpr double kAvatarX = 175;
constexpr double kNameX = 240;
constexpr double kStagesX = 480;
constexpr double kValueX = 650;
constexpr double kPlateX = 610;
// Tied to the guide in rank_layer.cpp: the frame's centre 640, less 430 for the list's corner,
// plus 790 gives x 1000, where the guide points. Move one and the other has to follow.
constexpr double kRightEndX = 790;
constexpr eng::Size kScorePlate{170, 64};

void label(eng::Node& parent, std::string_view text, eng::Color3B colour, eng::Vec2 at) {
  auto node = eng::Node::create<eng::Label>(text, eng::LabelStyle{.size = 24, .color = colour});
  node->setAnchorPoint({0, 0.5});
  node->setPosition(at);
  parent.addChild(node, 3);
}

// The anchor decides which way a long number grows: from the middle to both sides for places,
// stages and endless scores, to the right only for coins.
std::shared_ptr<CMImageFont> number(eng::Node& parent, const char* strip, const char* characters, int64_t value,
                                    eng::Vec2 at, eng::Vec2 anchor, double scale) {
  auto font = eng::Node::create<CMImageFont>(strip, characters);
  font->setString(std::to_string(value));
  font->setAnchorPoint(anchor);
  font->setScale(scale);
  font->setPosition(at);
  parent.addChild(font, 3);
  return font;
}

void placeMark(eng::Node& row, int64_t place, double midY) {
  // A null picture is the sign to write the place as digits, so place 4 and beyond need no
  // picture.
  if (const char* mark = placeMarkImage(place)) {
    addImage(row, mark, {kPlaceX, midY}, 2);
  } else {
    number(row, "Ui/CopyLayer/CopyLayer_Label_01.png", kDigits, place, {kPlaceX, midY}, {0.5, 0.5}, 0.75);
  }
}

void avatar(eng::Node& row, int64_t icon, double midY) {
  auto frame = addImage(row, "pic/Ui/Public/Dialog/Public_Dialog_02.png", {kAvatarX, midY}, 1);
  addImage(*frame, "pic/Icon/roles/Rloes_touxiang_0" + std::to_string(icon) + ".png", {0, 0}, 1);
}

void stageCount(eng::Node& row, int64_t stages, double midY) {
  // Both parts hang on the panel, 30 to each side of its middle, and so fall at 450 and 510 of the
  // row.
  auto panel = addImage(row, "pic/Ui/Public/Dialog/Public_Dialog_025.png", {kStagesX, midY}, 1);
  addImage(*panel, "pic/Ui/Public/Label/Public_Label_0115.png", {-30, 0}, 1);
  number(*panel, "pic/Ui/Public/Label/Public_Label_025_c.png", kDigits, stages, {30, 0}, {0.5, 0.5}, 1);
}

void coinValue(eng::Node& row, int64_t coins, double midY) {
  auto plate = addImage(row, "pic/Ui/Public/Dialog/Public_Dialog_018.png", {kPlateX, midY}, 1);
  addImage(*plate, "pic/Icon/public/Public_icon_jinbi.png", {-80, 0}, 2);
  // Starts at 610 - 40 = 570 of the row and grows to the right, so a large amount does not run
  // back over the coin at 530.
  number(*plate, "pic/Ui/Public/Label/Public_Label_01.png", "0,1,2,3,4,5,6,7,8,9,w,x", coins, {-40, 0}, {0, 0.5}, 1);
}

void endlessValue(eng::Node& row, int64_t points, double midY) {
  // Draws no plate of its own; initPlayerUI puts one behind it for the bar, and list rows go
  // without.
  number(row, "pic/Ui/Public/Label/Public_Label_073.png", "0,1,2,3,4,5,6,7,8,9,w", points, {kValueX, midY}, {0.5, 0.5},
         0.6);
}

// What a row and the bar share: place, avatar, name and level.
void identity(eng::Node& row, const RankListItem& item, double midY) {
  placeMark(row, item.rankVal, midY);
  avatar(row, item.rankIcon, midY);
  // Name and level share a left edge, 18 above and 18 below the row's middle.
  label(row, item.name, kNameColour, {kNameX, midY + 18});
  label(row, item.lv, kLevelGreen, {kNameX, midY - 18});
}

}  // namespace

const char* placeMarkImage(int64_t place) {
  switch (place) {
    case 1:
      return "Ui/Ranking/Ranking_Label_01.png";
    case 2:
      return "Ui/Ranking/Ranking_Label_02.png";
    case 3:
      return "Ui/Ranking/Ranking_Label_03.png";
    default:
      return nullptr;
  }
}

// The picture numbers run against the places: place 1 takes 06 and place 3 takes 04.
const char* rightEndImage(int64_t place) {
  switch (place) {
    case 1:
      return "pic/Ui/Ranking/Ranking_Label_06.png";
    case 2:
      return "pic/Ui/Ranking/Ranking_Label_05.png";
    case 3:
      return "pic/Ui/Ranking/Ranking_Label_04.png";
    default:
      return nullptr;
  }
}

void RankChildLayer::initUI() {
  // An empty node at the frame's centre, so everything hung on it, the list and the player's bar
  // included, is placed by its offset from the centre.
  auto bg = eng::Node::create();
  bg->setPosition(640, 360);
  addChild(bg);
  ItemBg = bg;
  addImage(*bg, "Ui/Public/Dialog/Public_Dialog_04c.png", {0, 0})->setVisible(false);
  addImage(*bg, "Ui/Public/Label/Public_Label_045.png", {0, 262}, 1);

  auto tab = [&](const char* caption, double x) {
    // Both tabs start with the picture of a board not shown; RankLayer::clickTabBtn sets the right
    // pair when it opens a board.
    auto button = makeLayoutButton(kTabOther, kTabShown, caption);
    button->setPosition(x, 232);
    button->setScale(0.9);
    bg->addChild(button, 2);
    return button;
  };
  // Left of the title, a little smaller than drawn so that both clear its plate: the list's top
  // row is pinned just below them.
  TabBtn2 = tab("Ui/Public/Label/Public_Label_040a.png", -464);
  TabBtn3 = tab("Ui/Public/Label/Public_Label_041a.png", -283);
}

// Adds a new bar each time and points PlayerUI at it without removing an earlier one, so
// removerPlayerUI has to be called first when the board changes.
void RankChildLayer::initPlayerUI(RankTab tab) {
  PlayerInfoLogic& player = PlayerInfoLogic::getInstance();
  const bool endless = tab == RankTab::Endless;
  const RankListItem item{
      .name = player.getName(),
      .rankVal = endless ? player.getRank() : player.getCoinsRank(),
      .rankScore = endless ? player.getEndlessMaxPoints() : player.getCoins(),
      .lv = "Lv." + std::to_string(player.getLv()),
      .rankPass = static_cast<int64_t>(CopyMapLogic::getInstance().getCopyPointList().size()),
      .rankIcon = 1,
  };
  auto bar = eng::Node::create<RankListRow>();
  bar->item = item;
  bar->isPlayer = true;
  bar->setContentSize(kCellSize);
  const double midY = kCellSize.height / 2;
  addImage(*bar, endless ? "Ui/Public/Dialog/Public_Dialog_022.png" : "pic/Ui/Public/Dialog/Public_Dialog_021.png",
           {kCellSize.width / 2, midY});
  identity(*bar, item, midY);
  if (endless) {
    stageCount(*bar, item.rankPass, midY);
    // The plate, a slot of the top bar's boxes, is drawn out to a score plate as wide as the
    // rows' scores, so that it reads as the player's score and not as an empty box.
    auto plate = eng::Node::create<eng::Scale9Sprite>("pic/Ui/Public/Dialog/Public_Dialog_018.png",
                                                      eng::Insets{.left = 26, .top = 0, .right = 26, .bottom = 0});
    // The plate is stretched to 170 by 64, but its left and right 26 keep their width, so the ends
    // are not drawn out with the middle.
    plate->setContentSize(kScorePlate);
    plate->setAnchorPoint({0.5, 0.5});
    plate->setPosition(kValueX, midY);
    bar->addChild(plate, 1);
    endlessValue(*bar, item.rankScore, midY);
  } else {
    coinValue(*bar, item.rankScore, midY);
  }
  // Under the list's window, the same width.
  bar->setPosition(kListCorner.x, kListCorner.y - kCellSize.height - 8);
  // The place set above is relative to ItemBg, so the bar must be its child: y is -143.3 - 113.3 -
  // 8 = -264.6, which leaves a gap of 8 between the list's window and the bar.
  ItemBg->addChild(bar, 1);
  PlayerUI = bar;
}

void RankChildLayer::removerPlayerUI() {
  // Without a bar this does nothing, so it can run before the first board is opened.
  if (auto* bar = PlayerUI.get()) bar->removeFromParent();
  PlayerUI = {};
}

// The row keeps a copy of its item, and its parts are placed for kCellSize at the moment they are
// added.
std::shared_ptr<RankListRow> RankChildLayer::createList(const RankListItem& row, RankTab tab) {
  auto node = eng::Node::create<RankListRow>();
  node->item = row;
  node->setContentSize(kCellSize);
  const double midY = kCellSize.height / 2;
  addImage(*node, "pic/Ui/Public/Dialog/Public_Dialog_021.png", {kCellSize.width / 2, midY});
  identity(*node, row, midY);
  if (tab == RankTab::Endless) {
    // Places 1 to 3 get a picture behind the diamond, at order 1 against its 2; later places show
    // the diamond alone.
    if (const char* end = rightEndImage(row.rankVal)) addImage(*node, end, {kRightEndX, midY}, 1);
    addImage(*node, "pic/Icon/public/Public_icon_zuanshi.png", {kRightEndX, midY}, 2)->setScale(0.7);
    stageCount(*node, row.rankPass, midY);
    endlessValue(*node, row.rankScore, midY);
  } else {
    coinValue(*node, row.rankScore, midY);
  }
  return node;
}

}  // namespace game
