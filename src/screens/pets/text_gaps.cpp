#include "screens/pets/text_gaps.h"

namespace game {
namespace {

double widthOf(std::string_view text, const eng::LabelStyle& style) {
  eng::Label probe(text, style);
  return probe.contentSize().width;
}

}  // namespace

std::shared_ptr<eng::Label> addTextLine(eng::Node& parent, std::string_view text, eng::Vec2 at, int size,
                                        eng::Color3B colour) {
  auto l = eng::Node::create<eng::Label>(text, eng::LabelStyle{.size = size, .color = colour});
  l->setAnchorPoint({0.5, 0.5});
  l->setPosition(at);
  parent.addChild(l, 1);
  return l;
}

double gapCentreX(std::string_view before, std::string_view gap, std::string_view line, const eng::LabelStyle& style) {
  const double whole = widthOf(line, style);
  // Measured with a mark at each end: a run of blanks alone at a line's end may be trimmed.
  const double lead = widthOf(std::string(before) + "|", style) - widthOf("|", style);
  const double blanks = widthOf("|" + std::string(gap) + "|", style) - widthOf("||", style);
  return -whole / 2 + lead + blanks / 2;
}

}  // namespace game
