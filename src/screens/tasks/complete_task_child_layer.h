#pragma once
// The pop-up that tells the player the current main-line task has just been achieved. The task
// model has already claimed it, credited its rewards and moved the chain on when this is built;
// the pop-up shows the task and its rewards, and its button only closes it.

#include <string>

#include "engine/text/label.h"
#include "engine/widget/button.h"
#include "progress/task_views.h"
#include "ui/cm_mask.h"
#include "ui/my_base_ui.h"
#include "ui/my_image.h"

namespace game {

class CompleteTaskChildLayer : public MyBaseUI {
 public:
  static constexpr const char* kPanel = "pic/Ui/Public/Dialog/Public_Dialog_023.png";

  void initUI(const MainTaskCompletion& completion);
  void onEnter() override;
  void clickGetReward();

  eng::Handle<CMMask> mask;
  eng::Handle<MyImage> ViewBg;
  eng::Handle<eng::Label> NameText;
  eng::Handle<eng::Button> GetBtn;
  std::string ptype;

 private:
  bool entered_ = false;
};

// What main.cpp plugs into the application: the pop-up over the running scene at z 0.
void showMainTaskComplete(const MainTaskCompletion& completion);

}  // namespace game
