/*
 * Sprites named by picture file must draw from a shared atlas page when an index lists them, and
 * from their own files when the atlas is unusable or there is no index. SetUp() writes the page
 * and the separate files but neither index nor atlas; a test that wants packing calls pack()
 * before place() creates its sprites. Since the separate files are white and the page is coloured,
 * one probe tells which source was used.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

constexpr const char* kIndex = R"({"Hud.atlas": ["Ui/halves.png", "Ui/dot.png"]})";
// Both frames are untrimmed: w and h equal sourceW and sourceH. Their positions must agree with
// the pixels SetUp() paints into Hud.png.
constexpr const char* kAtlas = R"({"image": "Hud.png", "width": 40, "height": 12, "frames": {
  "Ui/halves.png": {"x": 1, "y": 1, "w": 20, "h": 10, "rotated": false, "trimX": 0, "trimY": 0, "sourceW": 20, "sourceH": 10},
  "Ui/dot.png": {"x": 23, "y": 1, "w": 10, "h": 10, "rotated": false, "trimX": 0, "trimY": 0, "sourceW": 10, "sourceH": 10}}})";

// Two pictures packed on one page: "Ui/halves.png" (red left half, green right half) and
// "Ui/dot.png" (blue). Their own files are white, to tell which one was drawn.
class PackedPicturesTest : public RenderTest {
 protected:
  void SetUp() override {
    // The base goes first: it empties the test's folder and creates files_, which the next lines
    // need.
    RenderTest::SetUp();
    files_->addSearchPath("res/pic");
    writeSolidPng("pic/Ui/halves.png", 20, 10, kWhite);
    writeSolidPng("pic/Ui/dot.png", 10, 10, kWhite);
    writePng("pic/Hud.png", 40, 12, [](int x, int y) {
      if (y < 1 || y > 10) return Color4B{0, 0, 0, 0};
      if (x >= 1 && x < 11) return kRed;
      if (x >= 11 && x < 21) return kGreen;
      if (x >= 23 && x < 33) return kBlue;
      return Color4B{0, 0, 0, 0};
    });
  }
  void pack(const char* atlas = kAtlas) {
    writeText("pic/packed_pictures.json", kIndex);
    writeText("pic/Hud.atlas", atlas);
  }
  // The anchor at (0, 0) makes `at` the lower-left corner. The scene holds the sprite too, so a
  // caller may drop the returned pointer.
  std::shared_ptr<Sprite> place(const std::string& name, Vec2 at) {
    auto s = Sprite::create(name);
    s->setAnchorPoint({0, 0});
    s->setPosition(at);
    scene_->addChild(s);
    return s;
  }
};

TEST_F(PackedPicturesTest, PicturesNamedByFileDrawFromTheirPageInOneDrawCall) {
  pack();
  auto halves = place("Ui/halves.png", {100, 100});
  auto dot = place("pic/Ui/dot.png", {200, 100});  // another name of the same file
  EXPECT_EQ(halves->contentSize(), (Size{20, 10}));
  EXPECT_EQ(dot->contentSize(), (Size{10, 10}));
  ASSERT_TRUE(halves->spriteFrame() && dot->spriteFrame());
  // One shared texture is what lets both sprites go out in the single draw call counted below.
  EXPECT_EQ(halves->spriteFrame()->texture, dot->spriteFrame()->texture);
  // Whoever loads the file to keep it ready holds the page the sprites draw from.
  EXPECT_EQ(textures_->load("res/pic/Ui/dot.png"), dot->spriteFrame()->texture);

  Image img = render();
  save(img, "frame.png");
  EXPECT_EQ(renderer_->stats().drawCalls, 1);
  EXPECT_TRUE(near(probe(img, 100.5, 105), kRed));
  EXPECT_TRUE(near(probe(img, 119.5, 105), kGreen));
  // The halves end at x 120, so this catches anything drawn past the frame's edge.
  EXPECT_TRUE(near(probe(img, 120.5, 105), {0, 0, 0, 255}));
  EXPECT_TRUE(near(probe(img, 200.5, 100.5), kBlue));
  EXPECT_TRUE(near(probe(img, 209.5, 109.5), kBlue));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(PackedPicturesTest, ACutCountsFromThePictureNotFromThePage) {
  pack();
  auto right = place("Ui/halves.png", {100, 100});
  // Picture column 10 is page column 11, the first green one. Counted from the page, the cut would
  // start at column 10, which is still red.
  right->setTextureRect({{10, 0}, {10, 10}});  // the green half, as in the picture's own file
  EXPECT_EQ(right->textureRect(), (Rect{{10, 0}, {10, 10}}));
  EXPECT_EQ(right->contentSize(), (Size{10, 10}));
  Image img = render();
  EXPECT_TRUE(near(probe(img, 100.5, 105), kGreen));
  EXPECT_TRUE(near(probe(img, 109.5, 105), kGreen));
}

TEST_F(PackedPicturesTest, ThePageGoesWithItsLastUserAndComesBackWhenAskedAgain) {
  pack();
  auto first = place("Ui/dot.png", {100, 100});
  // The sprite has two owners, the scene and `first`. Both must let go before removeUnused() can
  // drop the page.
  first->removeFromParent();
  first.reset();
  director_->step();
  textures_->removeUnused();
  EXPECT_EQ(textures_->count(), 0u);
  place("Ui/dot.png", {100, 100});
  Image img = render();
  EXPECT_TRUE(near(probe(img, 105, 105), kBlue));
  EXPECT_EQ(textures_->count(), 1u);
}

TEST_F(PackedPicturesTest, ABrokenAtlasLeavesItsPicturesToTheirOwnFilesWithOneReport) {
  // Apart from the absent atlas, each case spoils only the entry for halves.png. The last one runs
  // from x 30 to 50 on a page 40 wide.
  const struct {
    const char* what;
    std::string atlas;
  } cases[] = {
      {"no atlas file", ""},
      {"a trimmed frame", R"({"image": "Hud.png", "frames": {
        "Ui/halves.png": {"x": 1, "y": 1, "w": 18, "h": 10, "trimX": 1, "trimY": 0, "sourceW": 20, "sourceH": 10},
        "Ui/dot.png": {"x": 23, "y": 1, "w": 10, "h": 10, "trimX": 0, "trimY": 0, "sourceW": 10, "sourceH": 10}}})"},
      {"a frame missing", R"({"image": "Hud.png", "frames": {
        "Ui/dot.png": {"x": 23, "y": 1, "w": 10, "h": 10, "trimX": 0, "trimY": 0, "sourceW": 10, "sourceH": 10}}})"},
      {"a frame beyond the page", R"({"image": "Hud.png", "frames": {
        "Ui/halves.png": {"x": 30, "y": 1, "w": 20, "h": 10, "trimX": 0, "trimY": 0, "sourceW": 20, "sourceH": 10},
        "Ui/dot.png": {"x": 23, "y": 1, "w": 10, "h": 10, "trimX": 0, "trimY": 0, "sourceW": 10, "sourceH": 10}}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh engine and an emptied folder, so pack() has to follow SetUp().
    // The two lists survive close() and SetUp() and are cleared by hand, after close() so that
    // messages from the teardown go too.
    close();
    errors_.clear();
    missing_.clear();
    SetUp();
    pack(c.atlas.c_str());
    // pack() writes a file even for empty text; removing it makes the case an absent atlas, not an
    // empty one.
    if (c.atlas.empty()) std::filesystem::remove(dir_ / "res/pic/Hud.atlas");
    auto halves = place("Ui/halves.png", {100, 100});
    auto again = place("Ui/halves.png", {200, 100});
    EXPECT_EQ(halves->contentSize(), (Size{20, 10}));
    Image img = render();
    EXPECT_TRUE(near(probe(img, 101, 105), kWhite));
    EXPECT_TRUE(near(probe(img, 219, 105), kWhite));
    // Two sprites asked for the same picture, yet the broken atlas is reported once, and as an
    // error, not as a missing file.
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_TRUE(missing_.empty());
  }
}

TEST_F(PackedPicturesTest, WithoutAnIndexEveryPictureIsItsOwnFile) {
  auto halves = place("Ui/halves.png", {100, 100});
  Image img = render();
  EXPECT_TRUE(near(probe(img, 105, 105), kWhite));
  // Having no index is a normal state and is not reported.
  EXPECT_TRUE(errors_.empty());
  EXPECT_TRUE(missing_.empty());
}

}  // namespace
}  // namespace eng::test
