/*
 * Tests line breaking, measuring, alignment, outlines and glyph sharing without a window. Labels
 * are laid out and drawn into a RecordingRenderer, and the tests read positions, colours and
 * counts from the quads, uploads and partial updates it keeps. The fixture enters its scene first,
 * so place() adds labels to a live tree and render() draws that tree afresh. Expected text sizes
 * come from the font's own metrics instead of fixed numbers.
 */
#include "engine/text/label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/base/utf8.h"
#include "engine/scene/director.h"
#include "engine/text/font_cache.h"
#include "engine/text/recording_renderer.h"

namespace eng {
namespace {

// Starts inside out, so that the first vertex sets all four edges. With no vertex added it stays
// inverted, and its edges mean nothing.
struct Box {
  double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  void add(const Vertex& v) {
    x0 = std::min<double>(x0, v.x), x1 = std::max<double>(x1, v.x);
    y0 = std::min<double>(y0, v.y), y1 = std::max<double>(y1, v.y);
  }
};

class LabelTest : public ::testing::Test {
 protected:
  LabelTest() {
    director.replaceScene(scene);
    director.step();
  }

  const Font& font(int size) { return *fonts.metrics(labelFont(), size); }

  // Lays the text out without a label and turns each line back into UTF-8. A line is the half-open
  // range first..last of layout.chars, and a wrap of 0 breaks only at newlines.
  std::vector<std::string> lines(std::string_view text, int size, double wrap) {
    std::vector<char32_t> cps = decodeUtf8(text);
    TextLayout layout = layoutText(std::u32string_view(cps.data(), cps.size()), font(size), wrap);
    std::vector<std::string> out;
    for (const TextLine& line : layout.lines) {
      std::string s;
      for (size_t k = line.first; k < line.last; ++k) s += encodeUtf8(layout.chars[k].cp);
      out.push_back(s);
    }
    return out;
  }

  // The label is a temporary outside the scene: its size must be known without a render.
  double width(std::string_view text, int size) { return Label(text, {.size = size}).contentSize().width; }

  // A label placed with its lower-left corner at the scene's origin.
  std::shared_ptr<Label> place(std::string_view text, LabelStyle style) {
    auto label = Node::create<Label>(text, std::move(style));
    label->setAnchorPoint({0, 0});
    scene->addChild(label);
    return label;
  }

  void render() {
    // Only the calls are cleared. The counts of uploads and updates run on over several renders,
    // so tests compare them with earlier values.
    renderer.calls.clear();
    director.render(renderer);
  }

