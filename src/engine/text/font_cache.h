#pragma once
// The fonts of the running game, opened once per face and size, and the atlas of their rendered
// glyphs. Text is measured with the face at its design size and drawn with glyphs rendered at the
// design size times the display scale; when that scale changes, the glyphs are rendered afresh.
// Measuring and drawing share one opened face wherever their pixel sizes agree (at scale 1,
// always): each opened face holds about a megabyte of the font's tables.

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/base/current.h"
#include "engine/scene/handle.h"
#include "engine/text/font.h"
#include "engine/text/font_face.h"
#include "engine/text/glyph_atlas.h"

namespace eng {

class Label;

class FontCache : public Current<FontCache> {
 public:
  FontCache();
  ~FontCache();

  // The face at a design size, for measuring. nullptr, reported once as a missing file, when the
  // face cannot be opened.
  const Font* metrics(const FontFace& face, int size);
  // The face for drawing text of `size` design units with an outline of `outline` design units
  // (0: none), at the current display scale.
  const Font* raster(const FontFace& face, int size, double outline);
  // Display pixels per design unit that glyphs are rendered for.
  double rasterScale() const { return scale_; }
  // Changes whenever the glyphs were dropped for a new scale.
  uint64_t generation() const { return generation_; }
  GlyphAtlas& atlas() { return *atlas_; }

  // Follows the display scale of the running director. When it changed, drops the glyphs and
  // renders those of every label on screen again before any of them is drawn, so that each page
  // is uploaded once.
  void syncScale();
  // Labels on screen register so that a new scale reaches them all at once.
  void track(Handle<Label> label);

 private:
  using Key = std::tuple<FontFace, int, int>;  // face, pixel size, outline pixels
  const Font* open(const FontFace& face, int size, int outline);

  std::map<Key, std::unique_ptr<Font>> fonts_;
  std::unique_ptr<GlyphAtlas> atlas_;
  // The atlas of the previous scale, whose textures queued triangles may still use.
  std::unique_ptr<GlyphAtlas> previousAtlas_;
  std::vector<Handle<Label>> labels_;
  double scale_ = 1;
  uint64_t generation_ = 0;
};

}  // namespace eng
