/*
 * Measures each paragraph once as if it were a single line, then cuts it into lines and shifts
 * every line's positions back to start at zero. layoutText() filters the text, splits it at "\n"
 * and lets layoutParagraph() append to one shared TextLayout, so line ranges index the characters
 * of the whole text.
 */
#include "engine/text/text_layout.h"

#include <string>

#include "engine/base/utf8.h"
#include "engine/text/font.h"

namespace eng {
namespace {

bool isBlank(char32_t c) { return c == U' ' || c == U'\t'; }

// Punctuation that must not begin a line, and opening marks that must not end one.
bool mayNotStartLine(char32_t c) {
  static constexpr std::u32string_view kClosing = U"，。、；：？！）》」』】〉〕”’…·—～%,.;:?!)]}";
  return kClosing.find(c) != std::u32string_view::npos;
}
bool mayNotEndLine(char32_t c) {
  static constexpr std::u32string_view kOpening = U"（《「『【〈〔“‘([{";
  return kOpening.find(c) != std::u32string_view::npos;
}

// A break needs a blank before it or a wide character on either side: "ab cd" can break only
// before "c".
bool canBreakBefore(char32_t prev, char32_t cur) {
  if (isBlank(cur) || mayNotStartLine(cur) || mayNotEndLine(prev)) return false;
  return isBlank(prev) || isWideChar(prev) || isWideChar(cur);
}

void layoutParagraph(std::u32string_view p, const Font& font, double wrap, TextLayout& out) {
  const size_t n = p.size();
  // start[k]: where character k is drawn if the paragraph were one line; end[k]: its pen after it.
  std::vector<double> start(n), end(n);
  double pen = 0;
  for (size_t k = 0; k < n; ++k) {
    if (k > 0) pen += font.kerning(p[k - 1], p[k]);
    start[k] = pen;
    pen += font.advance(p[k]);
    end[k] = pen;
  }
  if (n == 0) {
    // An empty paragraph still makes a line, so "a\n\nb" gives three.
    out.lines.push_back({out.chars.size(), out.chars.size(), 0});
    return;
  }
  constexpr double kSlack = 1e-6;
  size_t a = 0;
  while (a < n) {
    size_t b = n;
    size_t lastBreak = 0;
    if (wrap > 0) {
      for (size_t j = a + 1; j < n; ++j) {
        if (canBreakBefore(p[j - 1], p[j])) lastBreak = j;
        // Blanks may hang past the edge; anything else that overflows ends the line.
        if (!isBlank(p[j]) && end[j] - start[a] > wrap + kSlack) {
          // With no break found, the word is cut at j. Since j is at least a + 1, every line takes
          // a character and the loop ends.
          b = lastBreak > a ? lastBreak : j;
          break;
        }
      }
    }
    const bool wrapped = b < n;
    size_t e = b;
    if (wrapped)
      while (e > a && isBlank(p[e - 1])) --e;
    TextLine line{out.chars.size(), out.chars.size(), e > a ? end[e - 1] - start[a] : 0};
    for (size_t k = a; k < e; ++k) out.chars.push_back({p[k], start[k] - start[a]});
    line.last = out.chars.size();
    out.lines.push_back(line);
    if (line.width > out.width) out.width = line.width;
    a = b;
  }
}

}  // namespace

TextLayout layoutText(std::u32string_view text, const Font& font, double wrapWidth) {
  std::u32string clean;
  clean.reserve(text.size());
  for (char32_t c : text)
    if (c >= 0x20 || c == U'\n' || c == U'\t') clean.push_back(c);

  TextLayout out;
  if (clean.empty()) return out;
  std::u32string_view rest = clean;
  while (true) {
    size_t nl = rest.find(U'\n');
    layoutParagraph(rest.substr(0, nl), font, wrapWidth, out);
    if (nl == std::u32string_view::npos) break;
    rest = rest.substr(nl + 1);
  }
  return out;
}

}  // namespace eng
