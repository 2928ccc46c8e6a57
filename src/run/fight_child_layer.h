#pragma once
// The layout of the run's HUD: the hero's head, hit-point, power and burst bars, the score, the
// three chest-key slots, the boss panel, the stage number with the metres left, and the metres
// run. initUI builds the widgets; the fight screen keeps them and writes into them.

#include <array>

#include "engine/scene/handle.h"
#include "engine/text/label.h"
#include "ui/cm_blood.h"
#include "ui/cm_image_font.h"
#include "ui/my_base_ui.h"
#include "ui/my_image.h"

namespace game {

class FightChildLayer : public MyBaseUI {
 public:
  // Places the design fixes: key slots, and the power bar's two charge pips (in the bar's own
  // frame, from its lower-left corner).
  static constexpr std::array<double, 3> kKeyX{639, 675, 711};
  static constexpr double kKeyY = 682;
  static constexpr std::array<double, 2> kPipX{275, 310};
  static constexpr double kPipY = 15;

  void initUI();

  eng::Handle<MyImage> HeroHeadView;
  eng::Handle<CMBlood> HpView;
  eng::Handle<CMBlood> MpView;
  eng::Handle<CMBlood> BzView;
  eng::Handle<CMImageFont> GetPointLabel;
  std::array<eng::Handle<eng::Node>, 3> KeyView;     // the empty slots
  std::array<eng::Handle<eng::Node>, 3> ChestsView;  // the key picture over each slot, hidden
  eng::Handle<eng::Node> BossViewBg;
  eng::Handle<MyImage> BossViewHead;
  eng::Handle<eng::Label> BossViewName;
  eng::Handle<eng::Label> BossViewLv;
  eng::Handle<CMBlood> BossViewHp;
  eng::Handle<eng::Node> CopyPointLabel;
  eng::Handle<CMImageFont> PointNumLabel;
  eng::Handle<eng::Node> RunLastDisLab;
  eng::Handle<CMImageFont> RunLastDisNum;
  eng::Handle<eng::Node> RunAllDisLab;
  eng::Handle<CMImageFont> RunAllDisNum;
  eng::Handle<eng::Node> HeroTypeView;
};

}  // namespace game
