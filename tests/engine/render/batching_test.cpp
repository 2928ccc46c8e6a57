/*
 * Measures what drawing costs and where it lands. The batching tests build a scene, draw a frame
 * and read the renderer's counters for draw calls and triangles. One test also reads a global
 * allocation counter, fed by the replaced operator new, around a few frames. The last two fixtures
 * open displays of other sizes and check pixels of the rendered image against scene coordinates.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/render/clipping_node.h"
#include "engine/render/color_layer.h"
#include "engine/render/draw_node.h"
#include "engine/render/progress_timer.h"
#include "engine/render/render_texture_node.h"
#include "engine/render/scale9_sprite.h"
#include "engine/render/sprite.h"
#include "render_fixture.h"

// Counts every allocation through operator new in this test program. All plain forms are replaced
// together, so that each delete meets the new that made its memory.
namespace {
std::atomic<long> g_allocations{0};
// Returns null on failure, as the nothrow forms must; countedOrThrow turns that into an exception
// for the others. A size of zero asks for one byte, because malloc(0) may return null while
// operator new must not do so on success.
void* counted(std::size_t n) noexcept {
  ++g_allocations;
  return std::malloc(n ? n : 1);
}
void* countedOrThrow(std::size_t n) {
  if (void* p = counted(n)) return p;
  throw std::bad_alloc();
}
}  // namespace
void* operator new(std::size_t n) { return countedOrThrow(n); }
void* operator new[](std::size_t n) { return countedOrThrow(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace eng::test {
namespace {

class BatchingTest : public RenderTest {
 protected:
  // An atlas of 16 frames of 8 x 8, each a different shade.
  void writeAtlas() {
    // Cell indexes run from 0 to 3, so the shades stop at 180 and fit a byte. Pixel (9, 17) lies
    // in column 1, row 2 and gets red 60, green 120.
    writePng("pic/Many.png", 32, 32, [](int x, int y) {
      return Color4B{static_cast<uint8_t>(x / 8 * 60), static_cast<uint8_t>(y / 8 * 60), 200, 255};
    });
    std::string frames;
    // Frames are numbered row by row, four to a row: frame 6 sits at x = 6 % 4 * 8 = 16 and y = 6
    // / 4 * 8 = 8.
    for (int i = 0; i < 16; ++i) {
      frames += (i ? "," : "") + std::string("\"f") + std::to_string(i) +
                ".png\": {\"x\": " + std::to_string(i % 4 * 8) + ", \"y\": " + std::to_string(i / 4 * 8) +
                ", \"w\": 8, \"h\": 8, \"trimX\": 0, \"trimY\": 0, \"sourceW\": 8, \"sourceH\": 8}";
    }
    writeText("pic/Many.atlas", "{\"image\": \"Many.png\", \"frames\": {" + frames + "}}");
    ASSERT_TRUE(frames_->addAtlas("pic/Many"));
  }
  // The index wraps at 16, so callers can pass a running count: 17 gives frame 1. Needs writeAtlas
  // to have run first.
  std::shared_ptr<Sprite> frameSprite(int i, Vec2 at) {
    auto s = Sprite::create("#f" + std::to_string(i % 16) + ".png");
    s->setPosition(at);
    return s;
  }
  // Draws one whole frame without reading the image back, and returns the counters as they stand
  // after endFrame.
  RenderStats drawOnce() {
    renderer_->beginFrame({0, 0, 0, 255});
    director_->render(*renderer_);
    renderer_->endFrame();
    return renderer_->stats();
  }
};

TEST_F(BatchingTest, SpritesOfOneAtlasAreOneDrawCallEvenWhenNested) {
  writeAtlas();
  auto holder = Node::create();
  scene_->addChild(holder);
  for (int i = 0; i < 400; ++i) {
    // Lays out 40 columns by 10 rows; the last sprite is at (1190, 560).
    auto s = frameSprite(i, {double(i % 40) * 30 + 20, double(i / 40) * 60 + 20});
    // Every fourth sprite carries a child of the same atlas: still the same batch.
    if (i % 4 == 0) s->addChild(frameSprite(i + 1, {4, 4}));
    holder->addChild(s);
  }
  RenderStats stats = drawOnce();
  EXPECT_EQ(stats.drawCalls, 1);
  // 400 sprites and the 100 children make 500 quads of two triangles each.
  EXPECT_EQ(stats.triangles, 2 * 500);
}

TEST_F(BatchingTest, TextureBlendOrClipChangesStartANewDrawCall) {
  writeAtlas();
  writeSolidPng("other.png", 8, 8, {255, 255, 255, 255});
  struct Case {
    const char* what;
    std::function<void(Node&)> build;
    int drawCalls;
  };
  const Case cases[] = {
      {"alternating textures",
       [&](Node& n) {
         // Each step goes from the atlas to the other picture, so no two neighbours share a
         // texture: 10 pairs make 20 calls.
         for (int i = 0; i < 10; ++i) {
           n.addChild(frameSprite(i, {10.0 * i, 10}));
           auto o = Sprite::create("other.png");
           o->setPosition(10.0 * i, 30);
           n.addChild(o);
         }
       },
       20},
      {"an additive sprite between two normal ones",
       [&](Node& n) {
         n.addChild(frameSprite(0, {10, 10}));
         auto glow = frameSprite(1, {20, 10});
         // The blend changes on the way in and again on the way out, which splits three sprites of
         // one atlas into three calls.
         glow->setBlendFunc(BlendFunc::additive());
         n.addChild(glow);
         n.addChild(frameSprite(2, {30, 10}));
       },
       3},
      {"a clipped run among unclipped ones",
       [&](Node& n) {
         n.addChild(frameSprite(0, {10, 10}));
         // The two sprites inside share one call; the sprites before and after the clip need one
         // each.
         auto clip = Node::create<ClippingNode>(Size{100, 100});
         clip->addChild(frameSprite(1, {20, 10}));
         clip->addChild(frameSprite(2, {30, 10}));
         n.addChild(clip);
         n.addChild(frameSprite(3, {40, 10}));
       },
       3},
      {"flat colour layers in a row",
       [&](Node& n) {
         for (int i = 0; i < 4; ++i) n.addChild(Node::create<ColorLayer>(Color4B{10, 20, 30, 40}));
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Nodes of the case before would add their own draw calls to the count.
    scene_->removeAllChildren();
    auto root = Node::create();
    c.build(*root);
    scene_->addChild(root);
    EXPECT_EQ(drawOnce().drawCalls, c.drawCalls);
  }
}

TEST_F(BatchingTest, DrawingAllocatesNothingOnceWarm) {
  writeAtlas();
  writePng("panel.png", 30, 30, [](int, int) { return Color4B{100, 100, 100, 255}; });
  // The scene mixes several kinds of node, so that an allocation in the drawing code of any of
  // them shows up in the count.
  for (int i = 0; i < 4; ++i) scene_->addChild(Node::create<ColorLayer>(Color4B{20, 40, 60, 60}));
  std::vector<std::shared_ptr<Sprite>> moving;
  for (int i = 0; i < 400; ++i) {
    moving.push_back(frameSprite(i, {double(i % 40) * 30, double(i / 40) * 60}));
    scene_->addChild(moving.back());
  }
  auto clip = Node::create<ClippingNode>(Size{200, 200});
  clip->addChild(Node::create<Scale9Sprite>("panel.png", Insets{8, 8, 8, 8}));
  scene_->addChild(clip);
  auto timer = Node::create<ProgressTimer>(Sprite::create("panel.png"));
  timer->setPercentage(60);
  scene_->addChild(timer);
  auto lines = Node::create<DrawNode>();
  lines->drawRect({10, 10}, {300, 300}, 2, {255, 0, 0, 255});
  scene_->addChild(lines);
  auto picture = Node::create<RenderTextureNode>(Size{64, 64});
  picture->drawNode(Sprite::create("panel.png"));
  scene_->addChild(picture);

  long start = g_allocations.load();
  // Without this check, a counter that was never hooked up would also read zero at the end and the
  // test would pass for nothing.
  auto probeAllocation = std::make_unique<int>(0);
  ASSERT_GT(g_allocations.load(), start);  // the counter sees allocations

  // Two frames go uncounted, so that storage which is made or grown on first use is in place
  // before the count starts.
  drawOnce();
  drawOnce();
  long before = g_allocations.load();
  for (int frame = 0; frame < 3; ++frame) {
    // Moving the sprites before each frame makes the zero hold for a changing scene, not just for
    // one that stands still.
    for (size_t i = 0; i < moving.size(); ++i) moving[i]->setPosition(moving[i]->position() + Vec2{1, 0.5});
    drawOnce();
  }
  EXPECT_EQ(g_allocations.load() - before, 0);
}

class HiDpiTest : public RenderTest {
 protected:
  // Replaces the fixture's usual setup with a display of twice 1280 x 720, which gives the scale
  // of 2 that the pixel positions below rest on.
  void SetUp() override { open(2560, 1440); }
};

TEST_F(HiDpiTest, SceneUnitsMapToOutputPixelsByTheFit) {
  ASSERT_DOUBLE_EQ(director_->fit().scale, 2);
  writeSolidPng("red.png", 10, 10, {255, 0, 0, 255});
  auto s = Sprite::create("red.png");
  s->setAnchorPoint({0, 0});
  s->setPosition(100, 100);
  auto clip = Node::create<ClippingNode>(Size{5, 5});
  clip->setPosition(300, 100);
  clip->addChild(Sprite::create("red.png"));
  scene_->addChild(s);
  scene_->addChild(clip);
  Image img = render();
  ASSERT_EQ(img.width, 2560);
  // Scene y runs upwards and image rows run downwards. Ten units from 100 cover pixels 200 to 219
  // on both axes, and the lowest of those rows is 1440 - 201 = 1239.
  EXPECT_TRUE(near(img.at(200, 1440 - 201), {255, 0, 0, 255}));
  EXPECT_TRUE(near(img.at(219, 1440 - 219), {255, 0, 0, 255}));
  // Columns 221 and 199 lie just past the right and left edges, so a wrong scale or offset would
  // colour one of them.
  EXPECT_TRUE(near(img.at(221, 1440 - 210), {0, 0, 0, 255}));
  EXPECT_TRUE(near(img.at(199, 1440 - 210), {0, 0, 0, 255}));
  // Five units from 300 make the clip cover columns 600 to 609. A clip left in scene units would
  // end near column 305 and leave this pixel black.
  EXPECT_TRUE(near(img.at(605, 1440 - 205), {255, 0, 0, 255}));  // the clip is in pixels too
  EXPECT_TRUE(near(img.at(611, 1440 - 205), {0, 0, 0, 255}));
}

class WideDisplayTest : public RenderTest {
 protected:
  // Wider in shape than 1280 x 720 at the same height, so the extra room is all in the width.
  void SetUp() override { open(1560, 720); }
};

TEST_F(WideDisplayTest, TheSceneOriginIsTheDisplaysLowerLeftAndLayersCoverTheVisibleSize) {
  EXPECT_DOUBLE_EQ(director_->visibleSize().width, 1560);
  // No size is given, so the layer has to take the visible size by itself.
  auto layer = Node::create<ColorLayer>(Color4B{0, 0, 255, 255});
  scene_->addChild(layer);
  Image img = render();
  // Probes the centres of the lower-left and upper-right corner pixels. A layer only 1280 wide
  // would miss the second, at x = 1559.5.
  EXPECT_TRUE(near(probe(img, 0.5, 0.5), {0, 0, 255, 255}));
  EXPECT_TRUE(near(probe(img, 1559.5, 719.5), {0, 0, 255, 255}));
}

}  // namespace
}  // namespace eng::test
