/*
 * Small scenes of colour layers, clipping nodes, drawn shapes and view nodes are rendered to an
 * image, and single pixels are compared with the expected colours. Each test adds its nodes to the
 * fixture's scene, calls render() and probes points inside and outside the expected shape. Probes
 * take scene units with y up, and black stands for "nothing drawn", since render() clears to
 * opaque black. Touch filtering and world geometry leave no trace in the pixels, so two tests also
 * ask the nodes directly.
 */
#include <gtest/gtest.h>

#include "engine/render/clipping_node.h"
#include "engine/render/color_layer.h"
#include "engine/render/draw_node.h"
#include "engine/render/view_node.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

using LayerTest = RenderTest;

TEST_F(LayerTest, ColorLayerIgnoresItsAnchorAndTakesANegativeScale) {
  auto layer = Node::create<ColorLayer>(kRed, Size{50, 20});
  // If the anchor counted, the layer would cover x 75..125 and y 90..110, and the probe at (149.5,
  // 119.5) would be black.
  layer->setAnchorPoint({0.5, 0.5});
  layer->setPosition(100, 100);  // still the lower-left corner
  auto mirrored = Node::create<ColorLayer>(kRed, Size{50, 20});
  mirrored->setPosition(400, 100);
  mirrored->setScaleX(-1);  // a selection box dragged leftwards: x 350..400
  scene_->addChild(layer);
  scene_->addChild(mirrored);

  Image img = render();
  EXPECT_TRUE(near(probe(img, 100.5, 100.5), kRed));
  EXPECT_TRUE(near(probe(img, 149.5, 119.5), kRed));
  EXPECT_TRUE(near(probe(img, 99.5, 110), kBlack));
  // Without the flip the layer would cover x 400..450, so 360 would be black and 400.5 red.
  EXPECT_TRUE(near(probe(img, 360, 110), kRed));
  EXPECT_TRUE(near(probe(img, 400.5, 110), kBlack));
}

TEST_F(LayerTest, ClippingHidesWhatLiesOutsideTheWindowWhereverTheWindowGoes) {
  auto holder = Node::create();
  holder->setPosition(100, 100);
  holder->setScale(2);
  // The holder's scale applies to offset and size alike: x starts at 100 + 50 * 2 = 200 and is 50
  // * 2 = 100 wide.
  auto clip = Node::create<ClippingNode>(Size{50, 25});  // x 200..300, y 150..200 in the scene
  clip->setPosition(50, 25);
  auto big = Node::create<ColorLayer>(kRed, Size{400, 400});
  // In the scene this layer spans x 0..800 and y -50..750, past the window on every side, so only
  // the clipping can blacken the probes around it.
  big->setPosition(-100, -100);
  clip->addChild(big);
  auto inner = Node::create<ClippingNode>(Size{10, 10});  // cut again: x 200..220, y 150..170
  auto blue = Node::create<ColorLayer>(Color4B{0, 0, 255, 255}, Size{100, 100});
  inner->addChild(blue);
  clip->addChild(inner);
  holder->addChild(clip);
  scene_->addChild(holder);

  Image img = render();
  save(img, "clip.png");
  EXPECT_TRUE(near(probe(img, 250, 190), kRed));
  EXPECT_TRUE(near(probe(img, 210, 160), {0, 0, 255, 255}));
  EXPECT_TRUE(near(probe(img, 230, 160), kRed));
  EXPECT_TRUE(near(probe(img, 199.5, 175), kBlack));
  EXPECT_TRUE(near(probe(img, 300.5, 175), kBlack));
  EXPECT_TRUE(near(probe(img, 250, 200.5), kBlack));
  EXPECT_TRUE(near(probe(img, 250, 149.5), kBlack));
  EXPECT_TRUE(clip->passesTouchToChildren({250, 175}));
  EXPECT_FALSE(clip->passesTouchToChildren({350, 175}));

  holder->setPosition(600, 100);  // the window moves with its node
  img = render();
  EXPECT_TRUE(near(probe(img, 250, 175), kBlack));
  EXPECT_TRUE(near(probe(img, 750, 190), kRed));
  EXPECT_TRUE(near(probe(img, 810, 175), kBlack));
}

TEST_F(LayerTest, DrawNodeLinesHaveWidthAndAlphaAndPolygonsFill) {
  auto draw = Node::create<DrawNode>();
  // The 6 is the full width, 3 on each side of y 100: 102.5 is covered and 104.5 is not. Alpha 128
  // over black leaves red at 128.
  draw->drawSegment({100, 100}, {300, 100}, 6, {255, 0, 0, 128});
  const Vec2 triangle[3] = {{400, 100}, {500, 100}, {450, 200}};
  draw->drawPolygon(triangle, {0, 255, 0, 255}, 4, {0, 0, 255, 255});
  draw->drawCircle({700, 150}, 40, 2, {255, 255, 255, 255});
  scene_->addChild(draw);

  Image img = render();
  save(img, "draw.png");
  EXPECT_TRUE(near(probe(img, 200, 100.5), {128, 0, 0, 255}));
  EXPECT_TRUE(near(probe(img, 200, 102.5), {128, 0, 0, 255}));
  EXPECT_TRUE(near(probe(img, 200, 104.5), kBlack));
  EXPECT_TRUE(near(probe(img, 450, 140), {0, 255, 0, 255}));
  EXPECT_TRUE(near(probe(img, 450, 100.5), {0, 0, 255, 255}));  // the outline over the fill
  // The ring is only 2 wide, so the pixel on it may be partly covered; the tolerance is 40 instead
  // of 3 for that.
  EXPECT_TRUE(near(probe(img, 740, 150), {255, 255, 255, 255}, 40));
  EXPECT_TRUE(near(probe(img, 700, 150), kBlack));
  draw->clear();
  img = render();
  EXPECT_TRUE(near(probe(img, 450, 140), kBlack));
}

TEST_F(LayerTest, AViewOffsetAndScaleMoveOnlyThePicture) {
  auto camera = Node::create<ViewNode>();
  camera->setPosition(100, 100);
  auto layer = Node::create<ColorLayer>(kRed, Size{20, 20});
  camera->addChild(layer);
  scene_->addChild(camera);
  // The offset is not multiplied by the scale: the left edge is 100 + 50 = 150 and the width 20 *
  // 2 = 40.
  camera->setViewOffset({50, 0});
  camera->setViewScale(2);  // drawn at x 150..190, y 100..140

  Image img = render();
  EXPECT_TRUE(near(probe(img, 151, 101), kRed));
  EXPECT_TRUE(near(probe(img, 189, 139), kRed));
  EXPECT_TRUE(near(probe(img, 149, 110), kBlack));
  EXPECT_TRUE(near(probe(img, 191, 110), kBlack));
  EXPECT_TRUE(near(probe(img, 110, 110), kBlack));
  // Bodies, touches and conversions still find the layer where its position puts it.
  EXPECT_EQ(layer->convertToWorldSpace({0, 0}), (Vec2{100, 100}));
  EXPECT_EQ(layer->worldBoundsWithChildren(), (Rect{{100, 100}, {20, 20}}));
}

}  // namespace
}  // namespace eng::test
