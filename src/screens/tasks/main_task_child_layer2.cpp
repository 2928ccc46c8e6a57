/*
 * Builds the dialog that announces the next task and sends the player to where it can be done.
 * initUI measures its labels as it goes, since the title pair and the description segments are
 * placed by the width of what stands before them. It also keeps the condition, which
 * clickGotoLayer passes to the go-to table after closing the dialog.
 */
#include "screens/tasks/main_task_child_layer2.h"

#include "screens/tasks/main_task_goto.h"
#include "screens/tasks/task_dialog_parts.h"
#include "ui/dialog_child_layer.h"
#include "ui/pop_in.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

// The buttons stand clear of the panel's lower border, the rewards clear of the buttons.
constexpr double kTitleY = 150;
constexpr double kDspY = 78;
constexpr double kRewardsY = -5;
constexpr double kCaptionX = -270;
constexpr double kButtonsY = -110;

std::shared_ptr<eng::Label> segmentLabel(eng::Node& parent, std::string_view text, eng::Color3B color, eng::Vec2 at) {
  auto node = eng::Node::create<eng::Label>(text, eng::LabelStyle{.size = 30, .color = color});
  node->setAnchorPoint({0, 0.5});
  node->setPosition(at);
  parent.addChild(node, 3);
  return node;
}

}  // namespace

// One or two rewards stand 135 apart; from three on the gap is 110, so that a longer row takes
// less room.
double panelRewardSpacing(size_t count) { return count >= 3 ? 110 : 135; }

void MainTaskChildLayer2::initUI(const MainTaskView& view) {
  auto panel = addDialogFrame(*this, kPanel, mask, ViewBg);

  // The tag picture, then the name right after it, the pair centred on the panel.
  auto tag = eng::Node::create<MyImage>();
  tag->setSprite("pic/Ui/Public/Label/Public_Label_164.png");
  panel->addChild(tag, 2);
  auto name = eng::Node::create<eng::Label>(view.name, eng::LabelStyle{.size = 30, .color = kPanelLight});
  name->setAnchorPoint({0, 0.5});
  panel->addChild(name, 3);
  const double tagWidth = tag->getSpContentSize().width;
  // The widths are known only once the picture and text are set. With a tag 80 wide and a name 120
  // wide, left is -(80 + 10 + 120) / 2 = -105: the tag's centre lands at -65 and the name runs
  // from -15 to 105.
  const double left = -(tagWidth + 10 + name->contentSize().width) / 2;
  tag->setPosition(left + tagWidth / 2, kTitleY);
  name->setPosition(left + tagWidth + 10, kTitleY);
  NameText = name;

  auto self = handle<MainTaskChildLayer2>();
  CloseBtn = addDialogButton(*panel, "pic/Ui/Public/Label/Public_Label_165.png", {-148, kButtonsY}, [self] {
    if (auto* d = self.get()) d->clickClose();
  });
  GotoBtn = addDialogButton(*panel, "pic/Ui/Public/Label/Public_Label_162.png", {148, kButtonsY}, [self] {
    if (auto* d = self.get()) d->clickGotoLayer();
  });

  // One line, however wide: the segments follow each other.
  auto segments = descriptionSegments(view.dsp);
  // Starts at -270 + 70 = -200, to the right of the caption. A first segment 150 wide puts the
  // second at -50.
  double x = kCaptionX + 70;
  for (size_t i = 0; i < segments.size(); ++i) {
    auto segment = segmentLabel(*panel, segments[i], i == 0 ? kPanelLight : kHighlightRed, {x, kDspY});
    x += segment->contentSize().width;
    DspLabels.push_back(segment);
  }

  auto dspCaption = eng::Node::create<MyImage>();
  dspCaption->setSprite("pic/Ui/Public/Label/Public_Label_160.png");
  dspCaption->setPosition(kCaptionX, kDspY);
  panel->addChild(dspCaption, 2);
  auto rewardCaption = eng::Node::create<MyImage>();
  rewardCaption->setSprite("pic/Ui/Public/Label/Public_Label_0117.png");
  rewardCaption->setScale(0.8);
  rewardCaption->setPosition(kCaptionX, kRewardsY);
  panel->addChild(rewardCaption, 2);

  addRewardRow(*panel, view.items, {0, kRewardsY}, panelRewardSpacing(view.items.size()));
  condition = view.condition;
}

void MainTaskChildLayer2::onEnter() {
  MyBaseUI::onEnter();
  // The pop-in belongs to the first entry only.
  if (entered_) return;
  entered_ = true;
  if (auto* panel = ViewBg.get()) playPopIn(*panel);
}

void MainTaskChildLayer2::clickGotoLayer() {
  // The condition is read before the dialog goes.
  const std::string target = condition;
  // Closed first, so that a hero offer opened by the go-to does not lie over this dialog.
  clickClose();
  runMainTaskGoto(target);
}

void MainTaskChildLayer2::clickClose() {
  stopAllActions();
  removeFromParent();
}

}  // namespace game