  Director director;
  // Never passed to a label, yet its glyph count grows as labels are placed: labels find the cache
  // by themselves.
  FontCache fonts;
  std::shared_ptr<Scene> scene = Node::create<Scene>();
  test::RecordingRenderer renderer;
};

TEST_F(LabelTest, WrapsChineseBetweenAnyTwoCharactersAndLatinAtBlanks) {
  const double em = font(20).advance(U'中');
  // A zero advance would turn the wrap widths below into 0, which means no wrapping at all.
  ASSERT_GT(em, 0);
  struct Case {
    std::string text;
    double wrap;
    std::vector<std::string> expected;
  };
  // In "中文abc中文" the width has room for "中文ab" but not for the c, so the whole word moves down.
  // "abc中" then fits, while another 文 would make the line wider than "中文ab" by the c. In "一二三四，五"
  // the first line could hold 四, but the comma would then start the second, so 四 goes down with
  // it.
  const Case cases[] = {
      {"一二三四五六七八九十", 5 * em, {"一二三四五", "六七八九十"}},
      {"一二三四五六七", 5 * em + em / 2, {"一二三四五", "六七"}},
      {"hello world again", width("hello world", 20), {"hello world", "again"}},
      {"hello   world", width("hello   wor", 20), {"hello", "world"}},  // the blanks at the break go
      {"abcdefghij", width("abcde", 20), {"abcde", "fghij"}},           // a word longer than a line is cut
      {"一二三四，五", 4 * em, {"一二三", "四，五"}},                   // a comma never starts a line
      {"中文abc中文", width("中文ab", 20), {"中文", "abc中", "文"}},
      {"ab\ncd", 0, {"ab", "cd"}},
      {"一二\n\n三", 0, {"一二", "", "三"}},
      {"一二三四五六七八九十", 0, {"一二三四五六七八九十"}},
  };
  for (const Case& c : cases) EXPECT_EQ(lines(c.text, 20, c.wrap), c.expected) << c.text;
}

TEST_F(LabelTest, ContentSizeIsKnownRightAfterSetText) {
  const double em = font(20).advance(U'中');
  const double line = font(20).lineHeight();
  Label label("", {.size = 20});
  label.setText("中文字");
  EXPECT_EQ(label.contentSize(), (Size{3 * em, line}));
  label.setText("中");
  EXPECT_EQ(label.contentSize(), (Size{em, line}));
  label.setText("中\n文");
  EXPECT_EQ(label.contentSize(), (Size{em, 2 * line}));
  // Spacing goes between lines, not after each one: two lines gain 5 once.
  label.setLineSpacing(5);
  EXPECT_EQ(label.contentSize(), (Size{em, 2 * line + 5}));

  // A height of 0 lets the box grow with its text: twelve characters at five to a line give 5 + 5
  // + 2, three lines.
  Label wrapped("一二三四五六七八九十一二", {.size = 20, .dimensions = {5 * em, 0}});
  EXPECT_EQ(wrapped.lineCount(), 3u);
  EXPECT_EQ(wrapped.contentSize(), (Size{5 * em, 3 * line}));
  // With both dimensions set, the box is the content size however little the text fills.
  EXPECT_EQ(Label("中", {.size = 20, .dimensions = {300, 100}}).contentSize(), (Size{300, 100}));
}

TEST_F(LabelTest, LeadingInnerAndTrailingBlanksKeepTheirWidth) {
  const double blank = font(24).advance(U' ');
  // If blanks had no width, the checks below would pass even with the blanks dropped.
  ASSERT_GT(blank, 0);
  const double a = width("a", 24), ab = width("ab", 24);
  EXPECT_NEAR(width("   a", 24), a + 3 * blank, 1);
  EXPECT_NEAR(width("a           b", 24), ab + 11 * blank, 1);
  EXPECT_NEAR(width("a  ", 24), a + 2 * blank, 1);
  EXPECT_NEAR(width("   ", 24), 3 * blank, 1e-9);
}

TEST_F(LabelTest, EmptyTextHasNoSizeAndDrawsNothing) {
  auto label = place("", {});
  EXPECT_EQ(label->contentSize(), (Size{0, 0}));
  label->setText("字");
  EXPECT_GT(label->contentSize().width, 0);
  label->setText("");
  EXPECT_EQ(label->contentSize(), (Size{0, 0}));
  // An outline and a fixed box give an empty label a size but still no quads.
  place("", {.outline = TextOutline{}, .dimensions = {100, 40}});
  EXPECT_EQ(scene->children().back()->contentSize(), (Size{100, 40}));
  render();
  EXPECT_TRUE(renderer.calls.empty());
}

TEST_F(LabelTest, AlignsLinesInsideTheBox) {
  const double em = font(20).advance(U'中');
  const double line = font(20).lineHeight();
  // Draws one label alone in a 300 x 200 box whose lower-left corner is the origin, and returns
  // the bounds of its quads. Clearing the scene first keeps the previous label's vertices out of
  // them.
  auto inkBox = [&](TextAlign h, TextVAlign v) {
    scene->removeAllChildren();
    place("中", {.size = 20, .align = h, .verticalAlign = v, .dimensions = {300, 200}});
    render();
    Box box;
    for (auto& call : renderer.calls)
      for (auto& vx : call.vertices) box.add(vx);
    return box;
  };
  const Box topLeft = inkBox(TextAlign::Left, TextVAlign::Top);
  EXPECT_LT(topLeft.x0, 5);
  EXPECT_GT(topLeft.y1, 200 - line);
  // Comparing with the top-left case cancels the gap between the glyph's quad and the edge of its
  // advance. With an em of 20 the shift would be 140 here and 280 for right alignment.
  EXPECT_NEAR(inkBox(TextAlign::Center, TextVAlign::Top).x0 - topLeft.x0, (300 - em) / 2, 1);
  EXPECT_NEAR(inkBox(TextAlign::Right, TextVAlign::Top).x0 - topLeft.x0, 300 - em, 1);
  EXPECT_NEAR(topLeft.y1 - inkBox(TextAlign::Left, TextVAlign::Center).y1, (200 - line) / 2, 1);
  EXPECT_NEAR(topLeft.y1 - inkBox(TextAlign::Left, TextVAlign::Bottom).y1, 200 - line, 1);

  // Without a box, lines align against the widest one.
  scene->removeAllChildren();
  place("中\n中中中", {.size = 20, .align = TextAlign::Right});
  render();
  Box firstLine;
  // The first four vertices are the quad of the first line's only glyph. The widest line is three
  // ems and this one is one em, so it moves right by two.
  for (size_t i = 0; i < 4; ++i) firstLine.add(renderer.calls[0].vertices[i]);
  EXPECT_NEAR(firstLine.x0 - topLeft.x0, 2 * em, 1);
}

TEST_F(LabelTest, OutlinedGlyphsSurroundTheLettersByTheOutlineWidth) {
  const int o = 3;
  auto plain = Font::open(labelFont(), 40, 0);
  auto stroked = Font::open(labelFont(), 40, o);
  ASSERT_TRUE(plain && stroked);
  for (char32_t cp : {U'A', U'j', U'中', U'。', U'g'}) {
    GlyphBitmap f = plain->render(cp), s = stroked->render(cp);
    ASSERT_GT(f.width, 0);
    // The stroke adds o pixels on every side: left moves back by o, top, measured upwards, rises
    // by o, and width and height grow by 2 * o. One pixel is allowed for rounding.
    EXPECT_NEAR(s.left, f.left - o, 1) << static_cast<uint32_t>(cp);
    EXPECT_NEAR(s.top, f.top + o, 1) << static_cast<uint32_t>(cp);
    EXPECT_NEAR(s.width, f.width + 2 * o, 1) << static_cast<uint32_t>(cp);
    EXPECT_NEAR(s.height, f.height + 2 * o, 1) << static_cast<uint32_t>(cp);
  }

  const Size without = Label("描边", {.size = 40}).contentSize();
  place("描边", {.size = 40, .color = {255, 240, 200}, .outline = TextOutline{.color = {59, 36, 18}, .width = o}});
  // The label makes room for the outline on both sides, so 3 units of outline add 6 to each
  // dimension.
  EXPECT_EQ(scene->children().back()->contentSize(), (Size{without.width + 2 * o, without.height + 2 * o}));
  render();
  ASSERT_EQ(renderer.calls.size(), 2u);  // the outlines, then the letters over them
  Box outline, fill;
  for (auto& v : renderer.calls[0].vertices) outline.add(v);
  for (auto& v : renderer.calls[1].vertices) fill.add(v);
  EXPECT_NEAR(fill.x0 - outline.x0, o, 1);
  EXPECT_NEAR(outline.x1 - fill.x1, o, 1);
  EXPECT_NEAR(fill.y0 - outline.y0, o, 1);
  EXPECT_NEAR(outline.y1 - fill.y1, o, 1);
  // The style's three-part colours come out with full alpha when nothing fades the label.
  EXPECT_EQ(renderer.calls[0].vertices[0].color, (Color4B{59, 36, 18, 255}));
  EXPECT_EQ(renderer.calls[1].vertices[0].color, (Color4B{255, 240, 200, 255}));
  EXPECT_EQ(renderer.calls[0].texture, renderer.calls[1].texture);  // so they batch
}

// Fonts of one face share its opened tables and switch its size and stroke as they are used:
// each must measure and render as if it were opened alone, whatever was used before it.
TEST_F(LabelTest, FontsOfOneFaceKeepTheirOwnSizeAndStrokeWhenUsedInTurn) {
  struct Seen {
    int ascent, lineHeight, advance, kerning;
    GlyphBitmap glyph;
  };
  auto look = [](const Font& f) {
    return Seen{f.ascent(), f.lineHeight(), f.advance(U'W'), f.kerning(U'A', U'V'), f.render(U'中')};
  };
  // The same size comes with different strokes and the stroke-free kind with different sizes, so a
  // setting left over from the previous font shows in either direction.
  const std::pair<int, int> kinds[] = {{20, 0}, {48, 0}, {48, 4}, {20, 2}};  // pixel size, outline
  std::vector<Seen> alone;
  // Each font here is a temporary, destroyed before the next is opened, so these readings are
  // untouched by any other size or stroke. Seen keeps copies of them for later.
  for (auto [size, outline] : kinds) alone.push_back(look(*Font::open(labelFont(), size, outline)));
  std::vector<std::unique_ptr<Font>> together;
  for (auto [size, outline] : kinds) together.push_back(Font::open(labelFont(), size, outline));
  // The second round matters for the first font too: it is then used right after the last one,
  // which has another outline.
  for (int round = 0; round < 2; ++round)
    for (size_t i = 0; i < together.size(); ++i) {
      SCOPED_TRACE(::testing::Message() << "font " << i << ", round " << round);
      const Seen now = look(*together[i]);
      EXPECT_EQ(now.ascent, alone[i].ascent);
      EXPECT_EQ(now.lineHeight, alone[i].lineHeight);
      EXPECT_EQ(now.advance, alone[i].advance);
      EXPECT_EQ(now.kerning, alone[i].kerning);
      EXPECT_EQ(now.glyph.width, alone[i].glyph.width);
      EXPECT_EQ(now.glyph.top, alone[i].glyph.top);
      EXPECT_EQ(now.glyph.coverage, alone[i].glyph.coverage);
    }
}

TEST_F(LabelTest, GlyphsAreRenderedOnceAndShared) {
  place("你好世界", {.size = 30});
  render();
  EXPECT_EQ(renderer.uploads, 1);
  const size_t glyphs = fonts.atlas().glyphCount();
  // Four different characters make four glyphs, and their page went up once for all of them.
  EXPECT_EQ(glyphs, 4u);

  place("你好世界", {.size = 30});
  EXPECT_EQ(fonts.atlas().glyphCount(), glyphs);
  render();
  EXPECT_EQ(renderer.uploads, 1);  // no new texture, no new upload
  ASSERT_EQ(renderer.calls.size(), 2u);
  EXPECT_EQ(renderer.calls[0].texture, renderer.calls[1].texture);

  // New letters from several labels in one frame: the page goes up once.
  place("再见", {.size = 30});
  place("朋友", {.size = 30});
  render();
  EXPECT_EQ(fonts.atlas().glyphCount(), glyphs + 4);
  EXPECT_EQ(fonts.atlas().pageCount(), 1);
  // canUpdate is not switched on in this test, so the changed page goes up again as a whole: the
  // second upload for two labels' new letters.
  EXPECT_EQ(renderer.uploads, 2);
}

TEST_F(LabelTest, NewGlyphsUpdateOnlyTheirPartOfAPage) {
  // Lets the renderer take changes to part of a texture. The second pair of glyphs then arrives as
  // one update, and the upload count stays at 1.
  renderer.canUpdate = true;
  place("你好", {.size = 30});
  render();
  const Texture* page = renderer.calls[0].texture;
  place("世界", {.size = 30});
  render();
  EXPECT_EQ(renderer.uploads, 1);
  ASSERT_EQ(renderer.updates.size(), 1u);
  const Rect r = renderer.updates[0];
  EXPECT_LE(r.size.width * r.size.height, 4 * 40 * 40);  // two glyphs' worth, not the page
  // The page keeps its texture, so quads of the earlier label and the new one still share it.
  EXPECT_EQ(renderer.calls[1].texture, page);
  render();
  // A render without new glyphs must send nothing.
  EXPECT_EQ(renderer.updates.size(), 1u);
}

TEST_F(LabelTest, GlyphsAreRenderedAgainForANewDisplayScale) {
  auto label = place("清晰", {.size = 20});
  auto other = place("文字", {.size = 20});
  render();
  const Size size = label->contentSize();
  // Measures the first glyph's quad in two ways: its width on screen in design units, and the
  // width of its picture in page pixels. The u coordinates are fractions of the page, hence the
  // factor kPageSize.
  auto glyphOf = [&](const test::RecordingRenderer::Call& c) {
    return std::pair{c.vertices[1].x - c.vertices[0].x, (c.vertices[1].u - c.vertices[0].u) * GlyphAtlas::kPageSize};
  };
  auto [unitsAt1, pixelsAt1] = glyphOf(renderer.calls[0]);
  const int uploads = renderer.uploads;

  // 2560 / 1280 gives a scale of 2: a glyph should cover the same design units with twice the
  // pixels.
  Fit fit = Fit::compute({1280, 720}, {2560, 1440});
  director.setFit(fit);
  render();
  auto [unitsAt2, pixelsAt2] = glyphOf(renderer.calls[0]);
  EXPECT_EQ(label->contentSize(), size);  // layout does not depend on the window
  EXPECT_NEAR(unitsAt2, unitsAt1, 1);
  EXPECT_NEAR(pixelsAt2, 2 * pixelsAt1, 2);
  // Both labels were rendered afresh before the first of them was drawn: one upload.
  EXPECT_EQ(renderer.uploads, uploads + 1);
}

TEST_F(LabelTest, OpacityAndTintReachEveryQuad) {
  auto parent = Node::create();
  parent->setCascadeOpacityEnabled(true);
  parent->setCascadeColorEnabled(true);
  parent->setOpacity(128);
  parent->setColor({255, 0, 255});
  scene->addChild(parent);
  auto label = Node::create<Label>("色", LabelStyle{.color = {200, 100, 50},
                                                    .outline = TextOutline{.color = {255, 255, 255}},
                                                    .shadow = TextShadow{.color = {0, 0, 0}, .opacity = 100}});
  parent->addChild(label);
  render();
  ASSERT_EQ(renderer.calls.size(), 3u);  // shadow, outline, letters
  // The shadow's own opacity is multiplied by the parent's: 100 * 128 / 255 is about 50. Black
  // stays black under any tint.
  EXPECT_EQ(renderer.calls[0].vertices[0].color, (Color4B{0, 0, 0, 50}));
  EXPECT_EQ(renderer.calls[1].vertices[0].color, (Color4B{255, 0, 255, 128}));
  // The tint works on each channel apart: 200 * 255 / 255 = 200, 100 * 0 / 255 = 0 and 50 * 255 /
  // 255 = 50. The letters have no opacity of their own here, so they take the parent's 128.
  EXPECT_EQ(renderer.calls[2].vertices[0].color, (Color4B{200, 0, 50, 128}));
}

}  // namespace
}  // namespace eng
