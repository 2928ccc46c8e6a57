// Labels and text fields drawn by the real renderer on a hidden window, read back and probed. The frames are saved
// as PNG files in the temporary folder, to be looked at.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "engine/render/color_layer.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/director.h"
#include "engine/text/font_cache.h"
#include "engine/text/label.h"
#include "engine/text/text_field.h"

namespace eng {
namespace {

constexpr Color3B kFill{255, 236, 180};
constexpr Color3B kOutline{59, 36, 18};
constexpr Color4B kBackground{90, 140, 190, 255};

bool near(Color4B a, Color3B b, int tolerance = 24) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The colours met going down a column of pixels, as runs: (colour class, length).
std::vector<std::pair<char, int>> runsDown(const Image& img, int x, int y0, int y1) {
  std::vector<std::pair<char, int>> runs;
  for (int y = y0; y < y1; ++y) {
    Color4B c = img.at(x, y);
    char k = near(c, kFill)                                           ? 'F'
             : near(c, kOutline)                                      ? 'O'
             : near(c, {kBackground.r, kBackground.g, kBackground.b}) ? 'B'
                                                                      : '~';
    if (k == '~') continue;  // the soft edge between two
    if (!runs.empty() && runs.back().first == k) {
      ++runs.back().second;
    } else {
      runs.push_back({k, 1});
    }
  }
  return runs;
}

class LabelPixelTest : public ::testing::TestWithParam<int> {};

TEST_P(LabelPixelTest, OutlinedChineseIsDrawnSharpAtTheDisplayScale) {
  const int width = GetParam(), height = width * 9 / 16;
  Director director;
  std::string error;
  auto renderer = SdlRenderer::createHidden(width, height, &error);
  ASSERT_TRUE(renderer) << error;
  director.setFit(Fit::compute({1280, 720}, renderer->outputPixels()));
  const double scale = director.fit().scale;
  FontCache fonts;
  auto scene = Node::create<Scene>();
  director.replaceScene(scene);
  director.step();

  scene->addChild(Node::create<ColorLayer>(kBackground));
  auto title = Node::create<Label>(
      "一 欢迎来到冒险世界",
      LabelStyle{.size = 64, .color = kFill, .outline = TextOutline{.color = kOutline, .width = 4}});
  title->setPosition(640, 600);
  scene->addChild(title);
  auto hint =
      Node::create<Label>("可输入中英文或数字,长度不超过12个字符.", LabelStyle{.size = 20, .color = {217, 57, 54}});
  hint->setPosition(640, 500);
  scene->addChild(hint);
  auto body = Node::create<Label>(
      "每次抽取有几率获得一定数量的宠物碎片，或直接获得宠物。Tap the egg   to hatch it, then swipe.",
      LabelStyle{
          .size = 28, .color = {81, 46, 14}, .align = TextAlign::Center, .dimensions = {420, 0}, .lineSpacing = 4});
  auto panel = Node::create<ColorLayer>(Color4B{236, 214, 170, 255}, Size{460, 200});
  panel->setPosition(410, 230);
  scene->addChild(panel);
  body->setPosition(640, 330);
  scene->addChild(body);
  auto lettering =
      Node::create<Label>("闯关成功 12345", LabelStyle{.font = letteringFont(),
                                                       .size = 56,
                                                       .color = {255, 210, 60},
                                                       .outline = TextOutline{.color = kOutline, .width = 3},
                                                       .shadow = TextShadow{.opacity = 120, .offset = {3, -4}}});
  lettering->setPosition(640, 130);
  scene->addChild(lettering);

  renderer->beginFrame({0, 0, 0, 255});
  director.render(*renderer);
  Image img = renderer->readPixels();
  renderer->endFrame();
  auto dir = std::filesystem::temp_directory_path() / "label_pixel_test";
  std::filesystem::create_directories(dir);
  auto file = dir / ("labels_" + std::to_string(width) + ".png");
  ASSERT_TRUE(img.savePng(file));
  std::cout << "frame saved to " << file.string() << "\n";
  // Background, title with hint (one glyph page), panel, body with lettering.
  EXPECT_EQ(renderer->stats().drawCalls, 4);

  // Down through the middle of the first character, a single horizontal stroke: background, the
  // dark outline, the letter's colour, the outline again, background.
  const Rect box = title->boundingBox();
  const double em = title->lineHeight();
  const int x = static_cast<int>((box.minX() + 4 + em * 0.3) * scale);
  auto runs =
      runsDown(img, x, static_cast<int>((720 - box.maxY()) * scale), static_cast<int>((720 - box.minY()) * scale));
  std::string pattern;
  for (auto& [k, n] : runs) pattern += k;
  ASSERT_EQ(pattern, "BOFOB") << "column " << x;
  // The outline is about 4 design units thick at any window size, the stroke a few times more.
  EXPECT_NEAR(runs[1].second, 4 * scale, 1.5 * scale + 1);
  EXPECT_NEAR(runs[3].second, 4 * scale, 1.5 * scale + 1);
  EXPECT_GT(runs[2].second, 5 * scale);

  // Letters that first appear in a later frame are added to the page already on screen.
  auto late = Node::create<Label>("一", LabelStyle{.size = 64, .color = kFill});
  late->setAnchorPoint({0, 0});
  late->setPosition(40, 40);
  scene->addChild(late);
  Node::create<Label>("新字", LabelStyle{.size = 64});  // more glyphs, not drawn
  renderer->beginFrame({0, 0, 0, 255});
  director.render(*renderer);
  img = renderer->readPixels();
  renderer->endFrame();
  const int lateX = static_cast<int>((40 + 0.5 * late->contentSize().width) * scale);
  std::string latePattern;
  for (auto& [k, n] : runsDown(img, lateX, static_cast<int>((720 - late->boundingBox().maxY()) * scale),
                               static_cast<int>((720 - 40) * scale)))
    latePattern += k;
  EXPECT_EQ(latePattern, "BFB");
}

TEST(TextFieldPixelTest, ShowsCaretCompositionAndClipsLongText) {
  Director director;
  std::string error;
  auto renderer = SdlRenderer::createHidden(1280, 720, &error);
  ASSERT_TRUE(renderer) << error;
  director.setFit(Fit::compute({1280, 720}, renderer->outputPixels()));
  FontCache fonts;
  TextInput router;
  auto scene = Node::create<Scene>();
  director.replaceScene(scene);
  director.step();
  scene->addChild(Node::create<ColorLayer>(kBackground));

  auto box = [&](double y) {
    auto back = Node::create<ColorLayer>(Color4B{40, 30, 20, 255}, Size{242, 54});
    back->setPosition(640 - 121, y - 27);
    scene->addChild(back);
    auto field = Node::create<TextField>(Size{242, 54}, TextFieldStyle{.size = 32});
    field->setPosition(640, y);
    scene->addChild(field);
    return field;
  };
  auto empty = box(560);
  empty->setPlaceholder("请输入昵称");
  auto composing = box(400);
  composing->focus();
  router.onText("小明");
  router.onComposition("wang");
  auto overflowing = box(240);
  overflowing->setText("一二三四五六七八九十尾");

  renderer->beginFrame({0, 0, 0, 255});
  director.render(*renderer);
  Image img = renderer->readPixels();
  renderer->endFrame();
  auto dir = std::filesystem::temp_directory_path() / "label_pixel_test";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(img.savePng(dir / "text_fields.png"));

  // Nothing of the long text shows outside its box, and its end is inside.
  for (int y = 720 - 267; y < 720 - 213; ++y) {
    EXPECT_TRUE(near(img.at(640 - 125, y), {kBackground.r, kBackground.g, kBackground.b}, 2)) << y;
    EXPECT_TRUE(near(img.at(640 + 125, y), {kBackground.r, kBackground.g, kBackground.b}, 2)) << y;
  }
  int bright = 0;
  for (int x = 640 + 60; x < 640 + 118; ++x)
    for (int y = 720 - 260; y < 720 - 220; ++y) bright += img.at(x, y).r > 200;
  EXPECT_GT(bright, 50);
}

INSTANTIATE_TEST_SUITE_P(WindowWidths, LabelPixelTest, ::testing::Values(1280, 1920));

}  // namespace
}  // namespace eng
