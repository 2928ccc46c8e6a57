// Pictures asked for ahead are decoded on the cache's own threads and uploaded between steps, a
// slice of rows at a time; one needed at once while it is on its way is waited for, never decoded
// twice, and what a screen then finds is the same as if it had been read at once.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/render/sprite.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

class PicturePrefetch : public RenderTest {
 protected:
  // Uploads what the threads finish until nothing is on its way; the number of calls it took.
  int uploadAll() {
    int calls = 0;
    for (; textures_->pendingCount() > 0 && calls < 20000; ++calls) {
      textures_->uploadDecoded();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return calls;
  }
};

// 1024 x 2048, twice what one step uploads: four bands of 512 rows, red, green, blue, white from
// the top, so that a slice put at the wrong rows shows.
TEST_F(PicturePrefetch, ALargePictureGoesUpInSlicesAtItsOwnRowsAndItsSetHoldsIt) {
  static_assert(size_t(1024) * 2048 * 4 > TextureCache::kUploadBytesPerStep);
  const Color4B bands[] = {kRed, kGreen, kBlue, kWhite};
  writePng("pic/big.png", 1024, 2048, [&bands](int, int y) { return bands[y / 512]; });
  auto set = textures_->prefetch({"pic/big.png"});
  EXPECT_EQ(textures_->decodedCount(), 1u);
  EXPECT_EQ(textures_->pendingCount(), 1u);
  EXPECT_FALSE(textures_->held("pic/big.png"));
  EXPECT_EQ(set->heldCount(), 0u);

  uploadAll();
  ASSERT_EQ(textures_->pendingCount(), 0u);
  ASSERT_EQ(set->heldCount(), 1u);
  std::shared_ptr<Texture> big = textures_->held("pic/big.png");
  ASSERT_TRUE(big);
  EXPECT_EQ(big->width(), 1024);
  EXPECT_EQ(big->height(), 2048);
  // Held by the set alone, it stays through a sweep and goes with the set.
  big.reset();
  textures_->removeUnused();
  ASSERT_TRUE(textures_->held("pic/big.png"));

  auto sprite = Sprite::create("pic/big.png");
  EXPECT_EQ(textures_->decodedCount(), 1u);
  sprite->setAnchorPoint({0, 0});
  sprite->setScale(0.25);  // 256 x 512, bottom band at the scene's bottom
  scene_->addChild(sprite);
  Image img = render();
  for (int band = 0; band < 4; ++band) {
    SCOPED_TRACE(band);
    EXPECT_TRUE(near(probe(img, 128, 512 - 64 - band * 128), bands[band]));
  }
  sprite->removeFromParent();
  sprite.reset();
  for (int i = 0; i < 2; ++i) director_->step();
  set.reset();
  textures_->removeUnused();
  EXPECT_EQ(textures_->count(), 0u);
  EXPECT_TRUE(errors_.empty());
}

// Needed at once with only its first slice up (once the threads have decoded it, which they have
// done well within the half second on any machine but a starved one), the picture gets the rest
// of its rows then.
TEST_F(PicturePrefetch, ALargePictureNeededHalfUploadedGetsAllItsRows) {
  const Color4B bands[] = {kRed, kGreen, kBlue, kWhite};
  writePng("pic/big.png", 1024, 2048, [&bands](int, int y) { return bands[y / 512]; });
  auto set = textures_->prefetch({"pic/big.png"});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  textures_->uploadDecoded();
  EXPECT_EQ(set->heldCount(), 0u) << "one step uploads half of it";
  auto sprite = Sprite::create("pic/big.png");
  EXPECT_EQ(textures_->pendingCount(), 0u);
  EXPECT_EQ(textures_->decodedCount(), 1u);
  sprite->setAnchorPoint({0, 0});
  sprite->setScale(0.25);
  scene_->addChild(sprite);
  Image img = render();
  for (int band = 0; band < 4; ++band) {
    SCOPED_TRACE(band);
    EXPECT_TRUE(near(probe(img, 128, 512 - 64 - band * 128), bands[band]));
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(PicturePrefetch, APictureNeededWhileOnItsWayIsWaitedForAndDecodedOnce) {
  writeSolidPng("pic/a.png", 64, 64, kGreen);
  writeSolidPng("pic/b.png", 64, 64, kBlue);
  auto set = textures_->prefetch({"pic/a.png", "pic/b.png", "pic/a.png"});
  EXPECT_EQ(textures_->decodedCount(), 2u);
  auto a = textures_->load("pic/a.png");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->width(), 64);
  EXPECT_EQ(textures_->decodedCount(), 2u);
  EXPECT_EQ(textures_->held("pic/a.png"), a);
  uploadAll();
  EXPECT_EQ(set->heldCount(), 2u);
  EXPECT_EQ(textures_->load("pic/a.png"), a);
  EXPECT_EQ(textures_->decodedCount(), 2u);
  // Asked for again once held, nothing is decoded.
  auto again = textures_->prefetch({"pic/b.png"});
  EXPECT_EQ(again->heldCount(), 1u);
  EXPECT_EQ(textures_->decodedCount(), 2u);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(PicturePrefetch, AMissingOrBrokenPictureIsSaidOnceAndHoldsNothing) {
  writeText("pic/broken.png", "not a picture");
  auto set = textures_->prefetch({"pic/none.png", "pic/broken.png"});
  EXPECT_EQ(missing_, std::vector<std::string>{"pic/none.png"});
  uploadAll();
  EXPECT_EQ(set->heldCount(), 0u);
  EXPECT_EQ(errors_.size(), 1u);
}

// An atlas read ahead: its picture is decoded once, by the threads, and adding the atlas then
// finds it; an atlas to be read when shown decodes nothing ahead.
TEST_F(PicturePrefetch, AnAtlasReadAheadIsAddedWithThePictureOnItsWay) {
  writePng("pic/Things.png", 64, 32, [](int x, int) { return x < 32 ? kRed : kGreen; });
  writeText("pic/Things.atlas", R"({"image": "Things.png", "width": 64, "height": 32, "frames": {
    "left.png": {"x": 0, "y": 0, "w": 32, "h": 32, "trimX": 0, "trimY": 0, "sourceW": 32, "sourceH": 32}}})");
  writeText("pic/Later.atlas", R"({"image": "Things.png", "width": 64, "height": 32, "frames": {
    "later.png": {"x": 32, "y": 0, "w": 32, "h": 32, "trimX": 0, "trimY": 0, "sourceW": 32, "sourceH": 32}}})");
  auto set = std::make_shared<PictureSet>();
  frames_->prefetchAtlas("pic/Later", PageReading::WhenShown, set);
  EXPECT_EQ(textures_->decodedCount(), 0u);
  frames_->prefetchAtlas("pic/Things.plist", PageReading::AsDescribed, set);
  EXPECT_EQ(textures_->decodedCount(), 1u);
  ASSERT_TRUE(frames_->addAtlas("pic/Things"));
  ASSERT_TRUE(frames_->addAtlas("pic/Later", PageReading::WhenShown));
  EXPECT_EQ(textures_->decodedCount(), 1u);
  EXPECT_EQ(frames_->pageOf("pic/Things.atlas"), textures_->held("pic/Things.png")->key());
  auto left = Sprite::create("#left.png");
  left->setAnchorPoint({0, 0});
  scene_->addChild(left);
  EXPECT_TRUE(near(probe(render(), 16, 16), kRed));
  EXPECT_EQ(textures_->decodedCount(), 1u);
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace eng::test
