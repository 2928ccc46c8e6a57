#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/text/font.h"

namespace eng {
namespace {

// Transparent pixels between glyphs, so that filtering never picks up a neighbour.
constexpr int kGap = 2;

uint64_t currentFrame() {
  Director* d = Director::current();
  return d ? d->frameIndex() : 0;
}

}  // namespace

// Glyphs are white; only their coverage is kept, a quarter of the page's pixels, and turned into
// pixels for each upload.
struct GlyphAtlas::Page {
  std::vector<uint8_t> coverage;
  int shelfX = kGap, shelfY = kGap, shelfHeight = 0;
  bool dirty = true;
  // What changed since the last upload.
  int dirtyX0 = kPageSize, dirtyY0 = kPageSize, dirtyX1 = 0, dirtyY1 = 0;
  std::shared_ptr<Texture> texture;
  Renderer* uploadedFor = nullptr;

  Page() : coverage(static_cast<size_t>(kPageSize) * kPageSize, 0) {}

  // White pixels with the coverage as alpha, for a rectangle of the page.
  std::vector<uint8_t> pixels(int x, int y, int width, int height) const {
    std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4, 255);
    for (int row = 0; row < height; ++row)
      for (int col = 0; col < width; ++col)
        out[(static_cast<size_t>(row) * width + col) * 4 + 3] =
            coverage[static_cast<size_t>(y + row) * kPageSize + x + col];
    return out;
  }
};

GlyphAtlas::GlyphAtlas() = default;
GlyphAtlas::~GlyphAtlas() = default;

bool GlyphAtlas::place(Page& page, int width, int height, int& x, int& y) {
  if (page.shelfX + width + kGap > kPageSize) {
    page.shelfY += page.shelfHeight + kGap;
    page.shelfX = kGap;
    page.shelfHeight = 0;
  }
  if (page.shelfX + width + kGap > kPageSize || page.shelfY + height + kGap > kPageSize) return false;
  x = page.shelfX;
  y = page.shelfY;
  page.shelfX += width + kGap;
  page.shelfHeight = std::max(page.shelfHeight, height);
  return true;
}

const Glyph& GlyphAtlas::glyph(const Font& font, char32_t cp) {
  auto key = std::make_pair(&font, cp);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  GlyphBitmap bitmap = font.render(cp);
  Glyph g{.left = bitmap.left, .top = bitmap.top};
  if (bitmap.width > 0 && bitmap.width + 2 * kGap <= kPageSize && bitmap.height + 2 * kGap <= kPageSize) {
    int x = 0, y = 0;
    if (pages_.empty() || !place(*pages_.back(), bitmap.width, bitmap.height, x, y)) {
      pages_.push_back(std::make_unique<Page>());
      place(*pages_.back(), bitmap.width, bitmap.height, x, y);
    }
    Page& page = *pages_.back();
    for (int row = 0; row < bitmap.height; ++row)
      for (int col = 0; col < bitmap.width; ++col)
        page.coverage[static_cast<size_t>(y + row) * kPageSize + x + col] =
            bitmap.coverage[static_cast<size_t>(row) * bitmap.width + col];
    page.dirty = true;
    page.dirtyX0 = std::min(page.dirtyX0, x), page.dirtyY0 = std::min(page.dirtyY0, y);
    page.dirtyX1 = std::max(page.dirtyX1, x + bitmap.width), page.dirtyY1 = std::max(page.dirtyY1, y + bitmap.height);
    g.page = static_cast<int>(pages_.size()) - 1;
    g.x = x, g.y = y, g.width = bitmap.width, g.height = bitmap.height;
  }
  return glyphs_.emplace(key, g).first->second;
}

const Texture* GlyphAtlas::texture(int index, Renderer& renderer) {
  if (index < 0 || index >= pageCount()) return nullptr;
  Page& page = *pages_[index];
  const bool current = page.texture && page.uploadedFor == &renderer;
  if (current && page.dirty && page.dirtyX1 > page.dirtyX0) {
    // Only glyphs were added, on pixels no drawn glyph uses, so earlier quads of this frame are
    // unaffected by changing the texture in place.
    const int w = page.dirtyX1 - page.dirtyX0, h = page.dirtyY1 - page.dirtyY0;
    const std::vector<uint8_t> from = page.pixels(page.dirtyX0, page.dirtyY0, w, h);
    if (renderer.updateBackendTexture(page.texture->backendHandle(), page.dirtyX0, page.dirtyY0, w, h, from.data(),
                                      w * 4)) {
      page.dirty = false;
      page.dirtyX0 = page.dirtyY0 = kPageSize, page.dirtyX1 = page.dirtyY1 = 0;
      ++uploads_;
    }
  }
  if (page.dirty || !current) {
    dropOldTextures();
    // Triangles queued earlier in this frame may still point at the old texture.
    if (page.texture) retired_.push_back({std::move(page.texture), currentFrame()});
    page.texture = renderer.createTexture("glyphs#" + std::to_string(index),
                                          page.pixels(0, 0, kPageSize, kPageSize).data(), kPageSize, kPageSize);
    page.uploadedFor = &renderer;
    page.dirty = false;
    page.dirtyX0 = page.dirtyY0 = kPageSize, page.dirtyX1 = page.dirtyY1 = 0;
    ++uploads_;
  }
  return page.texture.get();
}

void GlyphAtlas::dropOldTextures() {
  const uint64_t now = currentFrame();
  std::erase_if(retired_, [now](const Retired& r) { return r.frame < now; });
  // Without stepping (a test drawing frame after frame) the frame never advances: keep a few.
  constexpr size_t kKeep = 16;
  if (retired_.size() > kKeep) retired_.erase(retired_.begin(), retired_.end() - kKeep);
}

}  // namespace eng
