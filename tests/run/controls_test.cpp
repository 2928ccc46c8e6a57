// The run's controls through real touches and keys: which half answers, a finger sliding onto the
// other half, no repeat for a held finger, two fingers, and the keys as fingers of their own.

#include "run/controls.h"

#include <gtest/gtest.h>

#include "engine/scene/director.h"
#include "support/driver.h"

namespace game::run_test {
namespace {

struct Counts {
  int jump = 0, fight = 0;
};

class ControlsTest : public ::testing::Test {
 protected:
  void build(int scheme) {
    controls_.reset();
    root_.reset();
    driver_.reset();
    driver_ = std::make_unique<::test::Driver>();
    // A bare app finds no interface pictures; the controls work without them.
    for (const char* p : {"Ui/FightLayer/FightLayer_Btn_01a.png", "Ui/FightLayer/FightLayer_Btn_01b.png",
                          "Ui/FightLayer/FightLayer_icon_03.png", "Ui/FightLayer/FightLayer_icon_04.png",
                          "Ui/FightLayer/FightLayer_icon_09.png", "Ui/Public/Btn/Public_Btn_09a.png",
                          "Ui/Public/Btn/Public_Btn_09b.png"})
      driver_->expectMissingFile(p);
    root_ = eng::Node::create();
    root_->setContentSize({1280, 720});
    driver_->director().runningScene()->addChild(root_);
    controls_ = std::make_unique<Controls>(
        *root_, scheme, false,
        ControlHandlers{
            .jump = [this] { ++counts_.jump; }, .fight = [this] { ++counts_.fight; }, .baoz = [] {}, .pause = [] {}},
        0);
    // Keys reach the controls the way the run's scene hands them on.
    root_->setKeyListener({.onPressed =
                               [this](eng::Key k) {
                                 if (k == eng::Key::K) controls_->keyDown(ControlSide::Jump);
                                 if (k == eng::Key::J) controls_->keyDown(ControlSide::Fight);
                               },
                           .onReleased =
                               [this](eng::Key k) {
                                 if (k == eng::Key::K) controls_->keyUp(ControlSide::Jump);
                                 if (k == eng::Key::J) controls_->keyUp(ControlSide::Fight);
                               }});
    d().step();
  }
  ::test::Driver& d() { return *driver_; }

  std::unique_ptr<::test::Driver> driver_;
  std::shared_ptr<eng::Node> root_;
  std::unique_ptr<Controls> controls_;
  Counts counts_;
};

TEST_F(ControlsTest, TheSchemeDecidesWhichHalfJumps) {
  struct Case {
    int scheme;
    double x;
    int jumps, fights;
  };
  for (const Case& c : {Case{1, 639, 0, 1}, Case{1, 640, 1, 0}, Case{2, 639, 1, 0}, Case{2, 640, 0, 1}}) {
    counts_ = {};
    build(c.scheme);
    d().tap({c.x, 300});
    EXPECT_EQ(counts_.jump, c.jumps) << c.scheme << " " << c.x;
    EXPECT_EQ(counts_.fight, c.fights) << c.scheme << " " << c.x;
  }
}

TEST_F(ControlsTest, AHeldFingerFiresOnceAndASlideOntoTheOtherHalfFiresIt) {
  build(1);
  d().press({900, 300});
  d().step(30);
  EXPECT_EQ(counts_.jump, 1);
  d().moveTo({950, 320});
  EXPECT_EQ(counts_.jump, 1);
  d().moveTo({300, 320});
  EXPECT_EQ(counts_.fight, 1);
  EXPECT_FALSE(controls_->isHeld(ControlSide::Jump));
  d().moveTo({200, 320});
  EXPECT_EQ(counts_.fight, 1);
  d().release({200, 320});
  EXPECT_FALSE(controls_->isHeld(ControlSide::Fight));
}

TEST_F(ControlsTest, TwoFingersOnTheTwoHalvesBothFire) {
  build(1);
  d().press({900, 300}, 0);
  d().press({300, 300}, 1);
  EXPECT_EQ(counts_.jump, 1);
  EXPECT_EQ(counts_.fight, 1);
  // A finger sliding onto a half another finger holds does not fire it again.
  d().moveTo({1000, 300}, 1);
  EXPECT_EQ(counts_.jump, 1);
}

TEST_F(ControlsTest, AHeldKeyIsAHeldFinger) {
  build(1);
  d().keyDown(eng::Key::K);
  d().step(40);
  EXPECT_EQ(counts_.jump, 1);
  EXPECT_TRUE(controls_->isHeld(ControlSide::Jump));
  // A finger sliding onto the half the key holds does not fire it.
  d().press({300, 300});
  d().moveTo({900, 300});
  EXPECT_EQ(counts_.jump, 1);
  d().release({900, 300});
  EXPECT_TRUE(controls_->isHeld(ControlSide::Jump));
  d().keyUp(eng::Key::K);
  EXPECT_FALSE(controls_->isHeld(ControlSide::Jump));
  d().pressKey(eng::Key::K);
  EXPECT_EQ(counts_.jump, 2);
}

}  // namespace
}  // namespace game::run_test
