/*
 * Lays out UTF-8 text into a content size and turns it into textured quads that are drawn in
 * batches. Setters that can change the text's measure run relayout(), which measures with the
 * design-size font, sets the content size and calls renderGlyphs(); the alignment and shadow
 * setters only mark the quads stale. renderGlyphs() fetches glyphs from the current FontCache's
 * atlas and stores quads in local design units, sorted by layer and page. draw() rebuilds stale
 * quads, then transforms, colours and submits them, so colours never need a rebuild.
 */
#include "engine/text/label.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/utf8.h"
#include "engine/text/font_cache.h"

namespace eng {
namespace {

// 16383 quads use 65532 vertices, so the highest index, 65531, still fits in uint16_t.
constexpr size_t kMaxQuadsPerCall = 65536 / 4 - 1;  // 16-bit indices

// Scales one 0..255 value by another, rounding down: 255 leaves the other unchanged, and 160 with
// 128 gives 80.
uint8_t mul(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }

// Logs a missing cache only the first time and still returns nullptr, so callers must check.
FontCache* fontCache() {
  FontCache* c = FontCache::current();
  if (!c) {
    static bool told = false;
    if (!told) logError("a label was used without a font cache");
    told = true;
  }
  return c;
}

}  // namespace

Label::Label(std::string_view text, LabelStyle style) : text_(text), style_(std::move(style)) {
  setAnchorPoint({0.5, 0.5});
  relayout();
}

Label::~Label() = default;

void Label::setText(std::string_view utf8) {
  if (utf8 == text_) return;
  text_.assign(utf8);
  relayout();
}

void Label::setStyle(LabelStyle style) {
  style_ = std::move(style);
  relayout();
}

void Label::setFont(FontFace face) {
  style_.font = std::move(face);
  relayout();
}

void Label::setFontSize(int size) {
  style_.size = size;
  relayout();
}

// Quads carry no colour and draw() reads the style each time, so nothing is invalidated here.
void Label::setTextColor(Color3B color) { style_.color = color; }

void Label::setOutline(std::optional<TextOutline> outline) {
  style_.outline = outline;
  relayout();
}

// The shadow does not count towards the content size, so the layout stands and the next draw()
// rebuilds the quads.
void Label::setShadow(std::optional<TextShadow> shadow) {
  style_.shadow = shadow;
  glyphsValid_ = false;
}

void Label::setAlignment(TextAlign align, TextVAlign verticalAlign) {
  style_.align = align;
  style_.verticalAlign = verticalAlign;
  glyphsValid_ = false;
}

void Label::setDimensions(Size dimensions) {
  style_.dimensions = dimensions;
  relayout();
}

void Label::setLineSpacing(double spacing) {
  style_.lineSpacing = spacing;
  relayout();
}

void Label::relayout() {
  layout_ = {};
  ascent_ = lineHeight_ = 0;
  quads_.clear();
  glyphsValid_ = false;
  const Size dims = style_.dimensions;
  Size natural;
  // An empty label may exist before any font cache does, so only one with text reports the lack.
  FontCache* cache = text_.empty() ? FontCache::current() : fontCache();
  const Font* font = cache ? cache->metrics(style_.font, style_.size) : nullptr;
  if (font) {
    ascent_ = font->ascent();
    lineHeight_ = font->lineHeight();
    const double pad = style_.outline ? style_.outline->width : 0;
    // The outline takes its width from both sides: a box 100 wide with an outline of 2 wraps at
    // 96. The floor of 1 keeps a narrow box from reaching 0, the value used for no wrapping.
    const double wrap = dims.width > 0 ? std::max(dims.width - 2 * pad, 1.0) : 0;
    std::vector<char32_t> cps = decodeUtf8(text_);
    layout_ = layoutText(std::u32string_view(cps.data(), cps.size()), *font, wrap);
    if (!layout_.lines.empty()) {
      const auto n = static_cast<double>(layout_.lines.size());
      // Spacing lies only between lines: three lines of height 30, spacing 4 and outline 2 give 90
      // + 8 + 4 = 102.
      natural = {layout_.width + 2 * pad, n * lineHeight_ + (n - 1) * style_.lineSpacing + 2 * pad};
    }
  }
  // Must come before renderGlyphs(), because lineOrigin() aligns the lines inside contentSize().
  setContentSize({dims.width > 0 ? dims.width : natural.width, dims.height > 0 ? dims.height : natural.height});
  // Rendered now rather than while drawing, so that a frame uploads each changed page once.
  if (cache && !layout_.lines.empty()) {
    cache->syncScale();
    renderGlyphs();
  }
}

Vec2 Label::lineOrigin(size_t line) const {
  const double pad = style_.outline ? style_.outline->width : 0;
  const Size box = contentSize();
  const auto n = static_cast<double>(layout_.lines.size());
  const double textHeight = n * lineHeight_ + (n - 1) * style_.lineSpacing;
  const double innerWidth = box.width - 2 * pad;
  const double innerHeight = box.height - 2 * pad;
  const double w = layout_.lines[line].width;
  double x = pad;
  if (style_.align == TextAlign::Center) x += (innerWidth - w) / 2;
  if (style_.align == TextAlign::Right) x += innerWidth - w;
  double top = box.height - pad;
  if (style_.verticalAlign == TextVAlign::Center) top -= (innerHeight - textHeight) / 2;
  if (style_.verticalAlign == TextVAlign::Bottom) top -= innerHeight - textHeight;
  // With y up, later lines lie lower. In a top-aligned box 100 high, with no outline, line height
  // 30, spacing 4 and ascent 20, the first baseline is at 80 and the second at 46.
  return {x, top - static_cast<double>(line) * (lineHeight_ + style_.lineSpacing) - ascent_};
}

void Label::renderGlyphs() {
  quads_.clear();
  // Set before the early returns, so a font that fails to open is not retried on every draw.
  glyphsValid_ = true;
  FontCache* cache = FontCache::current();
  if (!cache || layout_.lines.empty()) return;
  generation_ = cache->generation();
  const Font* fill = cache->raster(style_.font, style_.size, 0);
  const Font* stroke = style_.outline ? cache->raster(style_.font, style_.size, style_.outline->width) : nullptr;
  if (!fill) return;
  GlyphAtlas& atlas = cache->atlas();
  // Glyph pixels map one to one onto display pixels.
  const double unit = 1.0 / cache->rasterScale();
  constexpr double kPage = GlyphAtlas::kPageSize;
  auto emit = [&](Layer layer, const Font& font, char32_t cp, Vec2 pen) {
    const Glyph& g = atlas.glyph(font, cp);
    if (g.page < 0) return;
    // At a raster scale of 2 a unit is 0.5, so a glyph 3 pixels right of the pen starts 1.5 design
    // units from it.
    const double x0 = pen.x + g.left * unit, y1 = pen.y + g.top * unit;
    quads_.push_back({layer, g.page, static_cast<float>(x0), static_cast<float>(y1 - g.height * unit),
                      static_cast<float>(x0 + g.width * unit), static_cast<float>(y1), static_cast<float>(g.x / kPage),
                      static_cast<float>(g.y / kPage), static_cast<float>((g.x + g.width) / kPage),
                      static_cast<float>((g.y + g.height) / kPage)});
  };
  for (size_t i = 0; i < layout_.lines.size(); ++i) {
    const Vec2 origin = lineOrigin(i);
    const TextLine& line = layout_.lines[i];
    for (size_t k = line.first; k < line.last; ++k) {
      const LaidChar& ch = layout_.chars[k];
      const Vec2 pen{origin.x + ch.x, origin.y};
      emit(Layer::Fill, *fill, ch.cp, pen);
      if (stroke) emit(Layer::Outline, *stroke, ch.cp, pen);
      // An outlined label casts its shadow from the stroked glyphs, so the shadow is as wide as
      // the outline.
      if (style_.shadow) emit(Layer::Shadow, stroke ? *stroke : *fill, ch.cp, pen + style_.shadow->offset);
    }
  }
  // Layer order puts shadows behind outlines and outlines behind letters across the whole label;
  // grouping by page within a layer keeps draw calls few.
  std::stable_sort(quads_.begin(), quads_.end(), [](const Quad& a, const Quad& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.page < b.page;
  });
}

void Label::onEnter() {
  Node::onEnter();
  FontCache* cache = FontCache::current();
  // Entering the scene again under the same cache must not register the label twice.
  if (cache && cache != trackedBy_) {
    cache->track(handle<Label>());
    trackedBy_ = cache;
  }
}

void Label::draw(Renderer& renderer, const DrawState& state) {
  if (layout_.lines.empty()) return;
  FontCache* cache = FontCache::current();
  if (!cache) return;
  cache->syncScale();
  // The generation check catches labels that syncScale() did not render again, such as those not
  // running when the scale changed.
  if (!glyphsValid_ || generation_ != cache->generation()) renderGlyphs();
  if (quads_.empty()) return;

  const Affine& m = state.world;
  const double scale = cache->rasterScale();
  // An unscaled, unrotated label lands each glyph on whole display pixels, which keeps it sharp.
  const bool snap =
      std::abs(m.a - 1) < 1e-9 && std::abs(m.d - 1) < 1e-9 && std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9;
  auto layerColor = [&](Layer layer) {
    Color3B c = style_.color;
    uint8_t a = state.opacity;
    // Outline and shadow quads exist only while the style holds that option, since changing either
    // clears or invalidates the quads; that makes these dereferences valid.
    if (layer == Layer::Outline) c = style_.outline->color;
    if (layer == Layer::Shadow) c = style_.shadow->color, a = mul(a, style_.shadow->opacity);
    c = modulate(c, state.color);
    return Color4B{c.r, c.g, c.b, a};
  };

  size_t i = 0;
  while (i < quads_.size()) {
    const Layer layer = quads_[i].layer;
    const int page = quads_[i].page;
    size_t end = i;
    while (end < quads_.size() && end - i < kMaxQuadsPerCall && quads_[end].layer == layer && quads_[end].page == page)
      ++end;
    const Texture* texture = cache->atlas().texture(page, renderer);
    const Color4B color = layerColor(layer);
    vertices_.clear();
    for (size_t q = i; q < end; ++q) {
      const Quad& g = quads_[q];
      double dx = 0, dy = 0;
      if (snap) {
        const double left = m.tx + g.x0, top = m.ty + g.y1;
        // At scale 2 a left edge at 10.3 is pixel 20.6, which rounds to 21, or 10.5 units, so dx
        // is 0.2. The whole quad shifts and keeps its size.
        dx = std::round(left * scale) / scale - left;
        dy = std::round(top * scale) / scale - top;
      }
      auto corner = [&](double x, double y, float u, float v) {
        const Vec2 p = m.apply({x + dx, y + dy});
        vertices_.push_back({static_cast<float>(p.x), static_cast<float>(p.y), u, v, color});
      };
      // Top-left, top-right, bottom-right, bottom-left: the index pattern below relies on this
      // order.
      corner(g.x0, g.y1, g.u0, g.v0);
      corner(g.x1, g.y1, g.u1, g.v0);
      corner(g.x1, g.y0, g.u1, g.v1);
      corner(g.x0, g.y0, g.u0, g.v1);
    }
    const size_t quads = end - i;
    // The pattern is the same for every batch, so the list only grows and each call passes the
    // part it needs. The second quad adds 4, 5, 6, 4, 6, 7.
    while (indices_.size() < quads * 6) {
      const auto base = static_cast<uint16_t>(indices_.size() / 6 * 4);
      for (uint16_t k : {0, 1, 2, 0, 2, 3}) indices_.push_back(static_cast<uint16_t>(base + k));
    }
    if (texture) renderer.drawTriangles(texture, vertices_, std::span(indices_.data(), quads * 6), BlendFunc::alpha());
    i = end;
  }
}

}  // namespace eng
