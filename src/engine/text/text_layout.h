#pragma once
// Breaks text into lines and places each character on its line, in design units. Lines break at
// "\n", and, when a wrap width is given, between any two Chinese characters and at blanks between
// Latin words (a word longer than the line is cut). Blanks keep their width, except where a line
// is wrapped at them.

#include <string_view>
#include <vector>

namespace eng {

class Font;

struct LaidChar {
  char32_t cp = 0;
  double x = 0;  // pen position from the start of its line
};

struct TextLine {
  size_t first = 0;  // range of `chars` on this line
  size_t last = 0;
  double width = 0;
};

struct TextLayout {
  std::vector<LaidChar> chars;
  std::vector<TextLine> lines;
  double width = 0;  // the widest line
};

// `wrapWidth` <= 0 breaks only at "\n". Control characters other than "\n" and tabs are dropped.
TextLayout layoutText(std::u32string_view text, const Font& font, double wrapWidth);

}  // namespace eng
