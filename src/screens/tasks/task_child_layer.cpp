/*
 * Builds the fixed widgets of the task screen and empty task rows, and leaves filling them and
 * binding taps to TaskLayer. The screen's pieces hang on one node at (640, 360), so their
 * positions count from the middle of a 1280 by 720 screen. initUI must run before the handles are
 * used, because it is what sets them. createList needs no instance and returns a row without a
 * parent, which the caller fills and puts into a list.
 */
#include "screens/tasks/task_child_layer.h"

#include "screens/tasks/task_dialog_parts.h"
#include "ui/dialog_child_layer.h"

namespace game {
namespace {

constexpr eng::Color3B kRowText{96, 56, 24};

std::shared_ptr<eng::Label> label(eng::Node& parent, std::string_view text, int size, eng::Color3B color, eng::Vec2 at,
                                  eng::Vec2 anchor = {0.5, 0.5}) {
  auto node = eng::Node::create<eng::Label>(text, eng::LabelStyle{.size = size, .color = color});
  node->setAnchorPoint(anchor);
  node->setPosition(at);
  parent.addChild(node, 3);
  return node;
}

// A tab with its caption and its badge at the upper right.
std::shared_ptr<eng::Button> tab(eng::Node& parent, const char* caption, eng::Vec2 at, eng::Handle<MyImage>& badge,
                                 eng::Handle<eng::Label>& count) {
  constexpr double kScale = 0.9;
  auto button = makeLayoutButton(TaskChildLayer::kTabOther, TaskChildLayer::kTabShown, caption);
  button->setPosition(at);
  button->setScale(kScale);
  parent.addChild(button, 2);
  // The badge is a child of the parent, not of the scaled button, so its offset has to be
  // multiplied by kScale by hand. For the tab at (-464, 220) it lands at (-384.8, 245.2). A change
  // of scale then keeps the badge on the tab's corner.
  auto bubble = addImage(parent, "Ui/Public/Dialog/Public_Dialog_019.png", {at.x + 88 * kScale, at.y + 28 * kScale}, 4);
  bubble->setVisible(false);
  badge = bubble;
  count = label(*bubble, "0", 24, eng::Color3B::white(), {0, 0});
  return button;
}

}  // namespace

void TaskChildLayer::initUI() {
  auto bg = eng::Node::create();
  bg->setPosition(640, 360);
  addChild(bg);
  ItemBg = bg;
  addImage(*bg, "Ui/Public/Dialog/Public_Dialog_04c.png", {0, 0})->setVisible(false);
  addImage(*bg, "Ui/Public/Label/Public_Label_036.png", {0, 250}, 1);

  // Left of the title, a little smaller than drawn so that both clear its plate and the list's top
  // row, as on the ranking screen.
  CommonTaskBtn = tab(*bg, "Ui/Public/Label/Public_Label_037a.png", {-464, 220}, ComNewFlog, ComNewNum);
  CjTaskBtn = tab(*bg, "Ui/Public/Label/Public_Label_038a.png", {-283, 220}, CjNewFlog, CjNewNum);

  TipText = label(*bg, kTip, 24, eng::Color3B::white(), {0, -232});

  auto flush = makeLayoutButton("Ui/Public/Btn/Public_Btn_015a.png", "Ui/Public/Btn/Public_Btn_015b.png",
                                "Ui/Public/Label/Public_Label_044.png");
  flush->setPosition(330, 200);
  label(*flush, "200", 24, eng::Color3B::white(), {-20, -30});
  addImage(*flush, "Icon/public/Public_icon_jinbi.png", {-60, -30});
  // TaskLayer hides this button again at every refresh, so showing it takes a change there as
  // well.
  flush->setVisible(false);
  bg->addChild(flush, 2);
  FlushBtn = flush;
}

std::shared_ptr<TaskListRow> TaskChildLayer::createList() {
  auto row = eng::Node::create<TaskListRow>();
  row->setContentSize(kRowSize);
  const double midY = kRowSize.height / 2;
  addImage(*row, "Ui/Public/Dialog/Public_Dialog_020.png", {kRowSize.width / 2, midY});

  auto iconBg = addImage(*row, "Ui/Public/Dialog/Public_Dialog_02.png", {75, midY}, 1);
  row->IconBg = iconBg;
  auto prop = addImage(*iconBg, "Icon/props/Props_01.png", {0, 0}, 1);
  row->PropIcon = prop;
  // On the frame's count plate, where the icon draws its own count too.
  row->RewardNum = label(*row, "", 24, {255, 222, 89}, {75, midY - 30});

  row->TaskInfo = label(*row, "", 24, kRowText, {150, midY + 24}, {0, 0.5});

  // 159 is half of the bar's width of 318, so the bar's left edge falls on x 150, in line with the
  // left-anchored task text above it.
  auto bar = addProgressBar(*row, {150 + 159, midY - 22}, 2);
  row->PrsBd = bar.bar;
  row->PrsNum = bar.text;

  auto get = makeLayoutButton("Ui/Public/Btn/Public_Btn_011a.png", "Ui/Public/Btn/Public_Btn_011b.png",
                              "Ui/Public/Label/Public_Label_042.png");
  get->setPosition(735, midY);
  row->addChild(get, 4);
  row->GetBtn = get;
  // Shares its place with GetBtn. Both start visible, and CreateListItem has to hide one or both
  // according to the task's state.
  row->TaskDsp = addImage(*row, "Ui/Public/Label/Public_Label_043.png", {735, midY}, 4);
  return row;
}

}  // namespace game
