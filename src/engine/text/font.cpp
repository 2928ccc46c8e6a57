#include "engine/text/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace eng {
namespace {

// One opened face, shared by the fonts of every size and outline made from it while any of them
// lives: each opened face holds about a megabyte of the font's tables (several for a CJK
// collection), while switching its size or stroke costs little. The last size and stroke set are
// remembered, so that text of one font in a row switches nothing.
struct SharedFace {
  TTF_Font* font = nullptr;
  int size = 0;
  int outline = 0;
  ~SharedFace() {
    if (font) TTF_CloseFont(font);
    TTF_Quit();
  }
  void use(int pixelSize, int stroke) {
    if (size != pixelSize) {
      TTF_SetFontSize(font, pixelSize);
      size = pixelSize;
    }
    if (outline != stroke) {
      TTF_SetFontOutline(font, stroke);
      outline = stroke;
    }
  }
};

// Faces in use, by file and index; the fonts hold them.
std::map<FontFace, std::weak_ptr<SharedFace>>& openFaces() {
  static std::map<FontFace, std::weak_ptr<SharedFace>> faces;
  return faces;
}

std::shared_ptr<SharedFace> openFace(const FontFace& face, int pixelSize) {
  auto& faces = openFaces();
  if (auto it = faces.find(face); it != faces.end())
    if (auto shared = it->second.lock()) return shared;
  if (TTF_Init() != 0) return nullptr;
  auto shared = std::make_shared<SharedFace>();  // from here on, its destructor balances TTF_Init
  shared->font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
  if (!shared->font) return nullptr;
  shared->size = pixelSize;
  TTF_SetFontHinting(shared->font, TTF_HINTING_LIGHT);
  TTF_SetFontKerning(shared->font, 1);
  std::erase_if(faces, [](const auto& entry) { return entry.second.expired(); });
  faces[face] = shared;
  return shared;
}

}  // namespace

struct Font::Impl {
  std::shared_ptr<SharedFace> face;
  // Layout asks for the same advances again and again, and a switch of size or stroke on the
  // shared face forgets the face's own glyph cache.
  mutable std::map<char32_t, int> advances;
};

std::unique_ptr<Font> Font::open(const FontFace& face, int pixelSize, int outline) {
  pixelSize = std::max(1, pixelSize);
  auto shared = openFace(face, pixelSize);
  if (!shared) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->face = std::move(shared);
  return std::make_unique<Font>(OpenKey{std::move(impl)}, pixelSize, std::max(0, outline));
}

Font::Font(OpenKey key, int pixelSize, int outline)
    : impl_(std::move(key.impl)), pixelSize_(pixelSize), outline_(outline) {
  // Read unstroked: the stroke changes the face's reported ascent.
  impl_->face->use(pixelSize_, 0);
  TTF_Font* f = impl_->face->font;
  ascent_ = TTF_FontAscent(f);
  descent_ = -TTF_FontDescent(f);
  lineHeight_ = TTF_FontLineSkip(f);
}

Font::~Font() = default;

int Font::advance(char32_t cp) const {
  if (auto it = impl_->advances.find(cp); it != impl_->advances.end()) return it->second;
  impl_->face->use(pixelSize_, outline_);
  int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
  if (TTF_GlyphMetrics32(impl_->face->font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv) != 0) adv = 0;
  impl_->advances.emplace(cp, adv);
  return adv;
}

int Font::kerning(char32_t left, char32_t right) const {
  impl_->face->use(pixelSize_, outline_);
  return TTF_GetFontKerningSizeGlyphs32(impl_->face->font, static_cast<Uint32>(left), static_cast<Uint32>(right));
}

GlyphBitmap Font::render(char32_t cp) const {
  GlyphBitmap out;
  if (cp == U' ' || cp == U'\t' || cp == 0x3000 || cp == 0xA0) return out;
  impl_->face->use(pixelSize_, outline_);
  TTF_Font* font = impl_->face->font;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
  TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv);
  SDL_Surface* s = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
  if (!s) return out;
  // Blended glyphs come as 32-bit pixels with alpha in the top byte; anything else is converted.
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    s = converted;
    if (!s) return out;
  }
  SDL_LockSurface(s);
  const auto* px = static_cast<const uint8_t*>(s->pixels);
  auto alphaAt = [&](int x, int y) {
    uint32_t p = 0;
    std::memcpy(&p, px + static_cast<size_t>(y) * s->pitch + static_cast<size_t>(x) * 4, 4);
    return static_cast<uint8_t>(p >> 24);
  };
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (alphaAt(x, y)) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 >= 0) {
    out.width = x1 - x0 + 1;
    out.height = y1 - y0 + 1;
    // The rendered surface starts at the pen, or at the glyph's left edge when that lies left of
    // the pen; the baseline is `ascent` rows down, and a stroke widens both by the outline.
    out.left = x0 + std::min(0, minx) - outline_;
    out.top = ascent_ + outline_ - y0;
    out.coverage.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x)
        out.coverage[static_cast<size_t>(y) * out.width + x] = alphaAt(x0 + x, y0 + y);
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return out;
}

}  // namespace eng
