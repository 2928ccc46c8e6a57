/*
 * Builds the current task's dialog and carries out its one action button. initUI compares progress
 * with target to choose between claiming and going to a screen, and stores that choice with the
 * task's id and condition. A click hands them to clickGotoLayer, which pays through TaskLogic and
 * opens the follow-up dialog, or passes the condition to the go-to table. Either way the dialog
 * then closes.
 */
#include "screens/tasks/main_task_child_layer.h"

#include "progress/task_logic.h"
#include "screens/tasks/main_task_child_layer2.h"
#include "screens/tasks/main_task_goto.h"
#include "screens/tasks/task_dialog_parts.h"
#include "shell/my_app.h"
#include "ui/dialog_child_layer.h"
#include "ui/pop_in.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

// Places relative to the panel's centre. The action button stands at (850, 180) of the frame.
constexpr eng::Vec2 kActionAt{210, -180};
constexpr eng::Vec2 kRewardsAt{210, 25};
constexpr double kRewardSpacing = 136;
// Inside the left boxes' inner edge, with the same margin on both sides of a wrapped hint.
constexpr double kTextLeft = -366;
constexpr double kDspY = 118;
constexpr double kHintTop = -66;
constexpr double kHintWidth = 330;

// Text goes on the panel at z 3, above the section boxes and captions. Only the hint passes a
// width, so it is the one text meant to wrap.
std::shared_ptr<eng::Label> label(eng::Node& parent, std::string_view text, int size, eng::Color3B color, eng::Vec2 at,
                                  eng::Vec2 anchor, double width = 0) {
  auto node =
      eng::Node::create<eng::Label>(text, eng::LabelStyle{.size = size, .color = color, .dimensions = {width, 0}});
  node->setAnchorPoint(anchor);
  node->setPosition(at);
  parent.addChild(node, 3);
  return node;
}

}  // namespace

void MainTaskChildLayer::initUI(const MainTaskView& view) {
  auto panel = addDialogFrame(*this, kPanel, mask, ViewBg);

  label(*panel, kHeader, 30, kPanelLight, {0, 228}, {0.5, 0.5})
      ->setOutline(eng::TextOutline{.color = {59, 36, 18}, .width = 3});

  // Each box under its caption, the captions clear of the boxes' rims; the first one left of the
  // header's plate.
  addImage(*panel, kSection, {-190, 75});
  addImage(*panel, "pic/Ui/Public/Label/Public_Label_160.png", {-250, 180}, 1);
  addImage(*panel, kSection, {-190, -127});
  addImage(*panel, "pic/Ui/Public/Label/Public_Label_161.png", {-250, -25}, 1);
  addImage(*panel, kSection, {210, 25});
  addImage(*panel, "pic/Ui/Public/Label/Public_Label_0117.png", {210, 126}, 1)->setScale(0.8);

  addDescription(*panel, view.dsp);
  TipsText = label(*panel, "   " + view.tips, 24, kPlainBrown, {kTextLeft, kHintTop}, {0, 1}, kHintWidth);

  // A missing number counts as 0. Progress 3 of 5 gives the go-to button and 5 of 5 the claim
  // button; with both missing, 0 <= 0 makes the task claimable.
  const int64_t num = view.Num.value_or(0);
  const int64_t target = view.MNum.value_or(0);
  const bool complete = target <= num;
  auto bar = addProgressBar(*panel, {-190, 32}, 2);
  bar.bar->setProgress(progressFraction(num, target));
  bar.text->setText(progressText(num, target));
  PrsBd = bar.bar;
  PrsNum = bar.text;

  action = complete ? Action::Claim : Action::Goto;
  // Both buttons are children of this dialog, so their listeners take a handle, which does not
  // keep the dialog alive, and test it at the click.
  auto self = handle<MainTaskChildLayer>();
  GotoBtn = addDialogButton(
      *panel, complete ? "pic/Ui/Public/Label/Public_Label_042.png" : "pic/Ui/Public/Label/Public_Label_162.png",
      kActionAt, [self] {
        if (auto* d = self.get()) d->clickGotoLayer(d->action);
      });

  auto close = eng::Node::create<eng::Button>(eng::ButtonPictures{.normal = "pic/Ui/Public/Btn/Public_Btn_012a.png",
                                                                  .pressed = "pic/Ui/Public/Btn/Public_Btn_012b.png"});
  close->setPosition(430, 235);
  panel->addChild(close, 5);
  CloseBtn = close;
  addButtonTouch(close, {.listener =
                             [self](int) {
                               if (auto* d = self.get()) d->clickClose();
                             },
                         .PressClick = true});

  addRewardRow(*panel, view.items, kRewardsAt, kRewardSpacing);

  ptype = view.ptype;
  condition = view.condition;
  // Remembered so that a later claim can tell whether the chain has moved on since the dialog was
  // built.
  taskId_ = view.taskId;
}

