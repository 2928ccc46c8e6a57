/*
 * Nodes drawn into an off-screen picture, which the scene then shows, are checked through the
 * pixels of the final frame. Most of the cases share spotlight(), which lays a dark picture with a
 * transparent hole over a white scene; white then means the hole, or no picture at all, and grey
 * 55 the full shade. Several tests render twice, to tell what the picture keeps from what a later
 * call changes.
 */
#include <gtest/gtest.h>

#include "engine/render/color_layer.h"
#include "engine/render/render_texture_node.h"
#include "engine/render/sprite.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

constexpr Color4B kWhite{255, 255, 255, 255};
// The result is source * 0 + destination * source alpha. Alpha 255 keeps what was there and alpha
// 0 wipes it; the sprite's own colour never shows.
constexpr BlendFunc kCutOut{BlendFactor::Zero, BlendFactor::SrcAlpha};

class RenderTargetTest : public RenderTest {
 protected:
  // A dark shade over a white scene, with a hole cut where "hole.png" is transparent: a 100 x 100
  // picture, transparent in its middle 50 x 50, opaque around.
  std::shared_ptr<RenderTextureNode> spotlight(Vec2 spot) {
    writePng("hole.png", 100, 100, [](int x, int y) {
      bool middle = x >= 25 && x < 75 && y >= 25 && y < 75;
      return Color4B{255, 255, 255, static_cast<uint8_t>(middle ? 0 : 255)};
    });
    scene_->addChild(Node::create<ColorLayer>(kWhite));
    auto picture = Node::create<RenderTextureNode>(Size{1280, 720});
    // Centred on the 1280 x 720 scene, the picture has its lower-left corner at the scene's
    // origin, so both share coordinates.
    picture->setPosition(640, 360);
    auto shade = Node::create<ColorLayer>(Color4B{0, 0, 0, 200}, Size{1280, 1080});
    // The shade runs from y -180 to 900, beyond the picture's 0..720 at both ends.
    shade->setPosition(0, -180);
    picture->drawNode(shade);
    auto hole = Sprite::create("hole.png");
    hole->setBlendFunc(kCutOut);
    hole->setPosition(spot);
    // The hole must come after the shade, since its blend only scales what is already in the
    // picture.
    picture->drawNode(hole);
    scene_->addChild(picture);
    return picture;
  }
};

TEST_F(RenderTargetTest, AHoleDrawnWithTheCutOutBlendClearsTheShadeWhereItIsTransparent) {
  auto picture = spotlight({300, 200});
  Image img = render();
  save(img, "spotlight.png");
  const Color4B shaded{55, 55, 55, 255};  // white under black at 200/255
  EXPECT_TRUE(near(probe(img, 300, 200), kWhite));
  // The hole picture covers x 250..350, y 150..250, and its clear middle x 275..325, y 175..225.
  // This point is just inside the middle's upper-left corner.
  EXPECT_TRUE(near(probe(img, 276, 224), kWhite));
  EXPECT_TRUE(near(probe(img, 260, 200), shaded));  // inside the hole picture, where it is opaque
  EXPECT_TRUE(near(probe(img, 100, 600), shaded));  // outside the hole picture: untouched
  EXPECT_TRUE(near(probe(img, 1279.5, 0.5), shaded));

  // The picture stays without being drawn again.
  img = render();
  EXPECT_TRUE(near(probe(img, 300, 200), kWhite));
  EXPECT_TRUE(near(probe(img, 100, 600), shaded));
}

TEST_F(RenderTargetTest, ThePictureFadesAndCarriesChildren) {
  auto picture = spotlight({300, 200});
  picture->setOpacity(128);
  writeSolidPng("red.png", 10, 10, {255, 0, 0, 255});
  auto ring = Sprite::create("red.png");
  ring->setPosition(300, 200);  // placed from the picture's lower-left, which is the scene's here
  picture->addChild(ring);
  Image img = render();
  // The shade's alpha becomes 200 * 128 / 255, about 100, and white under it 255 - 100 = 155.
  EXPECT_TRUE(near(probe(img, 100, 600), {155, 155, 155, 255}));  // half the shade
  // The child stays fully red: the picture's opacity is not passed on to it.
  EXPECT_TRUE(near(probe(img, 300, 200), {255, 0, 0, 255}));
}

TEST_F(RenderTargetTest, ClearEmptiesThePictureAndLaterDrawingsAddToIt) {
  auto picture = Node::create<RenderTextureNode>(Size{100, 100});
  picture->setAnchorPoint({0, 0});
  picture->drawNode(Node::create<ColorLayer>(Color4B{255, 0, 0, 255}, Size{50, 100}));
  scene_->addChild(picture);
  Image img = render();
  EXPECT_TRUE(near(probe(img, 25, 50), {255, 0, 0, 255}));
  EXPECT_TRUE(near(probe(img, 75, 50), {0, 0, 0, 255}));

  auto right = Node::create<ColorLayer>(Color4B{0, 255, 0, 255}, Size{50, 100});
  right->setPosition(50, 0);
  // Drawn after a render, this adds to the picture without wiping it, so the left half must still
  // be red.
  picture->drawNode(right);
  img = render();
  EXPECT_TRUE(near(probe(img, 25, 50), {255, 0, 0, 255}));
  EXPECT_TRUE(near(probe(img, 75, 50), {0, 255, 0, 255}));

  picture->clear();
  img = render();
  EXPECT_TRUE(near(probe(img, 25, 50), {0, 0, 0, 255}));
}

TEST_F(RenderTargetTest, AHiddenPictureIsStillDrawnIntoAndShowsWhenMadeVisible) {
  auto picture = spotlight({300, 200});
  picture->setVisible(false);
  Image img = render();
  // Only the white layer shows while the picture is hidden.
  EXPECT_TRUE(near(probe(img, 100, 600), kWhite));
  picture->setVisible(true);
  img = render();
  EXPECT_TRUE(near(probe(img, 100, 600), {55, 55, 55, 255}));
  EXPECT_TRUE(near(probe(img, 300, 200), kWhite));
}

}  // namespace
}  // namespace eng::test
