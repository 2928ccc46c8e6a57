/*
 * Checks a dialog from its layout and pop-in to its removal by a button, by `clickClose`, with a
 * bound screen or with the whole scene. `dialog()` builds one, `addDialogLayer` puts it up, and
 * the driver `d()` then advances time and sends taps. Listeners are attached before the dialog is
 * shown, and taps wait until the panels rest, because they aim at resting positions.
 */
#include <cstdlib>

#include "ui/dialog_child_layer.h"
#include "ui/screen_binding.h"
#include "ui/touch_helpers.h"
#include "ui_fixture.h"

namespace game::testing {
namespace {

class DialogTest : public ToolkitTest {
 protected:
  // The dialog comes back built but not yet in the scene, so a test can read or wire its parts
  // before `addDialogLayer`.
  std::shared_ptr<DialogChildLayer> dialog() {
    auto dlg = eng::Node::create<DialogChildLayer>();
    dlg->initUI();
    return dlg;
  }
};

TEST_F(DialogTest, TheLayoutHasItsTextAndThreeButtons) {
  auto dlg = dialog();
  EXPECT_EQ(dlg->children().front().get(), dlg->mask.get());  // beneath everything else
  EXPECT_EQ(dlg->ViewBg->position(), (eng::Vec2{640, 360}));
  EXPECT_EQ(dlg->ShowText->text(), "你确定要退出游戏吗？");
  EXPECT_EQ(dlg->ShowText->position(), (eng::Vec2{0, 83}));
  EXPECT_EQ(dlg->ShowText->style().size, 30);
  EXPECT_EQ(dlg->ShowText->style().color, (eng::Color3B{248, 236, 224}));
  EXPECT_EQ(dlg->LeftBtn->position(), (eng::Vec2{-148, -88}));
  EXPECT_EQ(dlg->MidBtn->position(), (eng::Vec2{0, -88}));
  EXPECT_EQ(dlg->RightBtn->position(), (eng::Vec2{148, -88}));
  EXPECT_EQ(dlg->RightBtn->localZOrder(), 10);
  EXPECT_TRUE(dlg->LeftBtn->isVisible() && dlg->MidBtn->isVisible() && dlg->RightBtn->isVisible());
}

TEST_F(DialogTest, ThePanelPopsInAndRestsOnTheCentre) {
  auto dlg = dialog();
  game().addDialogLayer(dlg, 100);
  auto* panel = dlg->ViewBg.get();
  // Half a second falls in the middle of the pop-in. The checks at 1.1 s alone would also pass if
  // the panel never moved.
  d().stepSeconds(0.5);
  // About 13 above its place at scale 1.03 after half a second.
  EXPECT_NEAR(panel->position().y - 360, 13.2, 0.6);
  EXPECT_NEAR(panel->scale(), 1.03, 0.005);
  d().stepSeconds(0.6);
  EXPECT_EQ(panel->position(), (eng::Vec2{640, 360}));
  EXPECT_EQ(panel->scale(), 1);
  EXPECT_EQ(panel->numberOfRunningActions(), 0u);
  if (const char* look = std::getenv("UI_TEST_PICTURES")) d().savePng(std::filesystem::path(look) / "dialog.png");
}

TEST_F(DialogTest, ButtonsAnswerAndOnlyTheTopDialogResponds) {
  std::vector<std::string> log;
  auto lower = dialog();
  addButtonTouch(lower->MidBtn.lock(), {.listener = [&](int) { log.push_back("lower"); }});
  game().addDialogLayer(lower, 100);
  auto upper = dialog();
  upper->MidBtn->setVisible(false);
  // The listener captures a raw pointer: the button belongs to the dialog, so a shared pointer
  // stored here could make the dialog own itself. The local `upper` keeps the object alive while
  // it removes itself.
  addButtonTouch(upper->LeftBtn.lock(), {.listener = [&, u = upper.get()](int) {
                   log.push_back("confirm");
                   u->removeFromParent();
                 }});
  game().addDialogLayer(upper, 100);
  // Taps below use resting coordinates, such as y = 360 - 88 = 272 for the buttons, so the pop-in
  // must be over first.
  d().stepSeconds(1.2);

  d().tap({640, 272});  // the lower dialog's middle button, under the upper dialog's mask
  d().tap({50, 50});    // outside the panels: swallowed
  EXPECT_TRUE(log.empty());
  d().tap({640 - 148, 272});
  EXPECT_EQ(log, std::vector<std::string>{"confirm"});
  d().tap({640, 272});
  EXPECT_EQ(log, (std::vector<std::string>{"confirm", "lower"}));
}

TEST_F(DialogTest, RemovingADialogWhileItPopsInStopsItsAnimation) {
  auto dlg = dialog();
  game().addDialogLayer(dlg, 100);
  d().stepSeconds(0.3);
  eng::Handle<MyImage> panel = dlg->ViewBg;
  dlg->clickClose();
  d().step();
  EXPECT_FALSE(panel);
  EXPECT_EQ(d().director().actions().size(), 0u);
}

TEST_F(DialogTest, ADialogBoundToAScreenGoesWithIt) {
  auto confirm = dialog();
  auto toast = dialog();
  game().addDialogLayer(confirm, 100);
  game().addDialogLayer(toast, 10);
  bindToScreen(*confirm, screen());
  // A handle turns false once its node is disposed, even though the local `confirm` still shares
  // ownership, so these checks see the removal and not the freeing of memory.
  eng::Handle<eng::Node> bound = confirm, free = toast;
  game().screen->removeFromParent();  // the screen is switched away
  d().step();
  EXPECT_FALSE(bound);
  EXPECT_TRUE(free);

  auto late = dialog();
  auto gone = eng::Node::create();
  gone->removeFromParent();
  game().scene->addChild(gone);
  gone->removeFromParent();
  game().addDialogLayer(late, 100);
  bindToScreen(*late, *gone);  // bound to a screen already removed: goes at once
  EXPECT_TRUE(late->isDisposed());
}

// A restart lets the whole scene go at once: the screen and its bound dialog, a sibling of the
// screen, go together, and the dialogs after it too.
TEST_F(DialogTest, ADialogBoundToAScreenGoesWithTheWholeScene) {
  auto confirm = dialog();
  auto toast = dialog();
  game().addDialogLayer(confirm, 100);
  game().addDialogLayer(toast, 100);
  bindToScreen(*confirm, screen());
  eng::Handle<eng::Node> bound = confirm, free = toast;
  d().director().replaceScene(eng::Node::create<eng::Scene>());
  d().step(2);
  EXPECT_FALSE(bound);
  EXPECT_FALSE(free);
}

}  // namespace
}  // namespace game::testing
