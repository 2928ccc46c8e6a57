// Saving fill: large pictures leave out their clear cells and draw their opaque cells without
// blending, and a clear that an opaque picture hides is left out. The frame must look as the plain
// way draws it, with fewer pixels filled.

#include "engine/render/fill_saving.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/render/clipping_node.h"
#include "engine/render/sprite.h"
#include "engine/render/tiled_sprite.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

constexpr Color4B kClear{0, 0, 0, 0};

// A landscape: sky left clear above a jagged hill line, the hill opaque with a gradient, a
// half-transparent band along the line, and a few loose translucent dots in the sky.
Color4B hill(int x, int y) {
  const int line = 120 + (x * 7 % 53) + (x / 40 % 3) * 20;
  if (y < line - 6) return (x % 97 == 3 && y % 61 == 5) ? Color4B{255, 255, 255, 90} : kClear;
  if (y < line) return {40, 90, 40, static_cast<uint8_t>(60 + (line - y) * 20)};
  return {static_cast<uint8_t>(30 + x % 200), static_cast<uint8_t>(80 + y % 120), 50, 255};
}

// A backdrop without alpha: a smooth sky.
Color4B sky(int x, int y) { return {static_cast<uint8_t>(60 + y / 4), static_cast<uint8_t>(100 + x / 10), 200, 255}; }

struct Case {
  const char* name;
  // Adds the nodes of the frame to the scene.
  std::function<void(Scene&)> build;
  // Whether the saving must fill fewer pixels (false: only the look is checked).
  bool saves = true;
};

std::shared_ptr<Sprite> at(std::shared_ptr<Sprite> s, double x, double y) {
  s->setAnchorPoint({0, 0});
  s->setPosition(x, y);
  return s;
}

class FillSavingTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    writePng("sky.png", 1280, 720, sky);
    writePng("hill.png", 1000, 400, hill);
    // The hill packed on an atlas page beside other pictures.
    writePng("pic/Page.png", 1100, 512, [](int x, int y) {
      if (x < 1000 && y < 400) return hill(x, y);
      return Color4B{200, 0, 0, static_cast<uint8_t>(x % 256)};
    });
    writeText("pic/Page.atlas", R"({"image": "Page.png", "width": 1100, "height": 512, "frames": {
      "hill.png": {"x": 0, "y": 0, "w": 1000, "h": 400, "rotated": false, "trimX": 0, "trimY": 0, "sourceW": 1000, "sourceH": 400}}})");
  }

  struct Frame {
    Image image;
    double shaded = 0;
  };
  Frame draw(bool saving) {
    FillSaving& fill = FillSaving::of(*renderer_);
    fill.setOn(saving);
    Frame f;
    f.image = render({10, 20, 30, 255});
    f.shaded = fill.shadedPixels();
    fill.setOn(true);
    return f;
  }
};

// The largest difference of a channel between two frames, and where.
std::string largestDifference(const Image& a, const Image& b, int* largest) {
  *largest = 0;
  std::string where = "none";
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const Color4B p = a.at(x, y), q = b.at(x, y);
      const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
      if (d > *largest) *largest = d, where = std::to_string(x) + "," + std::to_string(y);
    }
  return where;
}

