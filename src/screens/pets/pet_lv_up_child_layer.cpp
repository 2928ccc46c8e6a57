/*
 * Builds the node trees of the pet level-up panel and of the release confirm, and keeps handles to
 * the parts that change. The panel's texts and numbers are placeholders until PetLvUpLayer::init
 * writes the pet's values, while the confirm reads the pet's data itself and is complete once
 * built. Buttons get their pictures and places here but no listeners, so PetLvUpLayer binds them
 * after initUI has set the handles.
 */
#include "screens/pets/pet_lv_up_child_layer.h"

#include <string>

#include "data/data_manager.h"
#include "data/rows_pets.h"
#include "progress/pet_logic.h"
#include "progress/progress.h"
#include "screens/pets/pet_child_layer.h"
#include "screens/pets/text_gaps.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

constexpr eng::Color3B kText{90, 48, 20};
constexpr eng::Color3B kValue{200, 40, 20};
constexpr int kTextSize = 26;

// With the default anchor, `at` is the middle of the text's left edge, so a longer text grows to
// the right.
std::shared_ptr<eng::Label> text(eng::Node& parent, const char* s, eng::Vec2 at, int size,
                                 eng::Vec2 anchor = {0, 0.5}) {
  auto l = eng::Node::create<eng::Label>(s, eng::LabelStyle{.size = size, .color = kText});
  l->setAnchorPoint(anchor);
  l->setPosition(at);
  parent.addChild(l, 2);
  return l;
}

std::shared_ptr<CMImageFont> digits(eng::Node& parent, eng::Vec2 at) {
  auto font = eng::Node::create<CMImageFont>(PetChildLayer::kDigitStrip, PetChildLayer::kDigits);
  font->setAnchorPoint({0, 0.5});
  font->setScale(0.7);
  font->setPosition(at);
  parent.addChild(font, 2);
  return font;
}

std::shared_ptr<eng::Button> button(eng::Node& parent, const char* n, const char* p, const char* d, eng::Vec2 at) {
  auto b = addButtonTouch(ButtonImages{.n = n, .p = p, .d = d});
  b->setPosition(at);
  parent.addChild(b, 5);
  return b;
}

}  // namespace

// Places on the panel are offsets from its middle, which stands at the centre of the 1280 by 720
// layer: the pet's picture at (-300, 5) lies at (340, 365) of the layer.
void PetLvUpChildLayer::initUI() {
  setContentSize({1280, 720});
  auto panel = addImage(*this, "pic/Ui/Public/Dialog/Public_Dialog_014b.png", {640, 360});
  ViewBg = panel;

  // The left column: the pet itself.
  PetIcon = addImage(*panel, "pic/Ui/Pet/Pet_icon_01a.png", {-300, 5}, 1);
  PetGrade = addImage(*panel, "pic/Ui/Public/Label/Public_Label_C.png", {-430, 150}, 3);
  PetName = text(*panel, "宠物名字", {-300, 200}, 30, {0.5, 0.5});
  auto have = text(*panel, "当前拥有本类型宠物：", {-470, -170}, 24);
  // The count starts 6 after the measured end of the caption, so it follows when the wording or
  // the font changes the caption's width.
  auto num = digits(*panel, {have->position().x + have->contentSize().width + 6, -170});
  PetNowHaveNum = num;
  text(*panel, "只", {-160, -170}, 24);

  // The right column: the step, the bar, the skill, the release.
  PetNowLv = text(*panel, "Lv.1", {20, 170}, 24);
  PetSprite = addImage(*panel, "pic/Ui/Pet/Pet_Dialog_02.png", {160, 170}, 2);
  PetNextLv = text(*panel, "Lv.2", {230, 170}, 24);
  auto top = text(*panel, "Lv.31", {160, 170}, 24, {0.5, 0.5});
  // Shares its place with the arrow picture: PetLvUpLayer::init shows either this label or the
  // arrow with its two levels, not both.
  top->setVisible(false);
  PetMaxLv = top;
  auto bar = eng::Node::create<CMBlood>(BloodOptions{.bgName = "pic/Ui/RolesUpLvlayer/RolesUpLvlayer_Dialog_01a.png",
                                                     .fgName = "Ui/Pet/Pet_Dialog_01.png",
                                                     .size = eng::Size{264, 26}});
  bar->setPosition(28, 120);
  panel->addChild(bar, 2);
  PetExp = bar;
  text(*panel, "技能描述：", {20, 60}, 24);
  auto skill = eng::Node::create<eng::Label>(
      "", eng::LabelStyle{.size = 22, .color = kText, .align = eng::TextAlign::Left, .dimensions = {300, 0}});
  // Hung by its top left corner, so the further lines of a long text run downwards and the first
  // one stays beside the caption.
  skill->setAnchorPoint({0, 1});
  skill->setPosition(140, 74);
  panel->addChild(skill, 2);
  PetSkill = skill;
  text(*panel, "放生：", {20, -70}, 24);
  auto get = text(*panel, "可获得", {100, -70}, 24);
  auto count = eng::Node::create<eng::Label>("", eng::LabelStyle{.size = 24, .color = kValue});
  count->setAnchorPoint({0, 0.5});
  count->setPosition(get->position().x + get->contentSize().width + 6, -70);
  panel->addChild(count, 2);
  PetFreeGetNum = count;
  addImage(*panel, "pic/Icon/public/Public_icon_suipian.png", {300, -70}, 2)->setScale(0.5);

  auto up = button(*panel, "pic/Ui/Public/Btn/Public_Btn_08a.png", "pic/Ui/Public/Btn/Public_Btn_08b.png",
                   "pic/Ui/Public/Btn/Public_Btn_08c.png", {100, -192});
  // The word stands 40 left of its picture's middle: keep it inside the button's left half.
  addImage(*up, "pic/Ui/Public/Label/Public_Label_029.png", {-4, 0}, 1);
  // The coins end short of the price, which ends inside the button.
  auto icon = addImage(*up, kCoinIcon, {14, 0}, 1);
  icon->setScale(0.5);
  PetLvUpIcon = icon;
  // Price and icon are children of the button, so hiding the button at the top level takes them
  // with it.
  PetLvUpNum = digits(*up, {37, 0});
  btnLvUp = up;

  auto release = button(*panel, "pic/Ui/Public/Btn/Public_Btn_011a.png", "pic/Ui/Public/Btn/Public_Btn_011b.png",
                        "pic/Ui/Public/Btn/Public_Btn_08c.png", kFreeBtnSpot);
  addImage(*release, "pic/Ui/Public/Label/Public_Label_179.png", {0, 0}, 1);
  btnFree = release;

  btnBack =
      button(*panel, "pic/Ui/Public/Btn/Public_Btn_012a.png", "pic/Ui/Public/Btn/Public_Btn_012b.png", "", {520, 270});
}

