#pragma once
// The layouts of the stage result screen: the win view (stars, score and coins counting up, the
// stage's goal lines, confirm, retry and next) and the loss view (score, goals with their state
// and stamp, upgrade and back), each on MyBaseUI, built by initUI and filled by the screen.

#include <array>

#include "engine/text/label.h"
#include "engine/widget/button.h"
#include "ui/cm_image_font.h"
#include "ui/my_base_ui.h"
#include "ui/my_image.h"

namespace game {

// One goal row: its plate, text, progress and stamp (the loss view fills all of them).
struct ResultGoalRow {
  eng::Handle<eng::Node> TaskBg;
  eng::Handle<eng::Label> TaskInfo;
  eng::Handle<eng::Label> Progress;
  eng::Handle<MyImage> Stamp;
};

class GameResultChildLayer : public MyBaseUI {
 public:
  static constexpr const char* kStarLit = "Ui/ResultLayer/ResultLayer_icon_01a.png";
  static constexpr const char* kStarDark = "Ui/ResultLayer/ResultLayer_icon_01b.png";
  // The confirm button's centre in the design frame; the tutorial spotlight stands on it.
  static constexpr eng::Vec2 kSureButton{545, 168};

  void initUI();

  eng::Handle<eng::Node> bgView;
  eng::Handle<eng::Node> chest;  // where the chest effects play
  std::array<eng::Handle<MyImage>, 3> StarPic;
  eng::Handle<CMImageFont> GetPointLabel;
  eng::Handle<CMImageFont> GetCoinLabel;
  std::array<ResultGoalRow, 3> rows;
  eng::Handle<eng::Button> SureBtn;
  eng::Handle<eng::Button> TipsBtn;
  eng::Handle<eng::Button> NextBtn;
};

class GameResult3ChildLayer : public MyBaseUI {
 public:
  static constexpr const char* kStampMet = "Ui/Public/Label/Public_Label_033.png";
  static constexpr const char* kStampOpen = "Ui/Public/Label/Public_Label_033X.png";

  void initUI();

  eng::Handle<eng::Node> bgView;
  eng::Handle<CMImageFont> GetPointLabel;
  std::array<ResultGoalRow, 3> rows;
  eng::Handle<eng::Button> StrongBtn;
  eng::Handle<eng::Button> BackBtn;
};

// The goal rows' places in their view's frame, row 1 first.
eng::Vec2 resultGoalRowPlace(int row, bool lossView);

}  // namespace game
