#include "engine/text/font_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/text/label.h"

namespace eng {
namespace {

// Generations count across every cache, so a label drawn under a cache other than the one it was
// rendered for renders again.
uint64_t nextGeneration() {
  static uint64_t counter = 0;
  return ++counter;
}

double displayScale() {
  Director* d = Director::current();
  double s = d ? d->fit().scale : 1;
  return std::clamp(std::isfinite(s) ? s : 1.0, 0.05, 16.0);
}

}  // namespace

FontCache::FontCache()
    : atlas_(std::make_unique<GlyphAtlas>()), scale_(displayScale()), generation_(nextGeneration()) {}
FontCache::~FontCache() = default;

const Font* FontCache::open(const FontFace& face, int size, int outline) {
  Key key{face, size, outline};
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    auto font = Font::open(face, size, outline);
    // A failure is kept too, so the file is not tried again for every label.
    if (!font) logMissingFile(face.file);
    it = fonts_.emplace(std::move(key), std::move(font)).first;
  }
  return it->second.get();
}

const Font* FontCache::metrics(const FontFace& face, int size) { return open(face, std::max(1, size), 0); }

const Font* FontCache::raster(const FontFace& face, int size, double outline) {
  int px = std::max(1, static_cast<int>(std::lround(size * scale_)));
  int stroke = outline > 0 ? std::max(1, static_cast<int>(std::lround(outline * scale_))) : 0;
  return open(face, px, stroke);
}

void FontCache::syncScale() {
  const double s = displayScale();
  if (s == scale_) return;
  scale_ = s;
  generation_ = nextGeneration();
  previousAtlas_ = std::move(atlas_);
  atlas_ = std::make_unique<GlyphAtlas>();
  // No caller keeps a font past its call, and the new atlas knows none of them: every size is
  // opened again when first asked for, so the sizes of the old scale are not kept.
  fonts_.clear();
  std::erase_if(labels_, [](const Handle<Label>& h) { return !h; });
  for (auto& h : labels_)
    if (Label* label = h.get(); label && label->isRunning()) label->renderGlyphs();
}

void FontCache::track(Handle<Label> label) { labels_.push_back(std::move(label)); }

}  // namespace eng
