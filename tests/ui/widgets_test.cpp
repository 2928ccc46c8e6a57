/*
 * Drives the small widgets through a running scene: pips, a bitmap number font, a bar with a
 * trailing layer, a touch mask and a picture holder. A test builds its widget, adds it to screen()
 * where it needs time or touches, calls a setter, moves the clock with d() and then reads the
 * child nodes or public fields back. Two checks need no widget at all: maskArea and formatCount
 * are plain functions tried on fixed numbers. The clock runs 60 steps a second, so waits are given
 * either in seconds or in steps.
 */
#include <cmath>

#include "ui/cm_blood.h"
#include "ui/cm_image_font.h"
#include "ui/cm_mask.h"
#include "ui/cm_num_blood.h"
#include "ui/my_image.h"
#include "ui_fixture.h"

namespace game::testing {
namespace {

using WidgetsTest = ToolkitTest;

// Going from three pips to one leaves the pips at index 1 and 2 visible until their spin ends,
// somewhere between 0.15 s and 0.35 s, and only then hides them.
TEST_F(WidgetsTest, PipsBeyondTheCountSpinOutAndComeBackWhole) {
  auto pips = eng::Node::create<CMNumBlood>("Ui/test/strip.png", 3, 35);
  screen().addChild(pips);
  ASSERT_EQ(pips->pips().size(), 3u);
  // Pips lie 35 units apart from x = 0, so index 2 is at 2 * 35 = 70.
  EXPECT_EQ(pips->pips()[2]->position(), (eng::Vec2{70, 0}));
  pips->setNum(1);
  d().stepSeconds(0.15);
  // The raw pointer is read again after the pip has been hidden, so the bar has to keep its pip
  // nodes alive instead of removing them.
  auto* third = pips->pips()[2].get();
  EXPECT_TRUE(third->isVisible()) << "still spinning";
  EXPECT_LT(third->scaleX(), 0.9);
  EXPECT_GT(third->rotation(), 0);
  d().stepSeconds(0.2);
  EXPECT_FALSE(third->isVisible());
  EXPECT_FALSE(pips->pips()[1]->isVisible());
  EXPECT_TRUE(pips->pips()[0]->isVisible());
  EXPECT_DOUBLE_EQ(third->scaleX(), 1) << "reset once hidden";

  pips->setNum(1);  // hidden pips do not spin again
  EXPECT_FALSE(third->getActionByTag(0x5e1));
  pips->setNum(2);
  d().stepSeconds(0.05);
  pips->setNum(9);  // clamped; a pip caught mid-spin comes back whole
  EXPECT_EQ(pips->getNum(), 3);
  for (auto& pip : pips->pips()) {
    EXPECT_TRUE(pip->isVisible());
    EXPECT_DOUBLE_EQ(pip->scaleX(), 1);
    EXPECT_EQ(pip->opacity(), 255);
  }
}

TEST_F(WidgetsTest, TheNumberFontLaysOneCellPerByte) {
  auto font = eng::Node::create<CMImageFont>("Ui/test/strip.png", "0,1,2,3,4,5,6,7,8,9");
  EXPECT_EQ(font->cellCount(), 10);
  font->setString("12a");
  // "a" has no cell and gets no child, yet it still takes up its width: three bytes of 20 units
  // give the 60 below.
  ASSERT_EQ(font->children().size(), 2u);
  EXPECT_EQ(font->contentSize(), (eng::Size{60, 30}));
  auto* second = static_cast<eng::Sprite*>(font->children()[1].get());
  EXPECT_EQ(second->position(), (eng::Vec2{20, 0}));
  EXPECT_EQ(second->textureRect().origin.x, 40);  // "2" is cell 3
  font->setString("");
  EXPECT_TRUE(font->children().empty());
  // An empty string takes the glyphs away but leaves the size of the string before it.
  EXPECT_EQ(font->contentSize(), (eng::Size{60, 30}));
  font->setString("万a");  // the bytes of a wide character are never glyphs
  EXPECT_TRUE(font->children().empty());
  // Here no byte has a cell, and unlike the empty string this does bring the size to zero.
  EXPECT_EQ(font->contentSize(), (eng::Size{0, 0}));
}

TEST_F(WidgetsTest, CountUpsShowTheirValuesAndEndOnTheSum) {
  struct Case {
    // The first change seen is two steps away from base (0 to 2, 100 to 98, 0 to 0.4), and the
    // last one stops at the sum: 0.4 is followed by 0.5, not 0.6.
    double base, add, interval, step;
    std::vector<std::string> shown;
  } cases[] = {
      {0, 10, 0.01, 1, {"0", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
      {100, 0, 0.01, 1, {"100", "100"}},
      {100, -5, 0.05, -1, {"100", "98", "97", "96", "95"}},
      {7, -3, 0.01, 0, {"7", "4"}},  // a step of 0 ends at the first tick
      {0, 0.5, 0.01, 0.2, {"0", "0.4", "0.5"}},
  };
  for (const auto& c : cases) {
    auto font = eng::Node::create<CMImageFont>("Ui/test/strip.png", "0,1,2,3,4,5,6,7,8,9,.");
    screen().addChild(font);
    std::vector<std::string> shown;
    std::string last;
    // Reads the shown text back from the cells the glyphs are cut from, and records it only when
    // it differs from the last look. A repeat of the same text therefore cannot be seen here. The
    // check for an empty list lets the first look in whatever it holds.
    auto look = [&] {
      std::string text;
      for (auto& glyph : font->children()) {
        const double x = static_cast<eng::Sprite*>(glyph.get())->textureRect().origin.x;
        // Eleven cells share 200 pixels, about 18.18 each, so x is not whole and has to be
        // rounded: x = 54.5 gives 3, cell 4, the character "3".
        const int cell = static_cast<int>(std::lround(x / (200.0 / 11))) + 1;
        text += cell == 11 ? '.' : static_cast<char>('0' + cell - 1);
      }
      if (text != last || shown.empty()) shown.push_back(text);
      last = text;
    };
    font->addNum(c.base, c.add, c.interval, c.step);
    look();
    // 120 steps are two seconds, far more than the slowest case needs with its changes 0.05 s
    // apart.
    for (int f = 0; f < 120; ++f) {
      d().step();
      look();
    }
    // A value shown twice in a row (base + add already reached) counts twice.
    if (c.add == 0) shown.push_back(last);
    EXPECT_EQ(shown, c.shown) << c.base << " + " << c.add;
    // Compared exactly: the count has to end on base + add itself, not on whatever repeated
    // additions of the step come to.
    EXPECT_EQ(font->BaseNum, c.base + c.add);
  }
  // In doubles 0.1 + 0.2 is slightly more than 0.3; keeping 14 significant digits hides that, and
  // the next line shows the same limit on a large number.
  EXPECT_EQ(formatCount(0.1 + 0.2), "0.3");
  EXPECT_EQ(formatCount(123456789012345678.0), "1.2345678901235e+17");
  EXPECT_EQ(formatCount(-50), "-50");
}

TEST_F(WidgetsTest, TheTrailingBarDrainsInHundredths) {
  auto bar = eng::Node::create<CMBlood>(
      BloodOptions{.bgName = "Ui/test/bar_bg.png", .fgName = "Ui/test/bar.png", .vgName = "Ui/test/bar.png"});
  screen().addChild(bar);
  EXPECT_EQ(bar->BloodFg->position(), (eng::Vec2{50, 20}));
  bar->setProgress(1, 1);  // already shown: nothing
  EXPECT_EQ(bar->vgVl, 1);

  // The trailing value goes from 1 to 0.5 in fifty steps of 0.01. One is taken inside this call
  // and the other 49 come three clock steps apart, which makes 147 clock steps or 2.45 s.
  bar->setProgress(0.5, 1);
  EXPECT_EQ(bar->BloodFg->textureRect().size.width, 200);
  EXPECT_DOUBLE_EQ(bar->vgVl, 0.99);  // the first step at once
  d().step(49 * 3 - 1);
  EXPECT_GT(bar->vgVl, 0.5);
  d().step();  // the fiftieth step, 2.45 s after the first
  // Exact again, since fifty subtractions of 0.01 need not add up to 0.5; the drain has to finish
  // on its target.
  EXPECT_EQ(bar->vgVl, 0.5);
  EXPECT_EQ(bar->BloodVg->textureRect().size.width, 200);
  d().step(10);
  EXPECT_EQ(bar->vgVl, 0.5);

  bar->setProgress(0.8, 1);  // grown past the trailing bar: it jumps at the first step
  EXPECT_EQ(bar->vgVl, 0.8);
  // Without the second argument the trailing value follows inside the call, with no clock step in
  // between.
  bar->setProgress(-0.2);
  // The value is kept as given, below zero; only the drawn width stops at 0.
  EXPECT_EQ(bar->fgVl, -0.2);
  EXPECT_EQ(bar->BloodFg->textureRect().size.width, 0);
  EXPECT_EQ(bar->vgVl, -0.2);
}

TEST_F(WidgetsTest, DrainsStartedTogetherRunSideBySide) {
  auto bar = eng::Node::create<CMBlood>(
      BloodOptions{.bgName = "Ui/test/bar_bg.png", .fgName = "Ui/test/bar.png", .vgName = "Ui/test/bar.png"});
  screen().addChild(bar);
  bar->setProgress(0.5, 1);
  bar->setProgress(0.4, 1);
  d().step(3 * 10);  // ten more steps of each drain
  // Both calls take their first step at once (0.02), then 30 clock steps give ten more to each
  // drain (20 * 0.01), so the value is 0.78. Neither target is reached yet, which keeps both
  // running.
  EXPECT_NEAR(bar->vgVl, 1 - 0.02 - 0.2, 1e-9);
}

// Each expected area is centred on the middle of the 1280 x 720 frame, (640, 360): in the second
// case -896 + 3072 / 2 = 640 and -576 + 1872 / 2 = 360. In the third the width is the visible
// 1560, not something derived from the 1170 pixels.
TEST_F(WidgetsTest, TheMaskCoversTheFrameAndTheWholeDisplay) {
  struct Case {
    eng::Size pixels, visible;
    eng::Rect area;
  } cases[] = {
      {{1280, 720}, {1280, 720}, {{-128, -144}, {1536, 1008}}},
      {{2560, 1440}, {1280, 720}, {{-896, -576}, {3072, 1872}}},
      // A small wide window shows more units than it has pixels.
      {{1170, 540}, {1560, 720}, {{-140, -144}, {1560, 1008}}},
  };
  for (const auto& c : cases) {
    const eng::Rect got = maskArea({1280, 720}, c.pixels, c.visible);
    EXPECT_NEAR(got.origin.x, c.area.origin.x, 1e-9);
    EXPECT_NEAR(got.origin.y, c.area.origin.y, 1e-9);
    EXPECT_NEAR(got.size.width, c.area.size.width, 1e-9);
    EXPECT_NEAR(got.size.height, c.area.size.height, 1e-9);
  }
}

TEST_F(WidgetsTest, AnInvisibleMaskSwallowsTouchesAndReportsItsClicks) {
  int beneath = 0;
  std::vector<eng::Vec2> clicks;
  auto under = eng::Node::create();
  under->setContentSize({1280, 720});
  // Counts the touch and claims it, so a count of 0 later shows that the mask let neither tap
  // through.
  under->setTouchListener({.onBegan = [&](const eng::Touch&) { return ++beneath, true; }});
  screen().addChild(under);
  auto mask = eng::Node::create<CMMask>(MaskOptions{.click = [&](double x, double y) { clicks.push_back({x, y}); }});
  screen().addChild(mask);
  d().tap({10, 700});
  d().tap({640, 360});
  EXPECT_EQ(beneath, 0);
  EXPECT_EQ(clicks, (std::vector<eng::Vec2>{{10, 700}, {640, 360}}));
  // Pressed but not released, so the touch is still open when cancelAll ends it.
  d().press({100, 100});
  d().app().inputRouter().touches().cancelAll();
  EXPECT_EQ(clicks.size(), 2u);  // a cancelled touch calls nothing
}

TEST_F(WidgetsTest, AnImageHoldsOnePictureAndCascadesItsOpacity) {
  auto image = eng::Node::create<MyImage>();
  EXPECT_EQ(image->getSprite(), nullptr);
  image->setFlipX(true);  // nothing held: nothing happens
  screen().addChild(image);
  image->setSprite("Ui/test/icon.png", 1);
  image->setSprite("Ui/test/cell.png", 1);
  // Two setSprite calls leave one child: the second picture replaces the first.
  ASSERT_EQ(image->children().size(), 1u);
  EXPECT_EQ(image->getSpContentSize(), (eng::Size{200, 100}));
  // With 1 as second argument the picture starts at opacity 0 and is fully shown within half a
  // second.
  EXPECT_EQ(image->getSprite()->opacity(), 0);
  d().stepSeconds(0.5);
  EXPECT_EQ(image->getSprite()->opacity(), 255);
  image->setOpacity(128);
  // The child's own opacity stays 255; what is displayed is that scaled by the holder's 128.
  EXPECT_EQ(image->getSprite()->displayedOpacity(), 128);
  EXPECT_EQ(image->getSprite()->position(), (eng::Vec2{0, 0}));
}

}  // namespace
}  // namespace game::testing
