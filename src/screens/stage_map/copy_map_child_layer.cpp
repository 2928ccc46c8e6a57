/*
 * Lays out the stage map and makes chapter pages with their stage buttons. initUI builds the fixed
 * parts once, in the state for chapter 1; createCopyList then builds a page by calling
 * createCopyPoint for each of its stages. The parts are owned by the node tree, and the handles
 * kept in the layer, the pages and the points let the screen update them from the player's
 * progress.
 */
#include "screens/stage_map/copy_map_child_layer.h"

#include <algorithm>

#include "ui/sprite_factory.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

constexpr std::array<const char*, kChapterCount> kChapterTitles = {
    "第一章  秦顶天宫", "第二章  武侯神庙", "第三章  鬼沼蛇岭",   "第四章  弥海古棠",
    "第五章  莽山鬼寨", "第六章  江南怪冢", "第七章  徽钦旧祠",   "第八章  梅村老庙",
    "第九章  北邙地宫", "第十章  清陵古楼", "第十一章  梅河荒沼", "第十二章  阴阳火山",
};
// The backgrounds end one short of the 12 chapters; chapterBackground clamps to this number.
constexpr int64_t kLastBackground = 11;

constexpr eng::Vec2 kCardSpot{235, 420};
// On the banner of the scene's frame, above the list.
constexpr eng::Vec2 kTitleSpot{640, 612};
// The middle of the plaque under the chest of the star-gift picture.
constexpr eng::Vec2 kStarGiftLabelSpot{0, -40};
constexpr double kDotsY = 176;
constexpr double kDotStep = 30;

}  // namespace

// Pages count from 1 and the array from 0, so page 1 reads entry 0; the range test keeps 0 and 13
// from reaching past the ends.
const char* chapterTitle(int64_t page) {
  return page >= 1 && page <= kChapterCount ? kChapterTitles[size_t(page - 1)] : "";
}

std::string chapterBackground(int64_t page) {
  // The clamp works at both ends: page 0 gives map_beijing1, page 12 gives map_beijing11.
  return "#map/map_beijing" + std::to_string(std::clamp<int64_t>(page, 1, kLastBackground)) + ".jpg";
}

void CopyMapChildLayer::initUI() {
  setContentSize({1280, 720});

  // The card's own panel is hidden; the card's parts show.
  auto panel = addImage(*this, "Ui/Public/Dialog/Public_Dialog_014.png", kCardSpot, 1);
  // Only the picture is hidden. Hiding the panel node would hide its children too, and the card is
  // built into it.
  if (auto* sp = panel->getSprite()) sp->setVisible(false);
  card = Public_AddHeroInfoView(*panel);
  // The card's pale text is made for the hub's backdrop; this card stands on parchment.
  if (auto* text = card.HeroLabel.get()) text->setTextColor({90, 48, 20});

  ListBg = addImage(*this, "Ui/CopyLayer/CopyLayer_Dialog_01.png", kListCentre, 1);

  auto titleBg = addImage(*this, "Ui/Public/Dialog/Public_Dialog_016.png", kTitleSpot, 3);
  CopyTitle_bg = titleBg;
  // Starts on chapter 1, in step with the dot lit below; whoever changes the page has to change
  // both.
  auto title = eng::Node::create<eng::Label>(chapterTitle(1),
                                             eng::LabelStyle{.size = 30,
                                                             .color = {255, 236, 170},
                                                             .outline = eng::TextOutline{.color = {59, 36, 18}},
                                                             .align = eng::TextAlign::Center});
  title->setAnchorPoint({0.5, 0.5});
  titleBg->addChild(title, 1);
  CopyTitle = title;

  auto gift = addImage(*this, "Ui/CopyLayer/CopyLayer_xing_03.png", kStarGiftSpot, 2);
  StarGiftBtn = gift;
  auto giftLabel = eng::Node::create<CMImageFont>("Ui/Public/Label/Public_Label_02_b.png", "0,1,2,3,4,5,6,7,8,9,:,/");
  giftLabel->setAnchorPoint({0.5, 0.5});
  // A starting text until the real count is set; its characters must come from the glyph list
  // above, which holds the digits, ':' and '/'.
  giftLabel->setString("0/30");
  giftLabel->setPosition(kStarGiftLabelSpot);
  gift->addChild(giftLabel, 1);
  StarGiftLabel = giftLabel;

  for (int64_t p = 1; p <= kChapterCount; ++p) {
    // 6.5 is the middle of 1 to 12, so the row is centred under the list: dot 1 stands at 786 -
    // 165 = 621 and dot 12 at 786 + 165 = 951.
    const eng::Vec2 at{kListCentre.x + (double(p) - 6.5) * kDotStep, kDotsY};
    SelectPointView_bg[size_t(p - 1)] = addImage(*this, "Ui/CopyLayer/CopyLayer_dian_02a.png", at, 2);
    auto lit = addImage(*this, "Ui/CopyLayer/CopyLayer_dian_02b.png", at, 3);
    // The lit dot lies over the plain one at the same spot, so marking another page only takes
    // switching the visibility of the lit ones.
    lit->setVisible(p == 1);
    SelectPointView[size_t(p - 1)] = lit;
  }
}

std::shared_ptr<CopyPage> CopyMapChildLayer::createCopyList(int64_t page) {
  auto node = eng::Node::create<CopyPage>();
  node->setContentSize(kPageSize);
  auto bg = ZKcreateSprite(chapterBackground(page));
  bg->setPosition(kPageSize.width / 2, kPageSize.height / 2);
  node->addChild(bg, 0);
  for (int64_t k = 1; k <= kStagesPerChapter; ++k) {
    // Turns the place on the page into the stage's number over all chapters: on page 3 the second
    // button is 11 + 2 - 1 = stage 12.
    StagePoint point = createCopyPoint(firstStageOf(page) + k - 1, *node);
    point.button->setPosition(kPointSpots[size_t(k - 1)]);
    node->points[size_t(k - 1)] = point;
  }
  return node;
}

// Leaves the button at its default position; createCopyList places it, since only the caller knows
// which spot on the page it takes.
StagePoint CopyMapChildLayer::createCopyPoint(int64_t stage, eng::Node& page) {
  StagePoint point;
  auto button = addButtonTouch(ButtonImages{.n = "Ui/CopyLayer/CopyLayer_dian_01a.png",
                                            .p = "Ui/CopyLayer/CopyLayer_dian_01b.png",
                                            .d = "Ui/CopyLayer/CopyLayer_dian_01c.png"});
  // The page must take the button before this returns, because the StagePoint carries only handles
  // to it and its stars.
  page.addChild(button, 1);
  point.button = button;
  for (size_t i = 0; i < 3; ++i) {
    // Stars and number are children of the button, so they move with it when the page places it.
    auto star = ZKcreateSprite(kStarUnlit);
    star->setPosition(kStarSpots[i]);
    button->addChild(star, 2);
    point.stars[i] = star;
  }
  auto number = eng::Node::create<CMImageFont>("Ui/CopyLayer/CopyLayer_Label_01.png", "0,1,2,3,4,5,6,7,8,9");
  number->setAnchorPoint({0.5, 0.5});
  number->setString(std::to_string(stage));
  number->setPosition(kNumberSpot);
  button->addChild(number, 2);
  return point;
}

void CopyMapChildLayer::setBossLook(eng::Button& button) {
  button.setPictures({.normal = "Ui/CopyLayer/CopyLayer_dian_03a.png",
                      .pressed = "Ui/CopyLayer/CopyLayer_dian_03b.png",
                      .disabled = "Ui/CopyLayer/CopyLayer_dian_03c.png"});
}

}  // namespace game
