/*
 * Turns named pictures into one page image and the JSON that describes it. buildAtlas sorts the
 * pictures, works out the part of each to keep, lets packPage place cells that include a border,
 * and then copies the pixels and records where they went. The lists of sources, trims, cells and
 * spots are matched by index, so none of them may be reordered once the sort is done. Any fault
 * throws before a page is made.
 */
#include "atlas.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "skyline.h"

namespace atlas {
namespace {

// Each frame's edge pixels are repeated once around it, so filtering at a scaled edge samples the
// frame's own colour and tiles that join edge to edge show no seam.
constexpr int kExtrude = 1;

std::string where(std::string_view atlasName, const FrameSource& f) {
  return std::string(atlasName) + ": frame " + f.name + " (" + f.origin + ")";
}

// Copies the box and its border in one pass by clamping the source position. For a width of 4, dx
// runs from -1 to 4 and reads columns 0, 0, 1, 2, 3, 3. The box must not be empty, as the clamp
// would then have its upper limit below its lower one; buildAtlas rejects such boxes first.
void blitExtruded(Image& page, const Image& src, Box from, Spot cell) {
  for (int dy = -kExtrude; dy < from.h + kExtrude; ++dy) {
    const int sy = from.y + std::clamp(dy, 0, from.h - 1);
    for (int dx = -kExtrude; dx < from.w + kExtrude; ++dx) {
      const int sx = from.x + std::clamp(dx, 0, from.w - 1);
      page.at(cell.x + kExtrude + dx, cell.y + kExtrude + dy) = src.at(sx, sy);
    }
  }
}

}  // namespace

Atlas buildAtlas(std::string_view atlasName, std::vector<FrameSource> sources, int maxSide, Trim trim) {
  if (sources.empty()) throw BuildError(std::string(atlasName) + ": no frames");
  // Sorting puts equal names side by side, which the check below relies on, and makes the result
  // independent of the order the frames were listed in.
  std::sort(sources.begin(), sources.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  for (size_t i = 1; i < sources.size(); ++i) {
    if (sources[i].name == sources[i - 1].name) {
      throw BuildError(where(atlasName, sources[i]) + ": listed twice, also from " + sources[i - 1].origin);
    }
  }

  std::vector<Box> trims;
  std::vector<Extent> cells;
  long area = 0;
  for (const auto& f : sources) {
    // With Trim::None the box is the whole picture, so a fully transparent one passes the next
    // check as long as it has a size.
    const Box b = trim == Trim::None ? Box{0, 0, f.image.width, f.image.height} : opaqueBounds(f.image);
    if (b.w == 0 || b.h == 0) throw BuildError(where(atlasName, f) + ": the picture is fully transparent");
    // The border counts towards the limit: on a page of 2048 the longest side a picture can have
    // is 2046.
    if (b.w + 2 * kExtrude > maxSide || b.h + 2 * kExtrude > maxSide) {
      throw BuildError(where(atlasName, f) + ": " + std::to_string(b.w) + "x" + std::to_string(b.h) +
                       " is larger than a page of " + std::to_string(maxSide));
    }
    trims.push_back(b);
    cells.push_back({b.w + 2 * kExtrude, b.h + 2 * kExtrude});
    // Summed only for the message below; the packing does not use it.
    area += long{cells.back().w} * cells.back().h;
  }

  const auto layout = packPage(cells, maxSide);
  if (!layout) {
    throw BuildError(std::string(atlasName) + ": " + std::to_string(sources.size()) + " frames (" +
                     std::to_string(area) + " px with borders) do not fit on one " + std::to_string(maxSide) + "x" +
                     std::to_string(maxSide) +
                     " page; the game loads this atlas by name, so draw its frames "
                     "smaller or move some into another atlas");
  }

  Atlas out{.page = Image::blank(layout->width, layout->height)};
  for (size_t i = 0; i < sources.size(); ++i) {
    const auto cell = layout->spots[i];
    blitExtruded(out.page, sources[i].image, trims[i], cell);
    // The recorded place leaves the border out. A cell at x = 10 with a trimmed width of 4 is 6
    // wide on the page, and its frame is x = 11, w = 4.
    out.frames.push_back({.name = sources[i].name,
                          .packed = {cell.x + kExtrude, cell.y + kExtrude, trims[i].w, trims[i].h},
                          .trimX = trims[i].x,
                          .trimY = trims[i].y,
                          .sourceW = sources[i].image.width,
                          .sourceH = sources[i].image.height});
  }
  return out;
}

std::string describeAtlas(const Atlas& atlas, std::string_view imageFile, bool onDemand) {
  nlohmann::json frames = nlohmann::json::object();
  for (const auto& f : atlas.frames) {
    frames[f.name] = {{"x", f.packed.x},  {"y", f.packed.y},      {"w", f.packed.w},
                      {"h", f.packed.h},  {"rotated", false},     {"trimX", f.trimX},
                      {"trimY", f.trimY}, {"sourceW", f.sourceW}, {"sourceH", f.sourceH}};
  }
  nlohmann::json doc = {
      {"image", imageFile}, {"width", atlas.page.width}, {"height", atlas.page.height}, {"frames", frames}};
  // The key is written only when set, so a description without it means the page is not on demand.
  if (onDemand) doc["onDemand"] = true;
  return doc.dump(1) + "\n";
}

}  // namespace atlas
