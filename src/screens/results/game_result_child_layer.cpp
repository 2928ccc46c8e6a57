#include "screens/results/game_result_child_layer.h"

#include "screens/results/result_widgets.h"
#include "ui/backdrop.h"
#include "ui/dialog_child_layer.h"

namespace game {
namespace {

using results::image;
using results::number;
using results::text;

constexpr eng::Vec2 kCentre{640, 360};
constexpr double kGoalTextSize = 30;

std::shared_ptr<eng::Button> button(eng::Node& frame, const char* caption, eng::Vec2 designCentre) {
  auto b = makeLayoutButton("Ui/Public/Btn/Public_Btn_011a.png", "Ui/Public/Btn/Public_Btn_011b.png", caption);
  b->setPosition(designCentre - kCentre);
  frame.addChild(b, 5);
  return b;
}

ResultGoalRow goalRow(eng::Node& frame, int i, bool lossView) {
  ResultGoalRow row;
  auto plate = image(frame, "Ui/ResultLayer/ResultLayer_Dialog_02.png", resultGoalRowPlace(i, lossView), 2);
  row.TaskBg = plate;
  row.TaskInfo = text(*plate, "", static_cast<int>(kGoalTextSize), results::kGoalRowText, {-250, 0}, {0, 0.5}, 1);
  if (lossView) {
    // The count ends before the stamp, whose tilted seal stays inside the plate's right end.
    row.Progress = text(*plate, "", 26, results::kOpenRed, {70, 0}, {0, 0.5}, 1);
    auto stamp = image(*plate, GameResult3ChildLayer::kStampOpen, {228, 0}, 3);
    stamp->setVisible(false);
    row.Stamp = stamp;
  }
  return row;
}

}  // namespace

eng::Vec2 resultGoalRowPlace(int row, bool lossView) {
  const double top = lossView ? 70 : -16;
  return {0, top - (lossView ? 52.0 : 50.0) * (row - 1)};
}

void GameResultChildLayer::initUI() {
  setContentSize({1280, 720});
  auto frame = image(*this, "Ui/ResultLayer/ResultLayer_Dialog_01.png", kCentre, 1);
  bgView = frame;
  image(*frame, "Ui/ResultLayer/ResultLayer_Label_01.png", {0, 268}, 4);  // "闯关成功"

  static constexpr eng::Vec2 kStars[3] = {{-130, 165}, {0, 187}, {130, 165}};
  for (int i = 0; i < 3; ++i) StarPic[i] = image(*frame, kStarDark, kStars[i], 6);

  // The chest opens at the right end of the button row: with it the row of three, whose middle
  // button stands where the tutorial's spotlight is, fills the frame evenly.
  auto box = eng::Node::create();
  box->setPosition(358, -180);
  frame->addChild(box, 3);
  chest = box;

  image(*frame, "Ui/ResultLayer/ResultLayer_Label_02.png", {-110, 84}, 3);  // "得分"
  GetPointLabel = number(*frame, results::kStripX, results::kDigitsX, {-50, 84}, {0, 0.5}, 3);
  // A little smaller than drawn, so that the coins stay clear of the caption above.
  image(*frame, "pic/Icon/public/Public_icon_jinbi.png", {-110, 36}, 3)->setScale(0.62);
  GetCoinLabel = number(*frame, results::kStripX, results::kDigitsX, {-50, 38}, {0, 0.5}, 3);

  for (int i = 0; i < 3; ++i) rows[i] = goalRow(*frame, i + 1, false);

  // The confirm button is the middle one: the tutorial's spotlight stands on it.
  TipsBtn = button(*frame, "Ui/ResultLayer/ResultLayer_Label_04.png", {305, 168});   // "再来一次"
  SureBtn = button(*frame, "Ui/ResultLayer/ResultLayer_Label_05.png", kSureButton);  // "确定"
  NextBtn = button(*frame, "Ui/ResultLayer/ResultLayer_Label_06.png", {785, 168});   // "下一关"
}

void GameResult3ChildLayer::initUI() {
  setContentSize({1280, 720});
  addBackdrop(*this, "Ui/Public/MainLayer_beijing.jpg", kCentre, 0);
  auto frame = image(*this, "Ui/ResultLayer/ResultLayer_Dialog_03.png", kCentre, 1);
  bgView = frame;
  image(*frame, "Ui/ResultLayer/ResultLayer_Label_03.png", {0, 240}, 4);  // "闯关失败"
  image(*frame, "Ui/ResultLayer/ResultLayer_Label_02.png", {-60, 150}, 3);
  GetPointLabel = number(*frame, results::kStripDot, results::kDigitsDot, {0, 150}, {0, 0.5}, 3);
  for (int i = 0; i < 3; ++i) rows[i] = goalRow(*frame, i + 1, true);
  text(*frame, "Tips：你可以升级角色、宠物、技能，来提升自己的能力哦！", 24, results::kGoalText, {0, -115}, {0.5, 0.5},
       3);
  StrongBtn = button(*frame, "Ui/ResultLayer/ResultLayer_Label_07.png", {490, 145});  // "去升级"
  BackBtn = button(*frame, "Ui/ResultLayer/ResultLayer_Label_08.png", {790, 145});    // "返回"
}

}  // namespace game
