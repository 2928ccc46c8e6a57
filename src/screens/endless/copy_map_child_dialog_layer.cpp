/*
 * Places the hero card, title plate and start button on one picture holder that stands at the
 * frame's centre, so spots written in frame coordinates pass through onItemBg first. initUI leaves
 * the start button and the card's parts in handles for the owning screen to bind and fill.
 * createPropItem works apart from that: it returns a detached row whose id, slot and text the
 * caller reads to build the purchase, and whose count label the caller refreshes later.
 */
#include "screens/endless/copy_map_child_dialog_layer.h"

#include <string>

#include "data/rows_economy.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

// In frame coordinates; onItemBg turns it into {235 - 640, 420 - 360} = {-405, 60} on the holder.
constexpr eng::Vec2 kCardSpot{235, 420};
// On the banner of the scene's frame.
constexpr eng::Vec2 kTitleSpot{640, 612};
constexpr double kBadgeScale = 0.42;
constexpr const char* kNoName = "随机获得一个道具";
// Shown when the price is absent. It is display text and is not passed to the purchase.
constexpr const char* kNoPrice = "1000";
constexpr eng::Color3B kDark{69, 36, 3};

std::shared_ptr<eng::Label> text(eng::Node& parent, const std::string& s, eng::LabelStyle style, eng::Vec2 at,
                                 eng::Vec2 anchor, int z = 1) {
  auto label = eng::Node::create<eng::Label>(s, style);
  label->setAnchorPoint(anchor);
  label->setPosition(at);
  parent.addChild(label, z);
  return label;
}

// From the frame to the item holder at its centre.
eng::Vec2 onItemBg(eng::Vec2 frame) { return frame - CopyMapChildDialogLayer::kFrameCentre; }

}  // namespace

// Has to run before anyone uses ItemBg, startGame or card, since those handles are filled here.
void CopyMapChildDialogLayer::initUI() {
  setContentSize({1280, 720});

  // The holder's own picture is hidden; what it holds shows.
  auto bg = addImage(*this, "Ui/Public/Dialog/Public_Dialog_04b.png", kFrameCentre, 1);
  if (auto* sp = bg->getSprite()) sp->setVisible(false);
  ItemBg = bg;

  auto plate = addImage(*bg, "Ui/Public/Dialog/Public_Dialog_016.png", onItemBg(kTitleSpot), 3);
  addImage(*plate, "Ui/Public/Label/Public_Label_034.png", {0, 0}, 1);

  auto start =
      addButtonTouch(ButtonImages{.n = "Ui/Public/Btn/Public_Btn_05a.png", .p = "Ui/Public/Btn/Public_Btn_05b.png"});
  start->setPosition(onItemBg(kStartSpot));
  bg->addChild(start, 3);
  addImage(*start, "Ui/Public/Label/Public_Label_05.png", {0, 0}, 1);
  startGame = start;

  auto cardHolder = eng::Node::create();
  cardHolder->setPosition(onItemBg(kCardSpot));
  bg->addChild(cardHolder, 2);
  card = Public_AddHeroInfoView(*cardHolder);
  // The card's pale text is made for the hub's backdrop; this card stands on parchment.
  if (auto* text = card.HeroLabel.get()) text->setTextColor({90, 48, 20});
}

std::shared_ptr<PropItem> CopyMapChildDialogLayer::createPropItem(int64_t id, const PropRow* row) {
  auto item = eng::Node::create<PropItem>();
  item->setContentSize(kRowSize);
  item->propId = id;
  // A missing row or a slot of 0 falls back to slot 1, so the row still points at a real count.
  item->propNum = row && row->prop_num != 0 ? row->prop_num : 1;
  item->prop_describe = row ? row->prop_describe : "";
  addImage(*item, "Ui/Shop/Shop_Dialog_01.png", {kRowSize.width / 2, kRowSize.height / 2});

  const eng::Vec2 iconAt{70, kRowSize.height / 2};
  addImage(*item, "Ui/Public/Dialog/Public_Dialog_018.png", iconAt, 1);
  auto frame = addImage(*item, "Ui/Public/Dialog/Public_Dialog_02.png", iconAt, 2);
  addImage(*frame, "Icon/props/Props_0" + std::to_string(id) + ".png", {0, 0}, 1);

  // The held count, on a small badge at the icon's lower right; the count keeps its size.
  auto badge = addImage(*item, "Ui/Public/Dialog/Public_Dialog_011.png", iconAt + eng::Vec2{34, -28}, 3);
  badge->setScale(kBadgeScale);
  // The "10" stands until the held count is written over it.
  auto have = text(*badge, "10", {.size = 22, .outline = eng::TextOutline{.color = {59, 36, 18}}}, {0, 0}, {0.5, 0.5});
  // Undoes the badge's scale: 0.42 * (1 / 0.42) = 1, so the size 22 text is drawn at 22.
  have->setScale(1 / kBadgeScale);
  item->propHaveNums = have;
  // A random slot has no single count to show. The label still exists under the hidden badge, so
  // propHaveNums is set for this row too.
  if (row && row->prop_num == kRandomSlot) badge->setVisible(false);

  item->propDsp = text(*item, row && !row->prop_name.empty() ? row->prop_name : kNoName,
                       {.size = 28, .color = kDark, .align = eng::TextAlign::Left}, {140, 72}, {0, 0.5});
  auto price = text(*item, "价格：", {.size = 24, .color = kDark, .align = eng::TextAlign::Left}, {140, 34}, {0, 0.5});
  const std::string cost = row && row->prop_cost ? std::to_string(*row->prop_cost) : kNoPrice;
  // Starts where the measured caption ends: a caption 72 wide puts the number at x = 212.
  item->propCost = text(*item, cost, {.size = 24, .color = {153, 6, 6}, .align = eng::TextAlign::Left},
                        {140 + price->contentSize().width, 34}, {0, 0.5});

  auto buy = addButtonTouch(ButtonImages{.n = "Ui/Public/Btn/Public_Btn_08a.png",
                                         .p = "Ui/Public/Btn/Public_Btn_08b.png",
                                         .d = "Ui/Public/Btn/Public_Btn_08c.png"});
  buy->setPosition(560, kRowSize.height / 2);
  item->addChild(buy, 2);
  addImage(*buy, "Ui/Public/Label/Public_Label_06.png", {0, 0}, 1);
  item->buyBtn = buy;
  return item;
}

}  // namespace game
