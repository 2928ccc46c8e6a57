/*
 * Builds a modal dialog as a small node tree: a shade, a panel, and a text and three buttons as
 * children of the panel. The tree owns the nodes, while the public fields are handles through
 * which callers bind the buttons and set the text. Run initUI before the dialog enters a scene,
 * because the first entry looks up the panel through ViewBg to start its pop-in.
 */
#include "ui/dialog_child_layer.h"

#include "ui/pop_in.h"

namespace game {

std::shared_ptr<eng::Button> makeLayoutButton(const char* normal, const char* pressed, const char* caption) {
  auto button = eng::Node::create<eng::Button>(eng::ButtonPictures{.normal = normal, .pressed = pressed});
  button->setTitleText("");
  button->setTitleFontSize(14);
  button->setTitleColor(eng::Color3B::white());
  auto label = eng::Node::create<MyImage>();
  label->setSprite(caption);
  button->addChild(label);
  return button;
}

void DialogChildLayer::initUI() {
  auto shade = eng::Node::create<CMMask>(MaskOptions{.haveBg = true});
  addChild(shade);
  mask = shade;

  auto panel = eng::Node::create<MyImage>();
  panel->setSprite("pic/Ui/Public/Dialog/Public_Dialog_023.png");
  panel->setPosition(640, 360);
  addChild(panel, 0);
  ViewBg = panel;

  auto text = eng::Node::create<eng::Label>(
      "你确定要退出游戏吗？",
      eng::LabelStyle{
          .size = 30, .color = {248, 236, 224}, .align = eng::TextAlign::Left, .verticalAlign = eng::TextVAlign::Top});
  text->setPosition(0, 83);
  panel->addChild(text, 0);
  ShowText = text;

  constexpr const char* kNormal = "pic/Ui/Public/Btn/Public_Btn_011a.png";
  constexpr const char* kPressed = "pic/Ui/Public/Btn/Public_Btn_011b.png";
  constexpr const char* kConfirm = "pic/Ui/Public/Label/Public_Label_028.png";
  constexpr const char* kCancel = "pic/Ui/Public/Label/Public_Label_051.png";
  auto mid = makeLayoutButton(kNormal, kPressed, kConfirm);
  // The panel's origin is its centre, so with the panel at (640, 360) this button stands at (640,
  // 272), between the other two at x 492 and 788.
  mid->setPosition(0, -88);
  panel->addChild(mid, 10);
  MidBtn = mid;
  auto left = makeLayoutButton(kNormal, kPressed, kConfirm);
  left->setPosition(-148, -88);
  panel->addChild(left, 10);
  LeftBtn = left;
  auto right = makeLayoutButton(kNormal, kPressed, kCancel);
  right->setPosition(148, -88);
  panel->addChild(right, 10);
  RightBtn = right;
}

void DialogChildLayer::onEnter() {
  MyBaseUI::onEnter();
  // Entering again, for example after being re-added, must not shrink a settled panel back to a
  // tenth.
  if (entered_) return;
  // The entrance plays once in the dialog's life.
  entered_ = true;
  if (auto* panel = ViewBg.get()) playPopIn(*panel);
}

void DialogChildLayer::clickClose() {
  stopAllActions();
  removeFromParent();
}

}  // namespace game
