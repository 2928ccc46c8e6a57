/*
 * Builds the endless result view as a backdrop and one frame, with the captions, numbers and
 * buttons as children of that frame. The texts start as placeholders, and the owning screen fills
 * them through the handles set here, so initUI must run before those handles are read.
 */
#include "screens/results/game_result2_child_layer.h"

#include "screens/results/result_widgets.h"
#include "ui/backdrop.h"
#include "ui/dialog_child_layer.h"

namespace game {
namespace {

using results::image;
using results::number;
using results::text;

// Children of the frame are placed from its middle: the back button at {-125, -185} lands at {655,
// 145} in the layout, and moving this point moves the whole group.
constexpr eng::Vec2 kFrame{780, 330};

}  // namespace

void GameResult2ChildLayer::initUI() {
  setContentSize({1280, 720});
  addBackdrop(*this, "Ui/Public/MainLayer_beijing.jpg", {640, 360}, 0);
  auto frame = image(*this, "Ui/ResultLayer/ResultLayer_Dialog_04.png", kFrame, 1);
  GradeSp = image(*frame, "pic/Ui/ResultLayer/ResultLayer_icon_08.png", {0, 250}, 6);

  image(*frame, "Ui/ResultLayer/ResultLayer_Label_02.png", {-150, 120}, 3);  // "得分"
  AllPoints = number(*frame, results::kStripDot, results::kDigitsDot, {-80, 120}, {0, 0.5}, 3);
  image(*frame, "pic/Icon/public/Public_icon_jinbi.png", {-150, 55}, 3);
  GetCoints = number(*frame, results::kStripX, results::kDigitsX, {-80, 55}, {0, 0.5}, 3);

  text(*frame, "分数加成", 28, results::kGoalText, {-190, -15}, {0, 0.5}, 3);
  PointMulNum = text(*frame, "0%", 28, results::kGoalText, {-50, -15}, {0, 0.5}, 3);
  text(*frame, "历史最高分", 28, results::kGoalText, {-190, -75}, {0, 0.5}, 3);
  MaxNum = text(*frame, "0", 28, results::kGoalText, {-30, -75}, {0, 0.5}, 3);
  // The badge's visibility is not set here; the screen decides it after comparing the score with
  // the stored best.
  MaxLogo = image(*frame, "pic/Ui/FightLayer/FightLayer_icon_06.png", {180, 110}, 7);

  auto button = [&](const char* caption, eng::Vec2 at) {
    auto b = makeLayoutButton("Ui/Public/Btn/Public_Btn_011a.png", "Ui/Public/Btn/Public_Btn_011b.png", caption);
    b->setPosition(at);
    frame->addChild(b, 5);
    return b;
  };
  BackBtn = button("Ui/ResultLayer/ResultLayer_Label_08.png", {-125, -185});  // "返回"
  ShareBtn = button("Ui/ResultLayer/ResultLayer_Label_09.png", {125, -185});  // "分享"
}

}  // namespace game
