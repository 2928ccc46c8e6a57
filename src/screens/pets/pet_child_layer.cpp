/*
 * Builds the pet screen's widgets once and keeps handles to those that PetLayer binds or refills
 * later. Most texts and the half-full experience bar set here are samples: PetLayer::selectClick
 * writes the shown pet's values over them, and PetLayer::flushLayer sets the free-draw label. No
 * button gets a listener here, so the layout does nothing until PetLayer attaches them. petLabel
 * and petWideButton are shared helpers, and the confirm dialogs build their buttons with the
 * second one.
 */
#include "screens/pets/pet_child_layer.h"

#include <string>

#include "ui/animation_manager.h"
#include "ui/backdrop.h"
#include "ui/sprite_factory.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

constexpr eng::Color3B kText{248, 236, 224};

}  // namespace

// The parent holds the label as its child, so a caller may drop the returned pointer, as the
// caption before the fragment count does.
std::shared_ptr<eng::Label> petLabel(eng::Node& parent, const char* text, eng::Vec2 at, int size, eng::Vec2 anchor) {
  auto l = eng::Node::create<eng::Label>(
      text,
      eng::LabelStyle{.size = size, .color = kText, .outline = eng::TextOutline{.color = {59, 36, 18}, .width = 2}});
  l->setAnchorPoint(anchor);
  l->setPosition(at);
  parent.addChild(l, 2);
  return l;
}

// Pass captionOut when the caption must be moved or swapped afterwards; with null it stays as
// placed here.
std::shared_ptr<eng::Button> petWideButton(eng::Node& parent, const char* caption, eng::Vec2 at,
                                           std::shared_ptr<MyImage>* captionOut) {
  auto button = addButtonTouch(ButtonImages{.n = "pic/Ui/Public/Btn/Public_Btn_08a.png",
                                            .p = "pic/Ui/Public/Btn/Public_Btn_08b.png",
                                            .d = "pic/Ui/Public/Btn/Public_Btn_08c.png"});
  button->setPosition(at);
  parent.addChild(button, 5);
  auto c = addImage(*button, caption, {0, 0}, 1);
  if (captionOut) *captionOut = c;
  return button;
}