void PetFreeChildLayer::initUI(int64_t pet) {
  initFrame();
  // initFrame has to run first, because the panel is dereferenced here.
  MyImage& panel = *ViewBg.get();
  std::string name;
  // Matched by Id and not by position in the list; when no record matches, the name stays empty.
  for (const PetRecord& p : Progress::instance().pets().getPetsInfo())
    if (p.Id == pet) name = p.Name;
  const PetRow* row = getData<PetRow>(pet);
  const std::string reward = std::to_string(row ? row->pet_drop : 0) + "个";
  // gapCentreX measures with this style, so its size must stay the one the lines below are set in,
  // or the values drift out of their gaps.
  const eng::LabelStyle style{.size = kTextSize, .color = kText};

  const std::string open = "放生1只“";
  const std::string nameGap(15, ' ');
  const std::string middle = "”可获得";
  const std::string countGap(12, ' ');
  const std::string first = open + nameGap + middle + countGap + "宠物碎片，";
  addTextLine(panel, first, {0, 80}, kTextSize, kText);
  // The value is a label of its own, centred on the blanks. If the whole line were 400 wide, the
  // text before the gap 100 and the gap 60, its centre would be at -200 + 100 + 30 = -70.
  PetName = addTextLine(panel, name, {gapCentreX(open, nameGap, first, style), 80}, kTextSize, kValue);
  PetFreeNum =
      addTextLine(panel, reward, {gapCentreX(open + nameGap + middle, countGap, first, style), 80}, kTextSize, kValue);

  const std::string lead = "同时你拥有该宠物数量将";
  // The blanks only reserve room. The value is not fitted to them, so a longer wording needs a
  // longer run.
  const std::string gap(13, ' ');
  const std::string second = lead + gap + "。";
  addTextLine(panel, second, {0, 40}, kTextSize, kText);
  addTextLine(panel, " 减少1只", {gapCentreX(lead, gap, second, style), 40}, kTextSize, kValue);
  addTextLine(panel, "确定放生吗？", {0, 0}, kTextSize, kText);

  auto ok = addButtonTouch(ButtonImages{.n = "pic/Ui/Public/Btn/Public_Btn_011a.png",
                                        .p = "pic/Ui/Public/Btn/Public_Btn_011b.png",
                                        .d = "pic/Ui/Public/Btn/Public_Btn_08c.png"});
  ok->setPosition(-148, -88);
  panel.addChild(ok, 5);
  addImage(*ok, "pic/Ui/Public/Label/Public_Label_179.png", {0, 0}, 1);
  // PetLvUpLayer::ClickPetFree binds the release itself to this handle.
  btnFreeOK = ok;
}

}  // namespace game
