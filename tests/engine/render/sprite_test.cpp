#include "engine/render/sprite.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "render_fixture.h"

namespace eng::test {
namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kClear{0, 0, 0, 0};

class SpriteTest : public RenderTest {
 protected:
  // A 64 x 32 atlas: "box.png" is a 40 x 40 picture trimmed to 20 x 10 at (10, 5); "tall.png" is
  // 10 x 20 upright (red top half, blue bottom half), stored turned clockwise at (30, 0).
  void writeAtlas() {
    writePng("pic/Things.png", 64, 32, [](int x, int y) {
      if (x < 20 && y < 10) return kGreen;
      if (x >= 30 && x < 50 && y < 10) return x >= 40 ? kRed : kBlue;
      return kClear;
    });
    writeText("pic/Things.atlas", R"({"image": "Things.png", "width": 64, "height": 32, "frames": {
      "box.png": {"x": 0, "y": 0, "w": 20, "h": 10, "rotated": false, "trimX": 10, "trimY": 5, "sourceW": 40, "sourceH": 40},
      "tall.png": {"x": 30, "y": 0, "w": 20, "h": 10, "rotated": true, "trimX": 0, "trimY": 0, "sourceW": 10, "sourceH": 20}}})");
  }
};

TEST_F(SpriteTest, LandsWhereAnchorAndPositionSayAndChildrenStartAtTheLowerLeft) {
  writeSolidPng("red.png", 100, 50, kRed);
  writeSolidPng("green.png", 10, 10, kGreen);
  auto parent = Sprite::create("red.png");
  parent->setPosition(200, 100);  // centre anchor: covers x 150..250, y 75..125
  auto child = Sprite::create("green.png");
  child->setAnchorPoint({0, 0});
  parent->addChild(child);  // at the parent's lower-left corner: x 150..160, y 75..85
  scene_->addChild(parent);

  Image img = render();
  save(img, "frame.png");
  EXPECT_TRUE(near(probe(img, 150.5, 75.5), kGreen));
  EXPECT_TRUE(near(probe(img, 159.5, 84.5), kGreen));
  EXPECT_TRUE(near(probe(img, 160.5, 75.5), kRed));
  EXPECT_TRUE(near(probe(img, 249.5, 124.5), kRed));
  EXPECT_TRUE(near(probe(img, 250.5, 100), kBlack));
  EXPECT_TRUE(near(probe(img, 200, 125.5), kBlack));
  EXPECT_TRUE(near(probe(img, 149.5, 100), kBlack));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(SpriteTest, TrimmedAndRotatedAtlasFramesDrawAsTheUntrimmedPicture) {
  writeAtlas();
  ASSERT_TRUE(frames_->addAtlas("pic/Things.plist"));  // the game's name for the same atlas
  auto box = Sprite::create("#box.png");
  EXPECT_EQ(box->contentSize(), (Size{40, 40}));
  box->setAnchorPoint({0, 0});
  box->setPosition(100, 100);  // the trimmed part lies at x 110..130, y 125..135 (40 - 5 - 10 = 25)
  auto tall = Sprite::create("#tall.png");
  EXPECT_EQ(tall->contentSize(), (Size{10, 20}));
  tall->setAnchorPoint({0, 0});
  tall->setPosition(300, 100);
  scene_->addChild(box);
  scene_->addChild(tall);

  Image img = render();
  save(img, "frame.png");
  EXPECT_TRUE(near(probe(img, 110.5, 125.5), kGreen));
  EXPECT_TRUE(near(probe(img, 129.5, 134.5), kGreen));
  EXPECT_TRUE(near(probe(img, 109.5, 130), kBlack));
  EXPECT_TRUE(near(probe(img, 120, 124.5), kBlack));
  EXPECT_TRUE(near(probe(img, 120, 135.5), kBlack));
  EXPECT_TRUE(near(probe(img, 305, 118), kRed));  // upright again: red on top
  EXPECT_TRUE(near(probe(img, 305, 102), kBlue));
  EXPECT_TRUE(near(probe(img, 310.5, 110), kBlack));
}

TEST_F(SpriteTest, FlipMirrorsThePictureInItsBox) {
  writePng("halves.png", 20, 10, [](int x, int) { return x < 10 ? kRed : kGreen; });
  auto s = Sprite::create("halves.png");
  s->setAnchorPoint({0, 0});
  s->setPosition(100, 100);
  s->setFlippedX(true);
  scene_->addChild(s);
  Image img = render();
  EXPECT_TRUE(near(probe(img, 102, 105), kGreen));
  EXPECT_TRUE(near(probe(img, 118, 105), kRed));
}

TEST_F(SpriteTest, TextureRectSetsTheSizeButContentSizeDoesNotStretch) {
  writePng("halves.png", 20, 10, [](int x, int) { return x < 10 ? kRed : kGreen; });
  auto cropped = Sprite::create("halves.png");
  cropped->setTextureRect({{0, 0}, {10, 10}});  // the red half only
  EXPECT_EQ(cropped->contentSize(), (Size{10, 10}));
  cropped->setPosition(105, 105);  // centre anchor over the new size: x 100..110
  auto strip = Sprite::create("halves.png");
  strip->setAnchorPoint({0, 0});
  strip->setContentSize({200, 10});  // a strip of tiles: the first picture stays as it is
  strip->setPosition(300, 100);
  scene_->addChild(cropped);
  scene_->addChild(strip);

  Image img = render();
  EXPECT_TRUE(near(probe(img, 100.5, 105), kRed));
  EXPECT_TRUE(near(probe(img, 109.5, 105), kRed));
  EXPECT_TRUE(near(probe(img, 110.5, 105), kBlack));
  EXPECT_TRUE(near(probe(img, 315, 105), kGreen));
  EXPECT_TRUE(near(probe(img, 321, 105), kBlack));
}

TEST_F(SpriteTest, AMissingPictureGivesAnEmptySpriteAndOneReport) {
  writeAtlas();
  ASSERT_TRUE(frames_->addAtlas("pic/Things"));
  for (std::string name : {"nowhere.png", "#nowhere.png"}) {
    SCOPED_TRACE(name);
    missing_.clear();
    auto s = Sprite::create(name);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->contentSize(), (Size{0, 0}));
    scene_->addChild(s);
    EXPECT_EQ(missing_, std::vector<std::string>{name});
    // A sprite that had a picture loses it, and its size, when the new one is missing.
    auto had = Sprite::create("#box.png");
    EXPECT_FALSE(had->setPicture(name));
    EXPECT_EQ(had->contentSize(), (Size{0, 0}));
  }
  Image img = render();
  EXPECT_TRUE(near(probe(img, 640, 360), kBlack));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(SpriteTest, TextureCacheSharesOneFileAndDropsOnlyWhatNobodyHolds) {
  writeSolidPng("pic/Ui/a.png", 4, 4, kRed);
  writeSolidPng("pic/Ui/b.png", 4, 4, kRed);
  files_->addSearchPath("res/pic");
  auto a1 = textures_->load("Ui/a.png");
  auto a2 = textures_->load("pic/Ui/a.png");
  ASSERT_TRUE(a1);
  EXPECT_EQ(a1, a2);
  auto held = Sprite::create("Ui/b.png");
  EXPECT_EQ(textures_->count(), 2u);
  a1.reset();
  a2.reset();
  textures_->removeUnused();
  EXPECT_EQ(textures_->count(), 1u);
  EXPECT_EQ(textures_->load("Ui/b.png"), held->spriteFrame()->texture);
}

// A change of screen asks for the sweep while the screen that goes still stands: its pictures go
// once it is freed, not at the next change.
TEST_F(SpriteTest, PicturesOfAScreenRemovedAtTheSweepGoOnceItIsFreed) {
  writeSolidPng("old.png", 4, 4, kRed);
  auto screen = Sprite::create("old.png");
  scene_->addChild(screen);
  director_->step();
  screen->removeFromParent();  // detached now, freed at the end of the step
  screen.reset();
  textures_->removeUnused();
  EXPECT_EQ(textures_->count(), 1u);
  for (int i = 0; i < 10; ++i) director_->step();
  EXPECT_EQ(textures_->count(), 0u);
}

TEST_F(SpriteTest, AnOnDemandAtlasReadsItsPictureWhenAFrameIsFirstShownAndLetsItGo) {
  writeAtlas();
  writeText("pic/Later.atlas", R"({"image": "Things.png", "width": 64, "height": 32, "onDemand": true, "frames": {
    "later/box.png": {"x": 0, "y": 0, "w": 20, "h": 10, "trimX": 10, "trimY": 5, "sourceW": 40, "sourceH": 40}}})");
  ASSERT_TRUE(frames_->addAtlas("pic/Later"));
  EXPECT_EQ(textures_->count(), 0u);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    auto box = Sprite::create("#later/box.png");
    EXPECT_EQ(box->contentSize(), (Size{40, 40}));
    EXPECT_EQ(textures_->count(), 1u);
    box->setAnchorPoint({0, 0});
    box->setPosition(100, 100);
    scene_->addChild(box);
    Image img = render();
    EXPECT_TRUE(near(probe(img, 110.5, 125.5), kGreen));
    box->removeFromParent();
    box.reset();
    for (int i = 0; i < 2; ++i) director_->step();
    textures_->removeUnused();
    EXPECT_EQ(textures_->count(), 0u);
  }
  // Its size is checked against the description before the picture is ever read.
  writeText("pic/NoSize.atlas", R"({"image": "Things.png", "onDemand": true, "frames": {}})");
  EXPECT_FALSE(frames_->addAtlas("pic/NoSize"));
  EXPECT_TRUE(missing_.empty());
}

