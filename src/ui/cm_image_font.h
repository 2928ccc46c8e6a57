#pragma once
// A number font drawn from one strip picture of equal cells, one cell per listed character. It
// works on bytes: each byte of a text takes one cell's width, and a byte that is no glyph leaves
// its cell empty. Its content size spans the whole text, so an anchor of (0.5, 0.5) centres it.
// It can also count a shown value up or down.

#include <map>
#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace game {

class CMImageFont : public eng::Node {
 public:
  // `characters` lists the glyphs separated by ",", cell 1 first ("0,1,2,3,4,5,6,7,8,9,w,x").
  CMImageFont(std::string_view imagePath, std::string_view characters);

  void setString(std::string_view text);
  // The text last set.
  const std::string& getString() const { return text_; }
  // Shows base, then counts towards base + add by `step` every `interval` seconds and ends on
  // base + add exactly. The values shown after base are base + 2 step, base + 3 step, ...
  void addNum(double base, double add, double interval = 0.01, double step = 1);
  // One tick of the count-up.
  void showAddView(double offset, double step, double interval);

  double BaseNum = 0;
  double AddNum = 0;
  int cellCount() const { return cells_; }

 private:
  std::string image_;
  std::string text_;
  std::map<char, int> glyphs_;  // byte -> cell, from 1
  int cells_ = 0;
  uint64_t countUp_ = 0;  // the count-up now running; an older one's ticks stop
};

// A number as the count-up shows it: at most 14 significant digits, a whole number without a
// decimal point, never a locale's separators.
std::string formatCount(double value);

}  // namespace game
