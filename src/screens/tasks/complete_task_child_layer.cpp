#include "screens/tasks/complete_task_child_layer.h"

#include "screens/tasks/main_task_child_layer2.h"
#include "screens/tasks/task_dialog_parts.h"
#include "shell/my_app.h"
#include "ui/dialog_child_layer.h"
#include "ui/pop_in.h"
#include "ui/touch_helpers.h"

namespace game {

void CompleteTaskChildLayer::initUI(const MainTaskCompletion& completion) {
  auto shade = eng::Node::create<CMMask>(MaskOptions{.haveBg = true});
  addChild(shade);
  mask = shade;

  auto panel = eng::Node::create<MyImage>();
  panel->setSprite(kPanel);
  panel->setPosition(640, 360);
  addChild(panel);
  ViewBg = panel;

  auto title = eng::Node::create<MyImage>();
  title->setSprite("pic/Ui/Public/Label/Public_Label_064.png");
  title->setPosition(0, 150);
  panel->addChild(title, 1);

  auto button = makeLayoutButton("pic/Ui/Public/Btn/Public_Btn_011a.png", "pic/Ui/Public/Btn/Public_Btn_011b.png",
                                 "pic/Ui/Public/Label/Public_Label_042.png");
  button->setPosition(0, -140);
  panel->addChild(button, 5);
  GetBtn = button;

  auto name =
      eng::Node::create<eng::Label>(completion.name + " 任务达成", eng::LabelStyle{.size = 30, .color = kPanelLight});
  name->setAnchorPoint({0.5, 0.5});
  name->setPosition(0, 72);
  panel->addChild(name, 3);
  NameText = name;

  addRewardRow(*panel, completion.items, {0, -25}, panelRewardSpacing(completion.items.size()));

  ptype = completion.ptype;
  auto self = handle<CompleteTaskChildLayer>();
  addButtonTouch(button, {.listener =
                              [self](int) {
                                if (auto* d = self.get()) d->clickGetReward();
                              },
                          .PressClick = true});
  app().sound().PlayEfSound("GetGift");
}

void CompleteTaskChildLayer::onEnter() {
  MyBaseUI::onEnter();
  if (entered_) return;
  entered_ = true;
  if (auto* panel = ViewBg.get()) playPopIn(*panel);
}

void CompleteTaskChildLayer::clickGetReward() {
  stopAllActions();
  removeFromParent();
}

void showMainTaskComplete(const MainTaskCompletion& completion) {
  auto popup = eng::Node::create<CompleteTaskChildLayer>();
  popup->initUI(completion);
  app().addDialogLayer(popup, 0);
}

}  // namespace game