// The game adds some atlases to be read when shown whatever their description says; an animation
// keeps their frames without the page, which a sprite reads when it shows one and which goes once
// no sprite shows the page, though the animation still holds the frame.
TEST_F(SpriteTest, AFrameKeptToBeShownLaterHoldsNoPageUntilASpriteShowsIt) {
  writeAtlas();
  ASSERT_TRUE(frames_->addAtlas("pic/Things", PageReading::WhenShown));
  EXPECT_EQ(textures_->count(), 0u);
  auto kept = frames_->find("#box.png", FrameBinding::WhenShown);
  ASSERT_TRUE(kept);
  EXPECT_FALSE(kept->texture);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(textures_->count(), 0u);
    auto box = Sprite::createWithFrame(*kept);
    EXPECT_EQ(box->contentSize(), (Size{40, 40}));
    ASSERT_TRUE(textures_->held("pic/Things.png"));
    EXPECT_EQ(box->spriteFrame()->texture, textures_->held("pic/Things.png"));
    box->setAnchorPoint({0, 0});
    box->setPosition(100, 100);
    scene_->addChild(box);
    EXPECT_TRUE(near(probe(render(), 110.5, 125.5), kGreen));
    box->removeFromParent();
    box.reset();
    for (int i = 0; i < 2; ++i) director_->step();
    textures_->removeUnused();
  }
  EXPECT_EQ(textures_->count(), 0u);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(SpriteTest, ABrokenAtlasIsRefusedWithItsNameAndAddsNoFrames) {
  writeSolidPng("pic/Bad.png", 16, 16, kRed);
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"not JSON", "{frames:"},
      {"no picture", R"({"frames": {}})"},
      {"frame outside the picture",
       R"({"image": "Bad.png", "frames": {"f.png": {"x": 8, "y": 0, "w": 10, "h": 4, "trimX": 0, "trimY": 0, "sourceW": 10, "sourceH": 4}}})"},
      {"field of the wrong type",
       R"({"image": "Bad.png", "frames": {"f.png": {"x": "0", "y": 0, "w": 4, "h": 4, "trimX": 0, "trimY": 0, "sourceW": 4, "sourceH": 4}}})"},
      {"trim larger than the source",
       R"({"image": "Bad.png", "frames": {"f.png": {"x": 0, "y": 0, "w": 4, "h": 4, "trimX": 2, "trimY": 0, "sourceW": 4, "sourceH": 4}}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    errors_.clear();
    writeText("pic/Bad.atlas", c.text);
    EXPECT_FALSE(frames_->addAtlas("pic/Bad.atlas"));
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("pic/Bad.atlas"), std::string::npos) << errors_[0];
    EXPECT_FALSE(frames_->find("f.png"));
  }
}

