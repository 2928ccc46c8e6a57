#pragma once
// The dialog of the current main-line task over the hub: description, hint, progress and rewards.
// Its action button claims a complete task (and announces the next one) or leads to the screen
// where the task can be done; which of the two is fixed when it is built.

#include <memory>
#include <string>

#include "engine/text/label.h"
#include "engine/widget/button.h"
#include "progress/task_views.h"
#include "ui/cm_blood.h"
#include "ui/cm_mask.h"
#include "ui/my_base_ui.h"
#include "ui/my_image.h"

namespace game {

class MainTaskChildLayer : public MyBaseUI {
 public:
  static constexpr const char* kPanel = "pic/Ui/Maintask/Maintask_Dialog_01.png";
  static constexpr const char* kSection = "pic/Ui/Maintask/Maintask_Dialog_02.png";
  static constexpr const char* kHeader = "第 一 章";
  // A first segment this wide or wider pushes the others onto the next line.
  static constexpr double kWrapWidth = 270;

  enum class Action { Claim = 1, Goto = 2 };

  void initUI(const MainTaskView& view);
  void onEnter() override;

  void clickGotoLayer(Action action);
  void clickClose();

  eng::Handle<CMMask> mask;
  eng::Handle<MyImage> ViewBg;
  eng::Handle<eng::Button> GotoBtn;
  eng::Handle<eng::Button> CloseBtn;
  eng::Handle<CMBlood> PrsBd;
  eng::Handle<eng::Label> PrsNum;
  eng::Handle<eng::Label> TipsText;
  std::vector<eng::Handle<eng::Label>> DspLabels;
  eng::Handle<eng::Node> MainTaskChildLayer2;
  Action action = Action::Goto;
  std::string ptype;
  std::string condition;

 private:
  void addDescription(MyImage& panel, std::string_view dsp);
  int64_t taskId_ = 0;
  bool entered_ = false;
};

// A new dialog built from the view, for the hub to add over the scene.
std::shared_ptr<eng::Node> makeMainTaskDialog(const MainTaskView& view);

}  // namespace game