// Lays out up to three segments: the first in brown, the others in red. Each starts where the one
// before it ends, so a label has to exist before the next can be placed.
void MainTaskChildLayer::addDescription(MyImage& panel, std::string_view dsp) {
  auto segments = descriptionSegments(dsp);
  if (segments.empty()) return;
  auto first = label(panel, "   " + std::string(segments[0]), 24, kPlainBrown, {kTextLeft, kDspY}, {0, 0.5});
  DspLabels.push_back(first);
  if (segments.size() < 2) return;
  // The measured width includes the three leading spaces. A first segment 200 wide puts the second
  // at x = -366 + 200 = -166 on the same line; one 300 wide sends it back to x = -366, one line
  // height lower.
  const double width = first->contentSize().width;
  const eng::Vec2 secondAt =
      width < kWrapWidth ? eng::Vec2{kTextLeft + width, kDspY} : eng::Vec2{kTextLeft, kDspY - first->lineHeight()};
  auto second = label(panel, segments[1], 24, kHighlightRed, secondAt, {0, 0.5});
  DspLabels.push_back(second);
  if (segments.size() < 3) return;
  // The third segment stays on the second one's line, whichever line that is.
  auto third =
      label(panel, segments[2], 24, kHighlightRed, {secondAt.x + second->contentSize().width, secondAt.y}, {0, 0.5});
  DspLabels.push_back(third);
}

void MainTaskChildLayer::onEnter() {
  MyBaseUI::onEnter();
  // Entering the scene again must not replay the pop-in.
  if (entered_) return;
  entered_ = true;
  if (auto* panel = ViewBg.get()) playPopIn(*panel);
}

void MainTaskChildLayer::clickGotoLayer(Action which) {
  if (which == Action::Claim) {
    TaskLogic& tasks = TaskLogic::getInstance();
    // The task shown must still be the current one: a claim made elsewhere since has moved the
    // chain on, and this button must not pay the next task.
    const TaskRow* current = tasks.currentMainTask();
    // If this dialog shows task 12 and the current task is already 13, the ids differ, nothing is
    // paid and the dialog just closes. No current task at all ends the same way.
    if (current && current->task_id == taskId_) {
      app().sound().PlayEfSound("GetGift");
      // The follow-up is read only after a successful claim, because the claim is what moves the
      // chain on. At the end of the chain there is no next view, so no second dialog opens.
      if (tasks.getMainTaskReward()) {
        if (auto next = tasks.getMainTaskData()) {
          // The game:: prefix is needed: inside this class the plain name means the member handle,
          // which hides the type.
          auto dialog = eng::Node::create<game::MainTaskChildLayer2>();
          dialog->initUI(*next);
          MainTaskChildLayer2 = dialog;
          app().addDialogLayer(dialog, 0);
        }
      }
    }
  } else {
    runMainTaskGoto(condition);
  }
  // Reached on both paths, also when the claim was refused or skipped.
  clickClose();
}

void MainTaskChildLayer::clickClose() {
  stopAllActions();
  removeFromParent();
}

// initUI runs here, so the caller gets a finished dialog and only has to add it.
std::shared_ptr<eng::Node> makeMainTaskDialog(const MainTaskView& view) {
  auto dialog = eng::Node::create<MainTaskChildLayer>();
  dialog->initUI(view);
  return dialog;
}

}  // namespace game
