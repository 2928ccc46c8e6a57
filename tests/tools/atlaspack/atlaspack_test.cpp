/*
 * Checks the atlas packer from rectangle placement up to its written description: packPage chooses
 * positions, buildAtlas trims pictures and copies them onto a page, and describeAtlas turns the
 * result into JSON. PNG and JPEG files get a separate round trip. Test pictures are generated in
 * code, so an expected page pixel can be looked up in its source by coordinates. Failure shows in
 * two ways: packPage gives back an empty result, while buildAtlas and loadImage throw BuildError.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "atlas.h"
#include "image.h"
#include "skyline.h"

namespace atlas {
namespace {

// Boxes are half-open, so touching edges do not count as overlap: a box at x 0 with width 10 and
// one at x 10 fail the test 10 < 10. With <= here, tightly packed neighbours would be reported.
bool overlap(Box a, Box b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

struct PackCase {
  const char* what;
  std::vector<Extent> sizes;
  double minFill;  // share of the page covered, worked out by hand for each set
};

class PackPage : public ::testing::TestWithParam<PackCase> {};

TEST_P(PackPage, PlacesEveryRectangleInsideThePageWithoutOverlap) {
  const auto& sizes = GetParam().sizes;
  const auto layout = packPage(sizes, kMaxPageSide);
  // Must stop the test here, since the loop below dereferences layout.
  ASSERT_TRUE(layout);
  long area = 0;
  for (size_t i = 0; i < sizes.size(); ++i) {
    // A spot holds only a position; the size comes from the input at the same index, so packPage
    // has to return spots in input order even if it places them in another.
    const Box a{layout->spots[i].x, layout->spots[i].y, sizes[i].w, sizes[i].h};
    area += long{a.w} * a.h;
    EXPECT_GE(a.x, 0);
    EXPECT_GE(a.y, 0);
    EXPECT_LE(a.x + a.w, layout->width);
    EXPECT_LE(a.y + a.h, layout->height);
    for (size_t j = 0; j < i; ++j) {
      const Box b{layout->spots[j].x, layout->spots[j].y, sizes[j].w, sizes[j].h};
      EXPECT_FALSE(overlap(a, b)) << "rectangles " << i << " and " << j;
    }
  }
  EXPECT_LE(layout->width, kMaxPageSide);
  EXPECT_LE(layout->height, kMaxPageSide);
  // Tight enough that texture memory is not wasted.
  EXPECT_GE(double(area) / (long{layout->width} * layout->height), GetParam().minFill)
      << layout->width << "x" << layout->height;
}

std::vector<Extent> mixed() {
  std::vector<Extent> v;
  // Fixed arithmetic instead of random numbers keeps the fill ratio the same on each run. Widths
  // span 20 to 149 and heights 16 to 125; i = 1 gives 57 x 69 and i = 4 gives 38 x 118.
  for (int i = 0; i < 60; ++i) v.push_back({20 + (i * 37) % 130, 16 + (i * 53) % 110});
  return v;
}

INSTANTIATE_TEST_SUITE_P(Cases, PackPage,
                         ::testing::Values(PackCase{"one", {{40, 40}}, 1.0},
                                           PackCase{"equal squares", std::vector<Extent>(36, {64, 64}), 1.0},
                                           PackCase{"mixed sprites", mixed(), 0.8},
                                           // The 200 x 40 fits only below the strip: 0.67 at best.
                                           PackCase{"one wide strip and small ones",
                                                    {{1900, 60}, {50, 50}, {50, 50}, {30, 80}, {200, 40}},
                                                    0.63},
                                           PackCase{"exactly one full page", {{2048, 2048}}, 1.0}),
                         [](const auto& info) {
                           std::string n = info.param.what;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "equal squares" becomes equal_squares. The cast matters
                           // because isalnum is undefined for negative char values.
                           for (auto& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return n;
                         });

TEST(PackPage, RefusesWhatDoesNotFitOnePage) {
  EXPECT_FALSE(packPage(std::vector<Extent>{{2049, 10}}, kMaxPageSide));
  // Each square fits alone, but two side by side need 2200 pixels, more than the 2048 a page
  // allows.
  EXPECT_FALSE(packPage(std::vector<Extent>(5, {1100, 1100}), kMaxPageSide));
}

// A picture of w x h, transparent except for an opaque block whose pixels all differ.
Image picture(int w, int h, Box block, std::uint8_t seed) {
  auto img = Image::blank(w, h);
  for (int y = block.y; y < block.y + block.h; ++y) {
    for (int x = block.x; x < block.x + block.w; ++x) {
      // Red follows x and green follows y, so a copy shifted by one pixel in either direction
      // cannot match. With seed 0, the pixel at (3, 5) is (21, 55, 6, 255). The odd factors keep
      // values distinct over 256 columns or rows before the bytes repeat.
      img.at(x, y) = {std::uint8_t(seed + x * 7), std::uint8_t(seed * 3 + y * 11), std::uint8_t(x ^ y), 255};
    }
  }
  return img;
}

TEST(BuildAtlas, EachFrameShowsItsTrimmedPictureWithItsEdgeRepeatedAround) {
  // An off-centre block, a picture with nothing to trim, a narrow one touching no side, and a
  // single pixel.
  const std::vector<Box> blocks = {{3, 5, 20, 10}, {0, 0, 32, 32}, {10, 1, 5, 30}, {7, 7, 1, 1}};
  std::vector<FrameSource> sources;
  for (size_t i = 0; i < blocks.size(); ++i) {
    sources.push_back({.name = "Thing/Thing000" + std::to_string(i) + ".png",
                       .origin = "test",
                       .image = picture(32, 32, blocks[i], std::uint8_t(40 * i))});
  }
  const auto built = buildAtlas("Test0", sources);
  ASSERT_EQ(built.frames.size(), blocks.size());
  for (size_t i = 0; i < blocks.size(); ++i) {
    const auto& f = built.frames[i];
    const auto& src = sources[i].image;
    SCOPED_TRACE(f.name);
    EXPECT_EQ(f.name, sources[i].name);
    EXPECT_EQ((Box{f.trimX, f.trimY, f.packed.w, f.packed.h}), blocks[i]);
    EXPECT_EQ(f.sourceW, 32);
    EXPECT_EQ(f.sourceH, 32);
    // Runs one pixel past each side to cover the repeated edge. For the first block, trimX is 3
    // and the width 20, so x = -1 clamps to source column 3 and x = 20 to column 22. Around the
    // single-pixel block, all nine page pixels must equal source pixel (7, 7).
    for (int y = -1; y <= f.packed.h; ++y) {
      for (int x = -1; x <= f.packed.w; ++x) {
        const int sx = f.trimX + std::clamp(x, 0, f.packed.w - 1), sy = f.trimY + std::clamp(y, 0, f.packed.h - 1);
        ASSERT_EQ(built.page.at(f.packed.x + x, f.packed.y + y), src.at(sx, sy)) << x << "," << y;
      }
    }
  }
}

TEST(BuildAtlas, PicturesPackedWholeKeepTheirTransparentBorderAndSize) {
  const std::vector<FrameSource> sources = {{"Ui/a.png", "a.svg", picture(32, 20, {3, 5, 20, 10}, 7)},
                                            {"Ui/clear.png", "clear.svg", Image::blank(6, 4)}};
  // Trim::None also admits the fully transparent picture, which the default trimming rejects with
  // an error, as the fault cases below expect.
  const auto built = buildAtlas("Hud", sources, kMaxPageSide, Trim::None);
  ASSERT_EQ(built.frames.size(), 2u);
  for (size_t i = 0; i < sources.size(); ++i) {
    const auto& f = built.frames[i];
    const auto& src = sources[i].image;
    SCOPED_TRACE(f.name);
    EXPECT_EQ((Box{f.trimX, f.trimY, f.packed.w, f.packed.h}), (Box{0, 0, src.width, src.height}));
    EXPECT_EQ(f.sourceW, src.width);
    EXPECT_EQ(f.sourceH, src.height);
    for (int y = 0; y < src.height; ++y)
      for (int x = 0; x < src.width; ++x) ASSERT_EQ(built.page.at(f.packed.x + x, f.packed.y + y), src.at(x, y));
  }
}

TEST(BuildAtlas, ReportsFaultsWithTheAtlasAndFrame) {
  const auto opaque = picture(8, 8, {0, 0, 8, 8}, 1);
  struct Case {
    const char* what;
    std::vector<FrameSource> sources;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"transparent",
       {{"a.png", "frames/a.svg", Image::blank(8, 8)}},
       "frame a.png (frames/a.svg): the picture is fully"},
      {"twice", {{"a.png", "x.svg", opaque}, {"a.png", "y.svg", opaque}}, "listed twice"},
      {"too large", {{"big.png", "big.svg", picture(2100, 4, {0, 0, 2100, 4}, 1)}}, "larger than a page"},
      {"overflow", std::vector<FrameSource>(5, {"", "s.svg", picture(1100, 1100, {0, 0, 1100, 1100}, 1)}),
       "do not fit on one 2048x2048 page"},
      {"empty", {}, "no frames"},
  };
  // Copied by value because the loop fills in names on the otherwise constant cases.
  for (auto c : cases) {
    for (size_t i = 0; i < c.sources.size(); ++i) {
      // The five overflow sources start as identical copies. Naming them f0.png to f4.png avoids
      // the duplicate-name error, so the page-size error is the one reached.
      if (c.sources[i].name.empty()) c.sources[i].name = "f" + std::to_string(i) + ".png";
    }
    try {
      buildAtlas("Test0", c.sources);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const BuildError& e) {
      EXPECT_NE(std::string(e.what()).find("Test0"), std::string::npos) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST(DescribeAtlas, WritesTheFieldsTheFrameCacheReads) {
  const auto built = buildAtlas("Test0", {{"Ui/b.png", "b.svg", picture(40, 30, {4, 6, 10, 12}, 9)},
                                          {"Ui/a.png", "a.svg", picture(20, 20, {0, 0, 20, 20}, 2)}});
  const auto doc = nlohmann::json::parse(describeAtlas(built, "Test0.png"));
  EXPECT_EQ(doc["image"], "Test0.png");
  EXPECT_EQ(doc["width"], built.page.width);
  EXPECT_EQ(doc["height"], built.page.height);
  const auto& b = doc["frames"]["Ui/b.png"];
  // Frames are ordered by name, not by input: Ui/b.png was passed first but is expected at index
  // 1. Its position is compared with the built frame because the packer chooses it, whereas size
  // and trim follow from the 10 x 12 block at (4, 6).
  const auto& packed = built.frames[1];
  ASSERT_EQ(packed.name, "Ui/b.png");
  EXPECT_EQ(b["x"], packed.packed.x);
  EXPECT_EQ(b["y"], packed.packed.y);
  EXPECT_EQ(b["w"], 10);
  EXPECT_EQ(b["h"], 12);
  EXPECT_EQ(b["trimX"], 4);
  EXPECT_EQ(b["trimY"], 6);
  EXPECT_EQ(b["sourceW"], 40);
  EXPECT_EQ(b["sourceH"], 30);
  EXPECT_EQ(b["rotated"], false);
  // The key is left out entirely unless the third argument is true, rather than written as false.
  EXPECT_FALSE(doc.contains("onDemand"));
  EXPECT_EQ(nlohmann::json::parse(describeAtlas(built, "Test0.png", true))["onDemand"], true);
}

TEST(ImageFiles, PngKeepsEveryPixelAndJpegKeepsTheSize) {
  // The process id keeps test processes running at the same time from sharing, or removing, each
  // other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("atlaspack_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto img = picture(17, 9, {2, 1, 12, 7}, 5);
  savePng(img, dir / "a.png");
  const auto back = loadImage(dir / "a.png");
  EXPECT_EQ(back.width, 17);
  EXPECT_EQ(back.height, 9);
  EXPECT_EQ(back.pixels, img.pixels);
  // JPEG is lossy and has no alpha channel, so only the dimensions can be compared after loading.
  saveJpeg(img, dir / "a.jpg", 90);
  const auto jpeg = loadImage(dir / "a.jpg");
  EXPECT_EQ(jpeg.width, 17);
  EXPECT_EQ(jpeg.height, 9);
  EXPECT_THROW(loadImage(dir / "missing.png"), BuildError);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace atlas
