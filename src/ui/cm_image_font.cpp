/*
 * Turns text into a row of glyph sprites cut from one strip and animates a number by setting that
 * text again on a timer. The constructor maps bytes to cells, setString rebuilds the children from
 * that map, and the count-up formats each value for setString. Each unfinished tick schedules the
 * next, and a shared run counter decides which ticks still count.
 */
#include "ui/cm_image_font.h"

#include <charconv>

#include "engine/action/perform_with_delay.h"
#include "ui/sprite_factory.h"

namespace game {

std::string formatCount(double value) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 14);
  if (ec != std::errc()) return "0";
  return std::string(buf, end);
}

CMImageFont::CMImageFont(std::string_view imagePath, std::string_view characters) : image_(imagePath) {
  setCascadeOpacityEnabled(true);
  int cell = 0;
  size_t from = 0;
  // The <= lets an empty last entry through, so "a,b," has three cells. An entry that is not one
  // byte long takes a cell but gets no glyph.
  while (from <= characters.size()) {
    size_t comma = characters.find(',', from);
    if (comma == std::string_view::npos) comma = characters.size();
    const std::string_view entry = characters.substr(from, comma - from);
    ++cell;
    if (entry.size() == 1) glyphs_.emplace(entry.front(), cell);
    from = comma + 1;
  }
  cells_ = cell;
}

void CMImageFont::setString(std::string_view text) {
  text_ = text;
  removeAllChildren();
  if (text.empty()) return;
  eng::Size cell;
  bool measured = false;
  for (size_t i = 0; i < text.size(); ++i) {
    auto it = glyphs_.find(text[i]);
    if (it == glyphs_.end()) continue;
    auto glyph = ZKcreateNumSprite(image_, it->second, cells_);
    if (!glyph) continue;
    if (!measured) {
      cell = glyph->contentSize();
      measured = true;
    }
    glyph->setAnchorPoint({0, 0});
    glyph->setPosition(static_cast<double>(i) * cell.width, 0);
    addChild(glyph);
  }
  setContentSize({cell.width * static_cast<double>(text.size()), cell.height});
}

void CMImageFont::addNum(double base, double add, double interval, double step) {
  BaseNum = base;
  AddNum = add;
  setString(formatCount(base));
  const uint64_t run = ++countUp_;
  eng::performWithDelay(this, interval, [this, run, step, interval] {
    if (run == countUp_) showAddView(step, step, interval);
  });
}

void CMImageFont::showAddView(double offset, double step, double interval) {
  offset += step;
  // With base 10, add 5 and step 2, the first tick has offset 4 and shows 14; the next reaches 6
  // and shows 15, not 16. A step of 0 ends at once.
  const bool done = step > 0 ? offset >= AddNum : (step == 0 || offset <= AddNum);
  if (done) {
    BaseNum += AddNum;
    setString(formatCount(BaseNum));
    return;
  }
  setString(formatCount(BaseNum + offset));
  const uint64_t run = countUp_;
  eng::performWithDelay(this, interval, [this, run, offset, step, interval] {
    if (run == countUp_) showAddView(offset, step, interval);
  });
}

}  // namespace game
