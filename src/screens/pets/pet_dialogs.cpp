/*
 * Builds the two confirm dialogs on a shared frame of mask, panel and cancel button. Each initUI
 * calls initFrame first, because everything after it is attached to the panel that initFrame
 * stores in ViewBg. Sentences that contain a name or a price are drawn as one line with a run of
 * spaces, and the value is laid over the middle of that gap. The dialogs charge nothing
 * themselves: PetLayer attaches the action to the confirm button after initUI.
 */
#include "screens/pets/pet_dialogs.h"

#include <string>

#include "data/data_manager.h"
#include "data/rows_pets.h"
#include "progress/pet_logic.h"
#include "progress/progress.h"
#include "screens/pets/pet_child_layer.h"
#include "screens/pets/text_gaps.h"
#include "ui/pop_in.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

constexpr eng::Color3B kText{90, 48, 20};
constexpr eng::Color3B kValue{200, 40, 20};
constexpr int kTextSize = 26;
constexpr const char* kFragmentIcon = "pic/Icon/public/Public_icon_suipian.png";
constexpr const char* kDiamondIcon = "pic/Icon/public/Public_icon_zuanshi.png";

std::shared_ptr<CMImageFont> digits(eng::Node& parent, eng::Vec2 at, const std::string& text) {
  auto font = eng::Node::create<CMImageFont>(PetChildLayer::kDigitStrip, PetChildLayer::kDigits);
  font->setAnchorPoint({0.5, 0.5});
  font->setScale(0.6);
  font->setPosition(at);
  parent.addChild(font, 2);
  font->setString(text);
  return font;
}

// gapCentreX measures with this style, so its size must stay the one the lines are drawn with;
// otherwise the values would miss their gaps.
const eng::LabelStyle& textStyle() {
  static const eng::LabelStyle style{.size = kTextSize, .color = kText};
  return style;
}

}  // namespace

void PetConfirmBase::initFrame() {
  setContentSize({1280, 720});
  // The shade is added below the panel, which has order 1, so it darkens the screen and not the
  // dialog.
  auto shade = eng::Node::create<CMMask>(MaskOptions{.haveBg = true});
  addChild(shade);
  mask = shade;
  auto panel = addImage(*this, "pic/Ui/Public/Dialog/Public_Dialog_023.png", {640, 360}, 1);
  ViewBg = panel;
  auto cancel = addButtonTouch(
      ButtonImages{.n = "pic/Ui/Public/Btn/Public_Btn_011a.png", .p = "pic/Ui/Public/Btn/Public_Btn_011b.png"},
      {.listener = [this](int) { ClickCancel(); }});
  cancel->setPosition(148, -88);
  panel->addChild(cancel, 5);
  addImage(*cancel, "pic/Ui/Public/Label/Public_Label_051.png", {0, 0}, 1);
}

void PetConfirmBase::onEnter() {
  MyBaseUI::onEnter();
  // The pop-in plays on the first entry alone; entering the scene again leaves the panel as it is.
  if (entered_) return;
  entered_ = true;
  if (auto* panel = ViewBg.get()) playPopIn(*panel);
}

// Cancelling changes no progress, since the draw or the summoning starts from the other button.
void PetConfirmBase::ClickCancel() { removeFromParent(); }

void PetDrawChildLayer::initUI() {
  initFrame();
  MyImage& panel = *ViewBg.get();
  addTextLine(panel, "每次抽取有几率获得一定数量的宠物碎片", {0, 90}, kTextSize, kText);
  addTextLine(panel, "或直接获得宠物。", {0, 52}, kTextSize, kText);
  const std::string before = "是否消耗";
  // The spaces reserve room for both the price and its diamond; a wider price needs more of them.
  const std::string gap(11, ' ');
  const std::string line = before + gap + "购买一次宠物抽取？";
  addTextLine(panel, line, {0, 14}, kTextSize, kText);
  const double x = gapCentreX(before, gap, line, textStyle());
  // The price and its diamond fill the gap left for them, the diamond clear of the next word.
  digits(panel, {x - 16, 14}, std::to_string(PetLogic::kDrawPrice));
  addImage(panel, kDiamondIcon, {x + 16, 14}, 2)->setScale(0.45);

  // Mirrors the cancel button, which stands at x 148 on the same height.
  auto ok = petWideButton(panel, "pic/Ui/Public/Label/Public_Label_06b.png", {-148, -88});
  digits(*ok, {44, 0}, std::to_string(PetLogic::kDrawPrice));
  addImage(*ok, kDiamondIcon, {80, 0}, 2)->setScale(0.45);
  btnDrawOK = ok;
}

void PetSummonChildLayer::initUI(int64_t pet) {
  initFrame();
  MyImage& panel = *ViewBg.get();
  const PetRow* row = getData<PetRow>(pet);
  // A pet without a row shows a price of 0, and one without a record shows an empty name. Neither
  // stops the dialog from opening.
  const std::string price = std::to_string(row ? row->Prop_Price : 0);
  std::string name;
  for (const PetRecord& p : Progress::instance().pets().getPetsInfo())
    if (p.Id == pet) name = p.Name;

  const std::string open = "你试图召唤“";
  // The gap has a fixed width and does not follow the name, so a name wider than 16 spaces would
  // run over the quotation marks.
  const std::string nameGap(16, ' ');
  const std::string first = open + nameGap + "”";
  addTextLine(panel, first, {0, 70}, kTextSize, kText);
  auto petName = addTextLine(panel, name, {gapCentreX(open, nameGap, first, textStyle()), 70}, kTextSize, kValue);
  PetName = petName;

  const std::string ask = "此操作需消耗";
  const std::string costGap(19, ' ');
  const std::string second = ask + costGap + "是否召唤？";
  addTextLine(panel, second, {0, 26}, kTextSize, kText);
  const double x = gapCentreX(ask, costGap, second, textStyle());
  // The cost and the fragment icon share one gap, the cost left of its centre and the icon right
  // of it.
  labSummonNeedNum = addTextLine(panel, price, {x - 18, 26}, kTextSize, kValue);
  addImage(panel, kFragmentIcon, {x + 30, 26}, 2)->setScale(0.45);

  auto ok = petWideButton(panel, "pic/Ui/Public/Label/Public_Label_178b.png", {-148, -88});
  btnSummonNeedNum = digits(*ok, {44, 0}, price);
  addImage(*ok, kFragmentIcon, {84, 0}, 2)->setScale(0.45);
  btnSummon = ok;
}

}  // namespace game
