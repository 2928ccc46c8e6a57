/*
 * Finds places for rectangles by keeping the outline of what is already stacked and putting each
 * new one where it ends nearest the top of the page. packPage runs packInto for several orders and
 * page widths, and each run starts a fresh Skyline of full height and gives up at the first
 * rectangle that has no place. The smallest page found wins. Sizes are never changed, and spots
 * are returned in the order of the input.
 */
#include "skyline.h"

#include <algorithm>
#include <array>
#include <functional>
#include <numeric>

namespace atlas {
namespace {

// The top of the stacked content over [x, x + w).
struct Segment {
  int x;
  int y;
  int w;
};

// The segments run from left to right, cover the whole width without gaps or overlaps, and no two
// neighbours have the same y. insert and raise depend on this.
class Skyline {
 public:
  Skyline(int width, int height) : width_(width), height_(height), segments_{{0, 0, width}} {}

  // Tries the left edge of each segment as a starting point. With segments {0, 5, 4} and {4, 2, 6}
  // on a width of 10, a 3 x 2 piece would end at 7 on the first and at 4 on the second, so it goes
  // to x = 4. When nothing fits, the outline stays as it was.
  std::optional<Spot> insert(Extent e) {
    std::optional<Spot> best;
    size_t bestIndex = 0;
    for (size_t i = 0; i < segments_.size(); ++i) {
      const auto y = restingHeight(i, e.w);
      if (!y || *y + e.h > height_) continue;
      // Lowest bottom edge first, then leftmost: keeps the page short and dense.
      if (!best || *y + e.h < best->y + e.h || (*y + e.h == best->y + e.h && segments_[i].x < best->x)) {
        best = Spot{segments_[i].x, *y};
        bestIndex = i;
      }
    }
    if (best) raise(bestIndex, *best, e);
    return best;
  }

 private:
  // Where a rectangle of width w starting at segment i would rest, if it fits across.
  std::optional<int> restingHeight(size_t i, int w) const {
    const int x = segments_[i].x;
    if (x + w > width_) return std::nullopt;
    int y = 0;
    int covered = 0;
    // The furthest segment under the piece decides. Over {0, 3, 4} and {4, 5, 4} a piece 6 wide
    // rests at 5, and the two free rows above the first segment are lost to later pieces.
    for (size_t j = i; j < segments_.size() && covered < w; ++j) {
      y = std::max(y, segments_[j].y);
      covered = segments_[j].x + segments_[j].w - x;
    }
    return y;
  }

  // Replaces the outline under the new piece. Segments that end within it vanish and one that
  // sticks out keeps its right part: a 4 x 3 piece on {0, 0, 10} leaves {0, 3, 4} and {4, 0, 6}.
  void raise(size_t i, Spot at, Extent e) {
    const int right = at.x + e.w;
    std::vector<Segment> next;
    next.reserve(segments_.size() + 2);
    for (size_t j = 0; j < i; ++j) next.push_back(segments_[j]);
    next.push_back({at.x, at.y + e.h, e.w});
    for (size_t j = i; j < segments_.size(); ++j) {
      const auto& s = segments_[j];
      const int end = s.x + s.w;
      if (end <= right) continue;
      const int start = std::max(s.x, right);
      next.push_back({start, s.y, end - start});
    }
    segments_.clear();
    for (const auto& s : next) {
      if (!segments_.empty() && segments_.back().y == s.y) {
        segments_.back().w += s.w;
      } else {
        segments_.push_back(s);
      }
    }
  }

  int width_;
  int height_;
  std::vector<Segment> segments_;
};

std::optional<PageLayout> packInto(std::span<const Extent> sizes, const std::vector<size_t>& order, int width,
                                   int maxSide) {
  Skyline sky(width, maxSide);
  PageLayout layout{.spots = std::vector<Spot>(sizes.size())};
  for (const auto i : order) {
    const auto spot = sky.insert(sizes[i]);
    if (!spot) return std::nullopt;
    layout.spots[i] = *spot;
    // Measures what is really used, which can be less than the width tried.
    layout.width = std::max(layout.width, spot->x + sizes[i].w);
    layout.height = std::max(layout.height, spot->y + sizes[i].h);
  }
  return layout;
}

}  // namespace

std::optional<PageLayout> packPage(std::span<const Extent> sizes, int maxSide) {
  // Starts at 1 so that an empty set still tries a page with some width.
  int widest = 1;
  for (const auto& e : sizes) {
    if (e.w > maxSide || e.h > maxSide) return std::nullopt;
    widest = std::max(widest, e.w);
  }
  // Three orders, since no one of them suits every set: tallest first keeps the skyline flat,
  // largest first and widest first fill around big pieces.
  const std::array<std::function<long(Extent)>, 3> keys = {
      [](Extent e) { return long{e.h} * 4096 + e.w; },
      [](Extent e) { return long{e.w} * e.h; },
      [](Extent e) { return long{e.w} * 4096 + e.h; },
  };
  std::optional<PageLayout> best;
  constexpr int kWidthStep = 32;
  for (const auto& key : keys) {
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Stable, so equal keys keep their input order and the same input gives the same page. The
    // factor 4096 in the keys puts one side first and lets the other break ties, which holds while
    // sides stay below 4096.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key(sizes[a]) > key(sizes[b]); });
    // Tries the widest piece's width, then multiples of 32, then maxSide: from 50 with a limit of
    // 100 that is 50, 64, 96, 100.
    for (int width = widest; width <= maxSide; width = std::min(maxSide, (width / kWidthStep + 1) * kWidthStep)) {
      auto layout = packInto(sizes, order, width, maxSide);
      if (layout && (!best || long{layout->width} * layout->height < long{best->width} * best->height)) {
        best = std::move(layout);
      }
      // The step is held at maxSide, so the loop condition would never become false; this ends the
      // loop.
      if (width == maxSide) break;
    }
  }
  if (best && sizes.empty()) best->width = best->height = 0;
  return best;
}

}  // namespace atlas
