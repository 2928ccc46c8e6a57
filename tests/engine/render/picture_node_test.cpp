/*
 * Nodes that reshape a picture, by nine slices, by tiling or by a progress sweep, are rendered and
 * probed at points whose colour tells which part of the source landed there. Each test writes its
 * own picture first, with a colour per region or plain white, then builds the node, adds it to the
 * scene and renders. Pictures are written top row first while probes have y up, so a picture's
 * first rows are found at the higher y.
 */
#include <gtest/gtest.h>

#include "engine/render/progress_timer.h"
#include "engine/render/scale9_sprite.h"
#include "engine/render/tiled_sprite.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

using PictureNodeTest = RenderTest;

TEST_F(PictureNodeTest, NineSliceKeepsCornersAndStretchesTheRest) {
  // 30 x 30: red corners, green edges, blue centre, each 10 pixels.
  writePng("panel.png", 30, 30, [](int x, int y) {
    // Counts on how many axes the pixel lies in a border: 2 is a corner, 1 an edge, 0 the centre.
    // Pixel (5, 15) gives 1 + 0, so green.
    int edges = (x < 10 || x >= 20) + (y < 10 || y >= 20);
    return edges == 2 ? kRed : edges == 1 ? kGreen : kBlue;
  });
  auto panel = Node::create<Scale9Sprite>("panel.png", Insets{10, 10, 10, 10});
  EXPECT_EQ(panel->contentSize(), (Size{30, 30}));
  // The panel covers x 100..300 and y 100..200. The corners stay 10 x 10, which leaves 180 x 80
  // for the centre.
  panel->setContentSize({200, 100});
  panel->setAnchorPoint({0, 0});
  panel->setPosition(100, 100);
  auto small = Node::create<Scale9Sprite>("panel.png", Insets{10, 10, 10, 10});
  // The borders ask for 20 units where there are 10, so no room is left for edges or centre, and
  // the probes 2 and 8 units in must both be red.
  small->setContentSize({10, 10});  // smaller than its borders: the corners share it
  small->setAnchorPoint({0, 0});
  small->setPosition(400, 100);
  scene_->addChild(panel);
  scene_->addChild(small);

  Image img = render();
  save(img, "nine.png");
  EXPECT_TRUE(near(probe(img, 100.5, 100.5), kRed));
  EXPECT_TRUE(near(probe(img, 109.5, 109.5), kRed));
  EXPECT_TRUE(near(probe(img, 290.5, 190.5), kRed));
  EXPECT_TRUE(near(probe(img, 299.5, 199.5), kRed));
  EXPECT_TRUE(near(probe(img, 110.5, 105), kGreen));
  EXPECT_TRUE(near(probe(img, 289.5, 195), kGreen));
  EXPECT_TRUE(near(probe(img, 105, 150), kGreen));
  EXPECT_TRUE(near(probe(img, 200, 150), kBlue));
  EXPECT_TRUE(near(probe(img, 300.5, 150), kBlack));
  EXPECT_TRUE(near(probe(img, 402, 102), kRed));
  EXPECT_TRUE(near(probe(img, 408, 108), kRed));
  EXPECT_TRUE(near(probe(img, 410.5, 105), kBlack));
}

TEST_F(PictureNodeTest, TilesRepeatFromTheLowerLeftAndTheLastOnesAreCut) {
  // 20 x 20: red top-left, blue top-right, green bottom-left, white bottom-right.
  writePng("tile.png", 20, 20,
           [](int x, int y) { return y < 10 ? (x < 10 ? kRed : kBlue) : (x < 10 ? kGreen : kWhite); });
  auto strip = TiledSprite::create("tile.png", {50, 30});  // 2.5 tiles wide, 1.5 high
  strip->setAnchorPoint({0, 0});
  strip->setPosition(100, 100);
  scene_->addChild(strip);

  Image img = render();
  save(img, "tiles.png");
  struct Probe {
    double x, y;
    Color4B color;
  };
  // Tiles start at x 100, 120, 140 and y 100, 120, and the strip ends at x 150, y 130. Point (145,
  // 115) is 5 right and 15 up in the third tile, its top-left quarter, so red.
  const Probe probes[] = {
      {105, 105, kGreen}, {115, 105, kWhite}, {105, 115, kRed},   {115, 115, kBlue},  // the first tile whole
      {125, 105, kGreen}, {135, 115, kBlue},                                          // the second beside it
      {145, 105, kGreen}, {145, 115, kRed},   {152, 105, kBlack},                     // the third: its left half
      {105, 125, kGreen}, {115, 128, kWhite}, {105, 132, kBlack},                     // the top row: its bottom half
  };
  for (const Probe& p : probes) EXPECT_TRUE(near(probe(img, p.x, p.y), p.color)) << p.x << ", " << p.y;
  EXPECT_TRUE(missing_.empty());
}

