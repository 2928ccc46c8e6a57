#pragma once
// The layout of the endless result screen: the grade above a frame right of the centre, the score
// and the coins counting up, the score bonus, the best score with its new-best badge, and the
// back and share buttons.

#include "engine/text/label.h"
#include "engine/widget/button.h"
#include "ui/cm_image_font.h"
#include "ui/my_base_ui.h"
#include "ui/my_image.h"

namespace game {

class GameResult2ChildLayer : public MyBaseUI {
 public:
  void initUI();

  eng::Handle<MyImage> GradeSp;
  eng::Handle<CMImageFont> AllPoints;
  eng::Handle<CMImageFont> GetCoints;
  eng::Handle<eng::Label> PointMulNum;
  eng::Handle<eng::Label> MaxNum;
  eng::Handle<MyImage> MaxLogo;
  eng::Handle<eng::Button> BackBtn;
  eng::Handle<eng::Button> ShareBtn;
};

}  // namespace game
