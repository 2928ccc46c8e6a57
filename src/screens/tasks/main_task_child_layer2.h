#pragma once
// The dialog that announces the next main-line task right after a claim: its name, description
// and rewards, with a close button and a button that leads where the task can be done.

#include <string>
#include <vector>

#include "engine/text/label.h"
#include "engine/widget/button.h"
#include "progress/task_views.h"
#include "ui/cm_mask.h"
#include "ui/my_base_ui.h"
#include "ui/my_image.h"

namespace game {

class MainTaskChildLayer2 : public MyBaseUI {
 public:
  static constexpr const char* kPanel = "pic/Ui/Public/Dialog/Public_Dialog_023.png";

  void initUI(const MainTaskView& view);
  void onEnter() override;

  void clickGotoLayer();
  void clickClose();

  eng::Handle<CMMask> mask;
  eng::Handle<MyImage> ViewBg;
  eng::Handle<eng::Label> NameText;
  eng::Handle<eng::Button> GotoBtn;
  eng::Handle<eng::Button> CloseBtn;
  std::vector<eng::Handle<eng::Label>> DspLabels;
  std::string condition;

 private:
  bool entered_ = false;
};

// The spacing of a row of rewards centred on a panel: 135 for two, 110 for three.
double panelRewardSpacing(size_t count);

}  // namespace game