TEST_F(PictureNodeTest, ProgressShowsTheRightShareOfThePicture) {
  writeSolidPng("disc.png", 100, 60, kWhite);  // x 250..350, y 270..330 at (300, 300)
  struct Case {
    ProgressType type;
    double percent;
    bool reverse;
    bool topRight, bottomRight, bottomLeft, topLeft;
  };
  // The four flags run clockwise from the top right, as the forward sweep does. 25 percent fills
  // the top right, or the top left when reversed; a bar at 50 shows the left half.
  const Case cases[] = {
      {ProgressType::Radial, 25, false, true, false, false, false},
      {ProgressType::Radial, 25, true, false, false, false, true},
      {ProgressType::Radial, 50, false, true, true, false, false},
      {ProgressType::Radial, 75, true, false, true, true, true},
      {ProgressType::Radial, 100, false, true, true, true, true},
      {ProgressType::Radial, 0, false, false, false, false, false},
      {ProgressType::Bar, 50, false, false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.type == ProgressType::Bar ? "bar " : "radial ") << c.percent
                                    << (c.reverse ? " reversed" : ""));
    // The timer of the previous case would otherwise stay in the scene and show in this one.
    scene_->removeAllChildren();
    auto timer = Node::create<ProgressTimer>(Sprite::create("disc.png"), c.type);
    timer->setPercentage(c.percent);
    timer->setReverseDirection(c.reverse);
    timer->setPosition(300, 300);
    scene_->addChild(timer);
    Image img = render();
    // Gives a plain bool, so that a quarter expected to be empty can be compared as well. The
    // probes lie 30 and 20 units from the centre lines, away from any edge of the sweep.
    auto shows = [&](double x, double y) { return probe(img, x, y) == kWhite; };
    EXPECT_EQ(shows(330, 320), c.topRight);
    EXPECT_EQ(shows(330, 280), c.bottomRight);
    EXPECT_EQ(shows(270, 280), c.bottomLeft);
    EXPECT_EQ(shows(270, 320), c.topLeft);
  }
  // The sweep starts exactly at 12 o'clock and turns by angle, not by share of the edge.
  scene_->removeAllChildren();
  auto timer = Node::create<ProgressTimer>(Sprite::create("disc.png"));
  timer->setPercentage(25);
  timer->setPosition(300, 300);
  scene_->addChild(timer);
  Image img = render();
  save(img, "radial.png");
  // These pairs lie one unit on either side of the 12 and 3 o'clock lines through (300, 300).
  EXPECT_TRUE(near(probe(img, 301, 329), kWhite));
  EXPECT_TRUE(near(probe(img, 299, 329), kBlack));
  EXPECT_TRUE(near(probe(img, 349, 301), kWhite));
  EXPECT_TRUE(near(probe(img, 349, 299), kBlack));
  // The half height is 30, so the 45 degree ray leaves the top edge at x 330. By share of the 320
  // unit outline it would be 40 along, at x 340, and the probe at 333 would be white.
  timer->setPercentage(12.5);  // 45 degrees: the top edge 30 right of the centre
  img = render();
  EXPECT_TRUE(near(probe(img, 327, 329), kWhite));
  EXPECT_TRUE(near(probe(img, 333, 329), kBlack));
}

}  // namespace
}  // namespace eng::test
