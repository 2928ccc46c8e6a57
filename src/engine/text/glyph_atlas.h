#pragma once
// The glyphs of every label, rendered once per font and size into a few shared page textures, so
// that labels draw as quads from those pages and batch with each other.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

class Font;
class Renderer;
class Texture;

// Where a glyph lies in the atlas and how it sits on the pen.
struct Glyph {
  int page = -1;                            // -1: nothing to draw (a blank, or a glyph too large for a page)
  int x = 0, y = 0, width = 0, height = 0;  // pixels in the page, origin top-left
  int left = 0, top = 0;                    // the top-left pixel against the pen on the baseline, y up
};

class GlyphAtlas {
 public:
  static constexpr int kPageSize = 1024;

  GlyphAtlas();
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The glyph of `font`, rendered into a page the first time it is asked for.
  const Glyph& glyph(const Font& font, char32_t cp);
  // The page as a texture of `renderer`; uploaded again only when glyphs were added since.
  // Stays valid until the end of the frame even if a later label adds glyphs to the page.
  const Texture* texture(int page, Renderer& renderer);

  size_t glyphCount() const { return glyphs_.size(); }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  // How many times pages were uploaded, for tests and statistics.
  uint64_t uploadCount() const { return uploads_; }

 private:
  struct Page;
  bool place(Page& page, int width, int height, int& x, int& y);
  void dropOldTextures();

  std::map<std::pair<const Font*, char32_t>, Glyph> glyphs_;
  std::vector<std::unique_ptr<Page>> pages_;
  struct Retired {
    std::shared_ptr<Texture> texture;
    uint64_t frame;
  };
  std::vector<Retired> retired_;
  uint64_t uploads_ = 0;
};

}  // namespace eng
