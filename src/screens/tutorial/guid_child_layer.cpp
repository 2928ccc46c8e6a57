#include "screens/tutorial/guid_child_layer.h"

#include "engine/action/actions.h"
#include "ui/dialog_child_layer.h"
#include "ui/effects.h"
#include "ui/pop_in.h"
#include "ui/sprite_factory.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

constexpr eng::Color3B kBubbleInk{81, 46, 14};
constexpr double kBubbleTextWidth = 350;
constexpr const char* kHintButton = "pic/Ui/FightLayer/FightLayer_Btn_01a.png";
constexpr const char* kHintRing = "pic/Ui/GuidLayer/xinshouyindao_01.png";

}  // namespace

void GuidChildLayer::initUI(GuidMode mode) {
  mode_ = mode;
  setContentSize({1280, 720});
  switch (mode) {
    case GuidMode::Lesson:
      buildBubble();
      buildLesson();
      break;
    case GuidMode::Bubble:
      buildBubble();
      break;
    case GuidMode::Welcome:
      buildWelcome();
      break;
  }
}

void GuidChildLayer::buildBubble() {
  auto bubble = addImage(*this, "pic/Ui/GuidLayer/GuidLayer_Dialog_01.png", {970, 590}, 2);
  auto text = eng::Node::create<eng::Label>(kBubbleText, eng::LabelStyle{.size = 30,
                                                                         .color = kBubbleInk,
                                                                         .align = eng::TextAlign::Left,
                                                                         .verticalAlign = eng::TextVAlign::Center,
                                                                         .dimensions = {kBubbleTextWidth, 0}});
  text->setAnchorPoint({0, 0.5});
  text->setPosition(-kBubbleTextWidth / 2, 0);
  bubble->addChild(text);
  GuidDsp = text;
}

void GuidChildLayer::buildLesson() {
  constexpr const char* kWindow = "pic/Ui/GuidLayer/GuidLayer_Dialog_02.png";
  GuidPic = addImage(*this, kWindow, {640, 298}, 0);
  GuidBg = addImage(*this, kWindow, {640, 298}, 0);

  // A hint is the HUD button with its icon, and the arrow pointing down at it.
  auto hint = [this](eng::Vec2 at, const char* icon, eng::Handle<MyImage>& arrow) {
    auto button = addImage(*this, kHintButton, at, 1);
    addImage(*button, icon, {0, 0});
    arrow = addImage(*button, "pic/Ui/GuidLayer/GuidLayer_icon_01.png", {0, kArrowAbove}, 1);
    return button;
  };
  LeftTips = hint(kAttackHint, "pic/Ui/FightLayer/FightLayer_icon_03.png", LeftJt);
  RightTips = hint(kJumpHint, "pic/Ui/FightLayer/FightLayer_icon_04.png", RightJt);
}

void GuidChildLayer::buildWelcome() {
  auto shade = eng::Node::create<CMMask>(MaskOptions{.opacity = 255, .haveBg = true});
  addChild(shade, 0);
  mask = shade;

  auto panel = addImage(*this, "pic/Ui/GuidLayer/GuidLayer_Dialog_04.png", {640, 360}, 1);
  panel->setCascadeOpacityEnabled(true);
  ViewBg = panel;
  addImage(*panel, "pic/Ui/GuidLayer/GuidLayer_Label_03.png", {0, 168}, 1);
  auto guide = addImage(*panel, "pic/Ui/GuidLayer/GuidLayer_icon_02c.png", {-228, 10}, 1);
  playScaleEffect(guide.get(), 0.1, 2);
  addImage(*panel, "pic/Ui/GuidLayer/GuidLayer_Label_04.png", {92, 40}, 1);
  auto plate = addImage(*panel, "pic/Ui/GuidLayer/GuidLayer_Dialog_05.png", {0, -150}, 1);

  auto sure = makeLayoutButton("pic/Ui/Public/Btn/Public_Btn_011a.png", "pic/Ui/Public/Btn/Public_Btn_011b.png",
                               "pic/Ui/GuidLayer/GuidLayer_Label_05.png");
  sure->setPosition(0, -20);
  plate->addChild(sure, 1);
  SureBtn = sure;
}

void GuidChildLayer::setTipsEf(GuidHint which) {
  const bool jump = which == GuidHint::Jump;
  auto ring = ZKcreateSprite(kHintRing);
  ring->setPosition(jump ? kJumpHint : kAttackHint);
  addChild(ring, 2);
  ring->runAction(eng::RepeatForever::create(eng::Sequence::create({
      eng::CallFunc::create([r = ring.get()] {
        r->setScale(0.7);
        r->setOpacity(0);
      }),
      eng::Spawn::create({eng::ScaleTo::create(0.5, 1), eng::FadeIn::create(0.5)}),
      eng::Spawn::create({eng::ScaleTo::create(0.5, 1.3), eng::FadeOut::create(0.5)}),
  })));
  playMoveByEffect((jump ? RightJt : LeftJt).get(), {0, -30}, 0.5);
}

void GuidChildLayer::onEnter() {
  MyBaseUI::onEnter();
  if (entered_) return;
  entered_ = true;
  if (auto* panel = ViewBg.get()) playPopIn(*panel);
}

void GuidChildLayer::onExit() {
  MyBaseUI::onExit();
  if (callBack) callBack();
}

std::shared_ptr<eng::Node> makeWelcomePanel(std::function<void()> onConfirm) {
  auto panel = eng::Node::create<GuidChildLayer>();
  panel->initUI(GuidMode::Welcome);
  addButtonTouch(panel->SureBtn.lock(), {.listener = [onConfirm = std::move(onConfirm)](int) {
                   if (onConfirm) onConfirm();
                 }});
  return panel;
}

}  // namespace game