TEST_F(FillSavingTest, LooksAsThePlainWayWithFewerPixelsFilled) {
  const Case cases[] = {
      {"opaque backdrop over the whole frame", [](Scene& s) { s.addChild(at(Sprite::create("sky.png"), 0, 0)); }},
      {"strip over a backdrop",
       [](Scene& s) {
         s.addChild(at(Sprite::create("sky.png"), 0, 0));
         s.addChild(at(Sprite::create("hill.png"), 100, -30));
       }},
      {"strip scaled, mirrored and turned",
       [](Scene& s) {
         auto h = at(Sprite::create("hill.png"), 700, 100);
         h->setScaleX(1.37), h->setScaleY(0.81);
         h->setFlippedX(true), h->setFlippedY(true);
         h->setRotation(13);
         s.addChild(h);
       }},
      {"opaque panels over a backdrop and under a strip",
       [](Scene& s) {
         s.addChild(at(Sprite::create("sky.png"), 0, 0));
         auto panel = at(Sprite::create("sky.png"), 333.5, 95.25);
         panel->setScaleX(0.37), panel->setScaleY(0.61);
         s.addChild(panel);
         auto flipped = at(Sprite::create("sky.png"), 900, 300);
         flipped->setScale(0.4), flipped->setFlippedX(true), flipped->setFlippedY(true);
         s.addChild(flipped);
         s.addChild(at(Sprite::create("hill.png"), 100, -30));
         s.addChild(at(Sprite::create("sky.png"), 1000, 600));
       }},
      {"strip at half opacity",
       [](Scene& s) {
         s.addChild(at(Sprite::create("sky.png"), 0, 0));
         auto h = at(Sprite::create("hill.png"), 0, 0);
         h->setOpacity(128);
         s.addChild(h);
       }},
      {"strip of an atlas page, tinted",
       [](Scene& s) {
         auto h = at(Sprite::create("#hill.png"), 250.5, 170.25);
         h->setColor({255, 200, 120});
         s.addChild(h);
       }},
      {"strip added on",
       [](Scene& s) {
         s.addChild(at(Sprite::create("sky.png"), 0, 0));
         auto h = at(Sprite::create("hill.png"), 30, 0);
         h->setBlendFunc(BlendFunc::additive());
         s.addChild(h);
       }},
      {"strip repeated over a wide area",
       [](Scene& s) {
         auto t = TiledSprite::create("hill.png", {2500, 520});
         t->setAnchorPoint({0, 0});
         t->setPosition(-300, 0);
         s.addChild(t);
       }},
      {"backdrop one pixel short of the frame (the clear shows)",
       [](Scene& s) { s.addChild(at(Sprite::create("sky.png"), 1, 0)); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene_->removeAllChildren();
    ASSERT_TRUE(frames_->addAtlas("pic/Page.atlas"));
    c.build(*scene_);
    const Frame plain = draw(false), saving = draw(true);
    int largest = 0;
    const std::string where = largestDifference(plain.image, saving.image, &largest);
    EXPECT_LE(largest, 2) << "at " << where;
    if (c.saves) {
      EXPECT_LT(saving.shaded, plain.shaded);
    }
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(FillSavingTest, CountsTheClearAndTheAreaOfWhatIsDrawnInsideTheFrame) {
  // Half of the backdrop lies off the frame: only the half it leaves is cleared.
  scene_->addChild(at(Sprite::create("sky.png"), 640, 0));
  EXPECT_DOUBLE_EQ(draw(false).shaded, 1280.0 * 720 + 640 * 720);
  const Frame saving = draw(true);
  EXPECT_DOUBLE_EQ(saving.shaded, 640.0 * 720 + 640 * 720);
  EXPECT_TRUE(near(probe(saving.image, 320, 360), {10, 20, 30, 255}));
  EXPECT_TRUE(near(probe(saving.image, 960, 360), sky(320, 360)));
  scene_->removeAllChildren();
  // Over the whole frame, the backdrop hides the clear.
  scene_->addChild(at(Sprite::create("sky.png"), 0, 0));
  EXPECT_DOUBLE_EQ(draw(false).shaded, 2 * 1280.0 * 720);
  EXPECT_DOUBLE_EQ(draw(true).shaded, 1280.0 * 720);
  // An opaque panel drawn over it hides the part of the backdrop below it.
  auto panel = at(Sprite::create("sky.png"), 200, 100);
  panel->setScaleX(0.5), panel->setScaleY(0.5);
  scene_->addChild(panel);
  EXPECT_DOUBLE_EQ(draw(false).shaded, 2 * 1280.0 * 720 + 640 * 360);
  EXPECT_DOUBLE_EQ(draw(true).shaded, 1280.0 * 720);
}

TEST_F(FillSavingTest, AClipKeepsTheClearUnderAFullFramePicture) {
  // Drawn under a clip that leaves out the right half: that half must show the clear colour.
  auto window = Node::create<ClippingNode>(Size{640, 720});
  window->addChild(at(Sprite::create("sky.png"), 0, 0));
  scene_->addChild(window);
  const Frame f = draw(true);
  EXPECT_TRUE(near(probe(f.image, 1000, 300), {10, 20, 30, 255}));
  EXPECT_TRUE(near(probe(f.image, 300, 300), sky(300, 420)));
}

}  // namespace
}  // namespace eng::test
