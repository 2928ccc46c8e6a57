#pragma once
// Names a typeface: a font file and the face inside it (a collection holds several).

#include <compare>
#include <string>

namespace eng {

struct FontFace {
  std::string file;
  int index = 0;
  auto operator<=>(const FontFace&) const = default;
};

// The face of every text label: a bold CJK sans serif with full common Chinese coverage.
inline FontFace labelFont() { return {.file = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", .index = 2}; }
// The display face for lettering.
inline FontFace letteringFont() {
  return {.file = "/usr/share/fonts/truetype/smiley-sans/SmileySans-Oblique.ttf", .index = 0};
}

}  // namespace eng
