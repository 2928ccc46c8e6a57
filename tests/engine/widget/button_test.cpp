/*
 * Sends touches to a Button, mostly through the TouchDispatcher, and checks the picture on show
 * and the exact run of events. The fixture registers small named sprite frames without loading
 * files, puts one button at (400, 300) in a running scene and records what its listener hears.
 * Some tests call the button's touch methods directly, the way a container that takes over its
 * touches would. Since the events are compared as whole lists, an extra or reordered event fails a
 * test just as a lost one does.
 */
#include "engine/widget/button.h"

#include <gtest/gtest.h>

#include "engine/input/touch_dispatcher.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/text/font_cache.h"

namespace eng {
namespace {

class ButtonTest : public ::testing::Test {
 protected:
  ButtonTest() {
    for (const char* name : {"n.png", "p.png", "d.png", "wide.png"}) {
      // The normal, pressed and disabled pictures are 100 by 50, so the button covers 350 to 450
      // across and 275 to 325 in height. The wide one, 300 by 50, exists to show that a swap
      // changes the touch area.
      const int w = std::string(name) == "wide.png" ? 300 : 100;
      frames.add(name, SpriteFrame::whole(std::make_shared<Texture>(name, w, 50, nullptr)));
    }
    director.replaceScene(scene);
    director.step();
    button = Node::create<Button>(ButtonPictures{.normal = "#n.png", .pressed = "#p.png", .disabled = "#d.png"});
    button->setPosition(400, 300);
    scene->addChild(button);
    button->addEventListener([this](Button&, ButtonEvent e) { events.push_back(e); });
  }

  // The picture on show.
  std::string picture() const {
    // The texture's key is the file name given in the constructor, so it tells which picture the
    // first sprite with a frame is showing.
    for (auto& c : button->children())
      if (auto* s = dynamic_cast<Sprite*>(c.get()); s && s->spriteFrame()) return s->spriteFrame()->texture->key();
    return "";
  }