TEST_F(SpriteTest, RemovingAnAtlasForgetsItsFramesAndFreesItsPicture) {
  writeAtlas();
  ASSERT_TRUE(frames_->addAtlas("pic/Things.atlas"));
  EXPECT_TRUE(frames_->find("#tall.png"));
  frames_->removeAtlas("pic/Things");
  EXPECT_FALSE(frames_->find("tall.png"));
  textures_->removeUnused();
  EXPECT_EQ(textures_->count(), 0u);
}

TEST_F(SpriteTest, PartOfATextureCanBeReplacedAfterDrawsThatStillShowTheOldPixels) {
  std::vector<uint8_t> red(8 * 8 * 4), green(4 * 4 * 4);
  for (size_t i = 0; i < red.size(); i += 4) red[i] = 255, red[i + 3] = 255;
  for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = 255, green[i + 3] = 255;
  auto texture = renderer_->createTexture("glyphs", red.data(), 8, 8);
  ASSERT_TRUE(texture);
  auto before = Sprite::createWithTexture(texture);
  before->setPosition(100, 100);
  before->setScale(4);
  auto after = Sprite::createWithTexture(texture);
  after->setPosition(200, 100);
  after->setScale(4);

  renderer_->beginFrame({0, 0, 0, 255});
  before->visit(*renderer_, {});
  // The top-right quarter becomes green; the sprite queued before keeps showing red there.
  ASSERT_TRUE(renderer_->updateBackendTexture(texture->backendHandle(), 4, 0, 4, 4, green.data(), 16));
  after->visit(*renderer_, {});
  Image img = renderer_->readPixels();
  renderer_->endFrame();
  EXPECT_TRUE(near(probe(img, 108, 108), kRed));
  EXPECT_TRUE(near(probe(img, 208, 108), kGreen));
  EXPECT_TRUE(near(probe(img, 192, 92), kRed));
}

TEST_F(SpriteTest, TexturesMayOutliveTheRenderer) {
  writeSolidPng("red.png", 4, 4, kRed);
  auto sprite = Sprite::create("red.png");
  auto texture = textures_->load("red.png");
  frames_.reset();
  textures_.reset();
  renderer_.reset();
  sprite.reset();
  texture.reset();  // the last owner lets go after the backend is gone: nothing to free twice
  SUCCEED();
}

TEST(SdlRendererSetupDeathTest, WithoutOpenGlItRefusesWithAClearMessage) {
  // In a fresh process: this one may already hold the offscreen driver.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        auto renderer = SdlRenderer::createHidden(64, 64, &error);
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(renderer ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "OpenGL");
}

}  // namespace
}  // namespace eng::test
