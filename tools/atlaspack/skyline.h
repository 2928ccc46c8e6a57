#pragma once
// Places rectangles on one page, bottom-left first along a skyline; never turns them.

#include <optional>
#include <span>
#include <vector>

namespace atlas {

struct Extent {
  int w = 0;
  int h = 0;
};

struct Spot {
  int x = 0;
  int y = 0;
};

struct PageLayout {
  int width = 0;
  int height = 0;
  std::vector<Spot> spots;  // spots[i] is where sizes[i] goes, origin top-left
};

// Packs every rectangle onto a page no larger than maxSide x maxSide, choosing the page of least
// area among the widths tried. Empty when they do not all fit.
std::optional<PageLayout> packPage(std::span<const Extent> sizes, int maxSide);

}  // namespace atlas
