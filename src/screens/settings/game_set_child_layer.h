#pragma once
// The layout of the settings screen: one panel with its title, a row of caption and switch for the
// music, the sound effects and the control scheme, the (hidden) help row, and the back button in
// the screen's top left corner. Each switch is one push button whose picture is its value.

#include "engine/text/label.h"
#include "engine/widget/button.h"
#include "ui/my_base_ui.h"
#include "ui/my_image.h"

namespace game {

class GameSetChildLayer : public MyBaseUI {
 public:
  static constexpr const char* kSwitchOn = "Ui/Set_up/Set_up_Btn_01a.png";
  static constexpr const char* kSwitchOff = "Ui/Set_up/Set_up_Btn_01b.png";
  static constexpr const char* kControl1 = "Ui/Set_up/Set_up_Btn_02a.png";
  static constexpr const char* kControl2 = "Ui/Set_up/Set_up_Btn_02b.png";

  void initUI();

  eng::Handle<MyImage> ViewBg;
  eng::Handle<eng::Button> MusicBtn;
  eng::Handle<eng::Button> SoundBtn;
  eng::Handle<eng::Button> ControlBtn;
  eng::Handle<eng::Label> HelpText;
  eng::Handle<eng::Button> HelpBtn;
  eng::Handle<eng::Button> BackBtn;
};

}  // namespace game
