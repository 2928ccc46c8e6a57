/*
 * Drives the touch helpers with simulated presses, moves and lifts, and also with the events that
 * a list forwards to the nodes in its cells. A node made touchable dims and plays the click sound
 * at the touch-down, and calls its handler if the finger lifts on it; raw mode hands the phases
 * over instead. Handlers append to a vector that the test compares afterwards. Fades take time, so
 * opacity is read after stepping the clock, while handler calls are checked right after the event.
 */
#include "ui/touch_helpers.h"

#include "ui/list_touch.h"
#include "ui/sprite_factory.h"
#include "ui_fixture.h"

namespace game::testing {
namespace {

// The file behind the ClickBtn key of the sound table; plays() compares file names, not keys.
constexpr auto kClick = "sound/sound-1.mp3";

class TouchHelpersTest : public ToolkitTest {
 protected:
  // A 200 x 100 picture centred on (400, 300).
  std::shared_ptr<eng::Sprite> tappable(ImageTouchOptions options, uint8_t opacity = 255) {
    auto cell = ZKcreateSprite("Ui/test/cell.png");
    // The picture then covers x 300 to 500 and y 250 to 350, which decides which touch points
    // below count as on the node.
    cell->setPosition(400, 300);
    cell->setOpacity(opacity);
    addImageTouch(cell, std::move(options));
    screen().addChild(cell);
    return cell;
  }
  std::vector<int> calls;
};

TEST_F(TouchHelpersTest, ATapCallsTheHandlerOnceAndRestoresTheOpacity) {
  auto cell = tappable({.listener = [this](int para) { calls.push_back(para); }, .para = 7}, 128);
  d().press({400, 300});
  EXPECT_EQ(plays(kClick), 1);
  d().stepSeconds(0.5);
  // A held node dims to half of its own opacity, 128 to 64, not to a fixed value.
  EXPECT_EQ(cell->opacity(), 64);
  // The finger has moved a little but is still on the picture, so this counts as a tap.
  d().release({420, 310});
  EXPECT_EQ(calls, std::vector<int>{7});
  d().stepSeconds(0.5);
  EXPECT_EQ(cell->opacity(), 128);
  EXPECT_EQ(plays(kClick), 1);
}

TEST_F(TouchHelpersTest, ALiftOffTheNodeCallsNothingAndTheNodeFadesBack) {
  auto cell = tappable({.listener = [this](int para) { calls.push_back(para); }});
  d().press({400, 300});
  d().moveTo({700, 300});  // off the picture
  d().stepSeconds(0.5);
  // Leaving the picture is enough to bring the opacity back; the finger is still down here.
  EXPECT_EQ(cell->opacity(), 255);
  d().release({700, 300});
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(plays(kClick), 1);  // the sound plays at the touch-down all the same
}

TEST_F(TouchHelpersTest, AShortTapEndsAtTheFormerOpacity) {
  // The lift comes before the dimming has finished. The way back must aim at the 200 from before
  // the touch, not at whatever value the fade had reached.
  auto cell = tappable({.listener = [](int) {}}, 200);
  d().tap({400, 300});
  d().stepSeconds(0.6);
  EXPECT_EQ(cell->opacity(), 200);
}

TEST_F(TouchHelpersTest, ARemovedNodeMayRemoveItselfInItsHandler) {
  std::shared_ptr<eng::Sprite> cell;
  // The handler captures the variable by reference because it is filled only after tappable
  // returns. This pointer also keeps the node alive past its removal, so the check at the end may
  // still read it.
  cell = tappable({.listener = [&](int) { cell->removeFromParent(); }});
  d().tap({400, 300});
  // Gives fades still pending from the tap time to run on a node that is already gone from the
  // scene.
  d().step(40);
  EXPECT_TRUE(cell->isDisposed());
}

TEST_F(TouchHelpersTest, RawModeHandsEveryPhaseOverWithoutSoundOrDimming) {
  std::vector<ImageTouchPhase> phases;
  auto cell = tappable({.callBackType = CallBackType::Raw, .raw = [&](const ImageTouchEvent& e) {
                          phases.push_back(e.phase);
                          return true;
                        }});
  // Two move steps give the two Moved phases expected below.
  d().swipe({400, 300}, {300, 300}, 2);
  EXPECT_EQ(phases, (std::vector<ImageTouchPhase>{ImageTouchPhase::Began, ImageTouchPhase::Moved,
                                                  ImageTouchPhase::Moved, ImageTouchPhase::Ended}));
  EXPECT_EQ(plays(kClick), 0);
  EXPECT_EQ(cell->opacity(), 255);
}

TEST_F(TouchHelpersTest, AListCancelTakesTheTapAway) {
  auto cell = tappable({.listener = [this](int para) { calls.push_back(para); }});
  auto* forward = cell->component<ListTouchHandler>();
  ASSERT_NE(forward, nullptr);
  // Forwarded events carry scene coordinates, so the design point is converted first.
  const eng::Vec2 at = d().toScene({400, 300});
  EXPECT_TRUE(forward->onTouch_({.name = ListTouchPhase::Began, .point = at}));
  EXPECT_FALSE(forward->onTouch_({.name = ListTouchPhase::Celled, .point = at}));
  d().stepSeconds(0.5);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(cell->opacity(), 255);

  auto button = addButtonTouch(ButtonImages{.n = "Ui/Public/Btn/Public_Btn_011a.png"},
                               {.listener = [this](int para) { calls.push_back(para); }, .para = 3});
  button->setPosition(800, 300);
  screen().addChild(button);
  const eng::Vec2 on = d().toScene({800, 300});
  EXPECT_TRUE(sendListTouch(*button, {.name = ListTouchPhase::Began, .point = on}));
  EXPECT_TRUE(button->isHighlighted());
  // The cancel clears the highlight without a click, and the button must stay usable: the Began
  // and Ended that follow call the handler once.
  sendListTouch(*button, {.name = ListTouchPhase::Celled, .point = on});
  EXPECT_FALSE(button->isHighlighted());
  EXPECT_TRUE(calls.empty());
  sendListTouch(*button, {.name = ListTouchPhase::Began, .point = on});
  sendListTouch(*button, {.name = ListTouchPhase::Ended, .point = on});
  EXPECT_EQ(calls, std::vector<int>{3});
}

TEST_F(TouchHelpersTest, AButtonActsAtItsClickOrAtEachPress) {
  std::vector<std::string> log;
  auto click = addButtonTouch("Ui/Public/Btn/Public_Btn_011a.png", {.listener = [&](int) { log.push_back("click"); }});
  click->setPosition(300, 300);
  auto press = addButtonTouch("Ui/Public/Btn/Public_Btn_011a.png",
                              {.listener = [&](int) { log.push_back("press"); }, .PressClick = true});
  press->setPosition(900, 300);
  screen().addChild(click);
  screen().addChild(press);

  d().press({300, 300});
  EXPECT_TRUE(log.empty());
  d().release({300, 300});
  EXPECT_EQ(log, std::vector<std::string>{"click"});
  d().press({300, 300});
  d().moveTo({600, 300});
  d().release({600, 300});  // lifted off the button: no click
  EXPECT_EQ(log.size(), 1u);

  log.clear();
  d().press({900, 300});
  EXPECT_EQ(log, std::vector<std::string>{"press"});
  d().moveTo({1200, 300});
  d().moveTo({900, 300});  // back on while held: a press again
  d().release({900, 300});
  EXPECT_EQ(log, (std::vector<std::string>{"press", "press"}));
}

TEST_F(TouchHelpersTest, BindingTakesTheGivenButtonAndNothingGivesNothing) {
  auto made = eng::Node::create<eng::Button>(eng::ButtonPictures{.normal = "Ui/Public/Btn/Public_Btn_011a.png"});
  EXPECT_EQ(addButtonTouch(made, {.listener = [](int) {}}), made);
  EXPECT_EQ(addButtonTouch(std::shared_ptr<eng::Button>{}, {}), nullptr);
  EXPECT_EQ(addImageTouch(std::shared_ptr<eng::Node>{}, {}), nullptr);
  // Without pictures there is still a button, of size 0 x 0, so the caller gets no null here.
  auto empty = addButtonTouch(ButtonImages{});
  EXPECT_EQ(empty->pictureSize(), (eng::Size{0, 0}));
}

TEST_F(TouchHelpersTest, RegisteringInACellSwitchesTheButtonsOwnTouchOff) {
  auto cell = eng::Node::create();
  auto a = addButtonTouch("Ui/Public/Btn/Public_Btn_011a.png", {.listener = [this](int) { calls.push_back(1); }});
  auto b = addImageTouch(ZKcreateSprite("Ui/test/icon.png"), {.listener = [this](int) { calls.push_back(2); }});
  addListLayerBtn(nullptr, a.get());  // without a cell: nothing
  EXPECT_TRUE(a->isTouchEnabled());
  // Registering needs no parent link: both nodes become children of the cell only further down.
  // The entries keep the order of registration.
  addListLayerBtn(cell.get(), a.get());
  addListLayerBtn(cell.get(), b.get());
  auto* buttons = cell->component<ListCellButtons>();
  ASSERT_NE(buttons, nullptr);
  ASSERT_EQ(buttons->layerBtn.size(), 2u);
  EXPECT_EQ(buttons->layerBtn[0].get(), a.get());
  EXPECT_EQ(buttons->layerBtn[1].get(), b.get());
  EXPECT_FALSE(a->isTouchEnabled());
  EXPECT_FALSE(b->touchListener()->enabled);

  a->setPosition(300, 300);
  b->setPosition(900, 300);
  cell->addChild(a);
  cell->addChild(b);
  screen().addChild(cell);
  // Both taps land on the nodes, but their own touch is off and no list forwards anything, so no
  // handler runs.
  d().tap({300, 300});
  d().tap({900, 300});
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace game::testing
