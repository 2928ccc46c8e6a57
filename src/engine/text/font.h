#pragma once
// One typeface opened at one pixel size, optionally stroked with an outline: metrics for laying
// text out and single glyphs rendered as coverage bitmaps for the glyph atlas.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/text/font_face.h"

namespace eng {

// A rendered glyph: coverage (0..255) per pixel, and where its top-left pixel lies against the pen
// position on the baseline (x to the right, y up).
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  std::vector<uint8_t> coverage;  // row-major, top row first
};

class Font {
 public:
  // Use FontCache::font; opening fails when the file or face is missing.
  static std::unique_ptr<Font> open(const FontFace& face, int pixelSize, int outline);
  struct Impl;
  struct OpenKey {
    std::unique_ptr<Impl> impl;
  };
  // Only open() can make the key.
  Font(OpenKey key, int pixelSize, int outline);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int pixelSize() const { return pixelSize_; }
  int outline() const { return outline_; }
  // Of the unstroked face: the pen rises `ascent` above the baseline, falls `descent` (positive)
  // below it, and lines are `lineHeight` apart.
  int ascent() const { return ascent_; }
  int descent() const { return descent_; }
  int lineHeight() const { return lineHeight_; }
  int advance(char32_t cp) const;
  int kerning(char32_t left, char32_t right) const;
  // The glyph's pixels; an empty bitmap for blanks. A code point the face lacks draws as the face's
  // missing-glyph box, so that a gap in coverage shows. With an outline the bitmap is the stroke,
  // `outline` pixels wider on every side.
  GlyphBitmap render(char32_t cp) const;

 private:
  std::unique_ptr<Impl> impl_;
  int pixelSize_;
  int outline_;
  int ascent_ = 0;
  int descent_ = 0;
  int lineHeight_ = 0;
};

}  // namespace eng