void PetChildLayer::initUI() {
  setContentSize({1280, 720});
  addBackdrop(*this, "pic/Ui/Public/MainLayer_beijing.jpg", {640, 360}, 0);
  addImage(*this, "pic/Ui/Pet/Pet_Dialog_05.png", {640, 360}, 1);

  // The egg on its stand, its glow for the life of the screen.
  addImage(*this, "pic/Ui/Pet/Pet_Dialog_04.png", kEggSpot + eng::Vec2{0, -70}, 2);
  auto egg = eng::Armature::create("chongwud22");
  egg->setPosition(kEggSpot);
  addChild(egg, 3);
  PetEggAct = egg;
  // The glow is optional: without an animation manager or this effect, the egg stands alone.
  if (auto glow = AnimationManager::current() ? AnimationManager::current()->getParticleEffect("PetEgg1Ef") : nullptr) {
    glow->setPosition(kEggSpot);
    addChild(glow, 4);
  }

  constexpr std::array<const char*, 4> kPictures = {"pic/Ui/Pet/Pet_icon_01a.png", "pic/Ui/Pet/Pet_icon_02a.png",
                                                    "pic/Ui/Pet/Pet_icon_03a.png", "pic/Ui/Pet/Pet_icon_04a.png"};
  // The pictures lie on one another, all hidden, and PetLayer's constructor shows one. Slot i
  // belongs to pet i + 1, so the order of this list must follow the pet numbers.
  for (size_t i = 0; i < kPictures.size(); ++i) {
    auto pic = addImage(*this, kPictures[i], kPicturePlace, 3);
    pic->setVisible(false);
    HeroBg[i] = pic;
  }
  auto left = addButtonTouch(
      ButtonImages{.n = "pic/Ui/Public/Btn/Public_Btn_02a.png", .p = "pic/Ui/Public/Btn/Public_Btn_02b.png"});
  // The arrows stand at x 440 and 1100, just outside the swipe area, which spans 470 to 1070.
  left->setPosition(kPicturePlace + eng::Vec2{-330, 0});
  addChild(left, 6);
  PetLeftBtn = left;
  auto right = addButtonTouch(
      ButtonImages{.n = "pic/Ui/Public/Btn/Public_Btn_03a.png", .p = "pic/Ui/Public/Btn/Public_Btn_03b.png"});
  right->setPosition(kPicturePlace + eng::Vec2{330, 0});
  addChild(right, 6);
  PetRightBtn = right;

  PetGrade = addImage(*this, "pic/Ui/Public/Label/Public_Label_S.png", {600, 560}, 4);
  PetName = petLabel(*this, "宠物名字", {770, 560}, 32);
  PetLv = petLabel(*this, "Lv99", {930, 560}, 26);
  PetNum = petLabel(*this, "X6", {1010, 490}, 28);
  auto exp = eng::Node::create<CMBlood>(BloodOptions{.bgName = "pic/Ui/RolesUpLvlayer/RolesUpLvlayer_Dialog_01a.png",
                                                     .fgName = "Ui/Pet/Pet_Dialog_01.png",
                                                     .size = eng::Size{264, 26}});
  exp->setPosition(kPicturePlace.x - 132, 282);
  addChild(exp, 4);
  exp->setProgress(0.5);
  PetExp = exp;
  auto skill = eng::Node::create<eng::Label>(
      "增加杀怪得到的积分系数。",
      eng::LabelStyle{.size = 24, .color = kText, .align = eng::TextAlign::Center, .dimensions = {560, 0}});
  // Anchored at its top edge, the text wraps at 560 wide and grows downwards, away from the
  // experience bar above it.
  skill->setAnchorPoint({0.5, 1});
  skill->setPosition(770, 255);
  addChild(skill, 4);
  PetSkill = skill;

  // The caption ends at x 205 and the count starts at 212, so a longer number grows to the right
  // without reaching the caption.
  petLabel(*this, "当前拥有：", {205, 232}, 24, {1, 0.5});
  auto have = eng::Node::create<CMImageFont>(kDigitStrip, kDigits);
  have->setAnchorPoint({0, 0.5});
  have->setScale(0.7);
  have->setPosition(212, 232);
  addChild(have, 4);
  have->setString("100");
  LabNowHaveNum = have;
  std::shared_ptr<MyImage> caption;
  addImage(*this, "pic/Icon/public/Public_icon_suipian.png", {350, 232}, 4)->setScale(0.6);

  auto draw = petWideButton(*this, "pic/Ui/Public/Label/Public_Label_176.png", {275, 150}, &caption);
  // The caption moves right to make room for the diamond and the price on the same button.
  caption->setPosition(32, 0);
  addImage(*draw, "pic/Icon/public/Public_icon_zuanshi.png", {-68, 0}, 1)->setScale(0.5);
  auto price = eng::Node::create<CMImageFont>(kDigitStrip, kDigits);
  price->setAnchorPoint({0.5, 0.5});
  price->setScale(0.6);
  price->setPosition(-28, 0);
  draw->addChild(price, 2);
  // PetLayer shows or hides this price but never rewrites it, so the text must agree with
  // PetLogic::kDrawPrice, which the paid-draw confirm prints.
  price->setString("20");
  LabDrawNum = price;
  // Stands almost where the price does, so the two must not show together; flushLayer picks one by
  // the number of free draws.
  auto free = petLabel(*draw, "免费1次", {-40, 0}, 20);
  free->setVisible(false);
  LabDrawFreeNum = free;
  btnDraw = draw;

  btnFightOrSummon = petWideButton(*this, kFightCaption, {660, 150}, &caption);
  // This caption is kept because selectClick swaps its picture between fight and summon.
  btnIcon = caption;
  btnLvUp = petWideButton(*this, "pic/Ui/Public/Label/Public_Label_029b.png", {900, 150});
}

}  // namespace game
