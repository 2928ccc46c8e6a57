/*
 * Builds the pop-up for an achieved task and lays it over the running scene. showMainTaskComplete
 * fills the dialog through initUI before adding it, so the panel exists when onEnter plays its
 * pop-in.
 */
#include "screens/tasks/complete_task_child_layer.h"

#include "screens/tasks/main_task_child_layer2.h"
#include "screens/tasks/task_dialog_parts.h"
#include "shell/my_app.h"
#include "ui/dialog_child_layer.h"
#include "ui/pop_in.h"
#include "ui/touch_helpers.h"

namespace game {

void CompleteTaskChildLayer::initUI(const MainTaskCompletion& completion) {
  auto panel = addDialogFrame(*this, kPanel, mask, ViewBg);

  auto title = eng::Node::create<MyImage>();
  title->setSprite("pic/Ui/Public/Label/Public_Label_064.png");
  title->setPosition(0, 150);
  panel->addChild(title, 1);

  // The button lives inside this dialog, so its listener holds a handle and checks it at the
  // click. A shared pointer would keep the dialog alive through its own child.
  auto self = handle<CompleteTaskChildLayer>();
  // Clear of the panel's lower border.
  GetBtn = addDialogButton(*panel, "pic/Ui/Public/Label/Public_Label_042.png", {0, -110}, [self] {
    if (auto* d = self.get()) d->clickGetReward();
  });

  auto name =
      eng::Node::create<eng::Label>(completion.name + " 任务达成", eng::LabelStyle{.size = 30, .color = kPanelLight});
  name->setAnchorPoint({0.5, 0.5});
  name->setPosition(0, 82);
  panel->addChild(name, 3);
  NameText = name;

  addRewardRow(*panel, completion.items, {0, -5}, panelRewardSpacing(completion.items.size()));

  ptype = completion.ptype;
  app().sound().PlayEfSound("GetGift");
}

void CompleteTaskChildLayer::onEnter() {
  MyBaseUI::onEnter();
  // The pop-in plays on the first entry only.
  if (entered_) return;
  entered_ = true;
  if (auto* panel = ViewBg.get()) playPopIn(*panel);
}

void CompleteTaskChildLayer::clickGetReward() {
  // Actions still running are stopped before the dialog leaves its parent.
  stopAllActions();
  removeFromParent();
}

void showMainTaskComplete(const MainTaskCompletion& completion) {
  auto popup = eng::Node::create<CompleteTaskChildLayer>();
  popup->initUI(completion);
  app().addDialogLayer(popup, 0);
}

}  // namespace game