  Director director;
  // The frame cache keeps a pointer to the texture cache, so the texture cache is declared first
  // and destroyed after it.
  TextureCache textures{nullptr};
  SpriteFrameCache frames{&textures};
  FontCache fonts;
  TouchDispatcher touches;
  std::shared_ptr<Scene> scene = Node::create<Scene>();
  std::shared_ptr<Button> button;
  std::vector<ButtonEvent> events;
};

using E = ButtonEvent;

TEST_F(ButtonTest, ShowsPressedWhileTheFingerIsOnItAndClicksOnALiftOnIt) {
  touches.began(0, {410, 310});
  EXPECT_EQ(picture(), "p.png");
  touches.moved(0, {500, 310});  // off
  EXPECT_EQ(picture(), "n.png");
  touches.moved(0, {520, 310});
  touches.moved(0, {440, 290});  // back on: pressed again
  EXPECT_EQ(picture(), "p.png");
  touches.ended(0, {440, 290});
  EXPECT_EQ(picture(), "n.png");
  // A move that crosses the edge raises SlidOff or SlidOn and then its own Moved. The move from
  // 500 to 520 crosses nothing and raises Moved alone.
  EXPECT_EQ(events, (std::vector<E>{E::Began, E::SlidOff, E::Moved, E::Moved, E::SlidOn, E::Moved, E::Ended}));

  events.clear();
  touches.began(0, {400, 300});
  touches.moved(0, {400, 400});
  touches.ended(0, {400, 400});  // lifted off it: no click
  EXPECT_EQ(events, (std::vector<E>{E::Began, E::SlidOff, E::Moved, E::Cancelled}));
  touches.began(0, {400, 300});
  touches.cancelled(0);
  EXPECT_EQ(events.back(), E::Cancelled);
  EXPECT_EQ(picture(), "n.png");
}

TEST_F(ButtonTest, SwallowsItsTouchesAndIgnoresThoseOffItsPicture) {
  int below = 0;
  auto under = Node::create();
  under->setContentSize({1280, 720});
  // This listener counts the touch and claims it. It sits at order -1, under the button, so the
  // count rises only when the button lets a touch pass.
  under->setTouchListener({.onBegan = [&](const Touch&) { return ++below, true; }});
  scene->addChild(under, -1);
  touches.began(0, {400, 300});
  touches.ended(0, {400, 300});
  EXPECT_EQ(below, 0);
  // The picture's top edge is at 325, so 330 is five units off it.
  touches.began(1, {400, 330});  // above the 50-high picture
  touches.ended(1, {400, 330});
  EXPECT_EQ(below, 1);
  EXPECT_EQ(events, (std::vector<E>{E::Began, E::Ended}));
}

TEST_F(ButtonTest, ADisabledButtonShowsItsDisabledPictureAndTakesNothing) {
  int below = 0;
  auto under = Node::create();
  under->setContentSize({1280, 720});
  under->setTouchListener({.onBegan = [&](const Touch&) { return ++below, true; }});
  scene->addChild(under, -1);
  button->setEnabled(false);
  EXPECT_EQ(picture(), "d.png");
  touches.began(0, {400, 300});
  touches.ended(0, {400, 300});
  EXPECT_EQ(below, 1);  // the touch went through to what lies beneath
  // Called directly, the disabled button still refuses the touch, so the check does not depend on
  // the dispatcher skipping it. The lift that follows has no press to finish and raises nothing.
  EXPECT_FALSE(button->touchBegan({.location = {400, 300}}));
  button->touchEnded({.location = {400, 300}});
  EXPECT_TRUE(events.empty());

  button->setEnabled(true);
  EXPECT_EQ(picture(), "n.png");
  touches.began(0, {400, 300});
  button->setEnabled(false);  // while held: the lift clicks nothing
  touches.ended(0, {400, 300});
  // Disabling drops the press silently: there is neither an Ended nor a Cancelled.
  EXPECT_EQ(events, (std::vector<E>{E::Began}));
}

TEST_F(ButtonTest, TakesSyntheticPhasesWhileItsOwnTouchIsOff) {
  // Turning touch off only keeps the dispatcher away; the phase methods below still work when
  // called by hand.
  button->setTouchEnabled(false);
  touches.began(0, {400, 300});
  touches.ended(0, {400, 300});
  EXPECT_TRUE(events.empty());

  EXPECT_TRUE(button->touchBegan({.location = {400, 300}}));
  EXPECT_EQ(picture(), "p.png");
  button->touchCancelled();  // the list took the touch over for scrolling
  EXPECT_EQ(picture(), "n.png");
  button->touchEnded({.location = {400, 300}});  // nothing held any more
  EXPECT_TRUE(button->touchBegan({.location = {400, 300}}));
  button->touchEnded({.location = {400, 300}});
  // The lift after the cancel left no trace, and the second press started afresh.
  EXPECT_EQ(events, (std::vector<E>{E::Began, E::Cancelled, E::Began, E::Ended}));
}

TEST_F(ButtonTest, BindingAgainAddsAListener) {
  std::vector<std::string> calls;
  button->addEventListener([&](Button&, ButtonEvent e) {
    if (e == E::Ended) calls.push_back("first");
  });
  button->addEventListener([&](Button& b, ButtonEvent e) {
    if (e != E::Ended) return;
    calls.push_back("second");
    // Bound during the click: hears the next one, not this one.
    b.addEventListener([&](Button&, ButtonEvent e2) {
      if (e2 == E::Ended) calls.push_back("third");
    });
  });
  touches.began(0, {400, 300});
  touches.ended(0, {400, 300});
  // The third listener was added while the click was being handed out, so it is missing from this
  // list. Walking a growing list of listeners would have called it in the same round.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ButtonTest, AHandlerMayRemoveTheButton) {
  button->addEventListener([](Button& b, ButtonEvent e) {
    // The scene lets go of the button in the middle of its own event, but the fixture's shared
    // pointer keeps the object alive. The move and lift that follow must then raise nothing.
    if (e == E::Began) b.removeFromParent();
  });
  touches.began(0, {400, 300});
  touches.moved(0, {410, 300});
  touches.ended(0, {410, 300});
  EXPECT_EQ(events, (std::vector<E>{E::Began}));
  director.step();
}

TEST_F(ButtonTest, ChildrenArePlacedFromTheCentreOfThePicture) {
  auto badge = Node::create();
  button->addChild(badge);
  badge->setPosition(36, 25);
  // The button's centre is at (400, 300), so a child at (36, 25) lands on (436, 325).
  EXPECT_EQ(badge->convertToWorldSpace({0, 0}), (Vec2{436, 325}));
  button->setTitleText("确定");
  EXPECT_EQ(button->titleLabel().convertToWorldSpace(
                {button->titleLabel().contentSize().width / 2, button->titleLabel().contentSize().height / 2}),
            (Vec2{400, 300}));
  EXPECT_EQ(button->pictureSize(), (Size{100, 50}));
  // The owner's children lie over the picture.
  EXPECT_TRUE(dynamic_cast<Sprite*>(button->children().front().get()));
}

TEST_F(ButtonTest, PicturesCanBeSwappedWhileShowing) {
  button->setNormalPicture("#wide.png");
  EXPECT_EQ(picture(), "wide.png");
  EXPECT_EQ(button->pictureSize(), (Size{300, 50}));
  // The wide picture covers 250 to 550, so 540 hits it, where the 100-wide one would end at 450.
  touches.began(0, {540, 300});  // on the wider picture
  EXPECT_EQ(picture(), "p.png");
  // 440 lies inside both the wide picture and the 100-wide pressed one, so this lift is a click by
  // either size.
  touches.ended(0, {440, 300});
  button->setPictures({.normal = "#n.png"});  // no pressed picture: the normal one shows
  touches.began(0, {400, 300});
  EXPECT_EQ(picture(), "n.png");
  touches.ended(0, {400, 300});
  EXPECT_EQ(events, (std::vector<E>{E::Began, E::Ended, E::Began, E::Ended}));
}

TEST_F(ButtonTest, PressedZoomScalesTheButtonWhileHeld) {
  button->setScale(0.5);
  button->setPressedZoom(1.5);
  touches.began(0, {400, 300});
  // The zoom multiplies the button's own scale: 0.5 times 1.5 is 0.75. Sliding off must bring back
  // 0.5, not 1.
  EXPECT_DOUBLE_EQ(button->scaleX(), 0.75);
  touches.moved(0, {600, 300});
  EXPECT_DOUBLE_EQ(button->scaleX(), 0.5);
  touches.ended(0, {600, 300});
  EXPECT_DOUBLE_EQ(button->scaleY(), 0.5);
}

}  // namespace
}  // namespace eng
