#include "engine/text/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

namespace eng {

struct Font::Impl {
  TTF_Font* font = nullptr;
  ~Impl() {
    if (font) TTF_CloseFont(font);
    TTF_Quit();
  }
};

std::unique_ptr<Font> Font::open(const FontFace& face, int pixelSize, int outline) {
  if (TTF_Init() != 0) return nullptr;
  auto impl = std::make_unique<Impl>();  // from here on, its destructor balances TTF_Init
  impl->font = TTF_OpenFontIndex(face.file.c_str(), std::max(1, pixelSize), face.index);
  if (!impl->font) return nullptr;
  TTF_SetFontHinting(impl->font, TTF_HINTING_LIGHT);
  TTF_SetFontKerning(impl->font, 1);
  return std::make_unique<Font>(OpenKey{std::move(impl)}, pixelSize, std::max(0, outline));
}

Font::Font(OpenKey key, int pixelSize, int outline)
    : impl_(std::move(key.impl)), pixelSize_(pixelSize), outline_(outline) {
  // Read before stroking: the stroke changes the face's reported ascent.
  ascent_ = TTF_FontAscent(impl_->font);
  descent_ = -TTF_FontDescent(impl_->font);
  lineHeight_ = TTF_FontLineSkip(impl_->font);
  if (outline_ > 0) TTF_SetFontOutline(impl_->font, outline_);
}

Font::~Font() = default;

int Font::advance(char32_t cp) const {
  int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
  if (TTF_GlyphMetrics32(impl_->font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv) != 0) return 0;
  return adv;
}

int Font::kerning(char32_t left, char32_t right) const {
  return TTF_GetFontKerningSizeGlyphs32(impl_->font, static_cast<Uint32>(left), static_cast<Uint32>(right));
}

GlyphBitmap Font::render(char32_t cp) const {
  GlyphBitmap out;
  if (cp == U' ' || cp == U'\t' || cp == 0x3000 || cp == 0xA0) return out;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
  TTF_GlyphMetrics32(impl_->font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv);
  SDL_Surface* s = TTF_RenderGlyph32_Blended(impl_->font, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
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
