/*
 * Sorts a texture's pixels into square cells that are clear, opaque or mixed, and keeps the result
 * for each renderer under the texture's backend handle. A texture without a single clear or opaque
 * cell gets no entry, so a null from cells means either that or never measured.
 */
#include "engine/render/fill_saving.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/render/texture.h"

namespace eng {
namespace {

// The key is the renderer's address, so forget has to run before another renderer can occupy that
// address, or it would inherit the old measurements. It also ends the life of the reference that
// of returned.
std::unordered_map<const Renderer*, std::unique_ptr<FillSaving>>& savings() {
  static std::unordered_map<const Renderer*, std::unique_ptr<FillSaving>> all;
  return all;
}

}  // namespace

std::optional<AlphaCells> AlphaCells::measure(const uint8_t* rgba, int width, int height) {
  if (!rgba || width <= 0 || height <= 0) return std::nullopt;
  AlphaCells cells;
  cells.columns_ = (width + kSize - 1) / kSize;
  cells.rows_ = (height + kSize - 1) / kSize;
  // Cells start as Mixed and change only once proven uniform, so skipping one below is enough.
  cells.kinds_.assign(static_cast<size_t>(cells.columns_) * cells.rows_, Kind::Mixed);
  bool any = false;
  // Alpha is the fourth byte of each pixel: the top byte of a little-endian word.
  constexpr uint32_t kAlpha = 0xFF000000u;
  for (int row = 0; row < cells.rows_; ++row) {
    // The cell's pixels and the ring of pixels around it.
    const int y0 = std::max(0, row * kSize - 1), y1 = std::min(height, (row + 1) * kSize + 1);
    for (int column = 0; column < cells.columns_; ++column) {
      const int x0 = std::max(0, column * kSize - 1), x1 = std::min(width, (column + 1) * kSize + 1);
      // Clear means no alpha bit was set in the OR; opaque means none was missing in the AND.
      // Alphas 0x0F and 0xF0 give 0xFF and 0, hence mixed.
      uint32_t anyBits = 0, allBits = ~0u;
      bool mixed = false;
      for (int y = y0; y < y1 && !mixed; ++y) {
        const uint8_t* line = rgba + (static_cast<size_t>(y) * width + x0) * 4;
        for (int x = 0; x < x1 - x0; ++x) {
          uint32_t p;
          std::memcpy(&p, line + static_cast<size_t>(x) * 4, 4);
          anyBits |= p;
          allBits &= p;
        }
        // Further pixels cannot undo a mixed result, so the remaining rows are skipped.
        mixed = (anyBits & kAlpha) != 0 && (allBits & kAlpha) != kAlpha;
      }
      if (mixed) continue;
      Kind& kind = cells.kinds_[static_cast<size_t>(row) * cells.columns_ + column];
      kind = (anyBits & kAlpha) == 0 ? Kind::Clear : Kind::Opaque;
      any = true;
    }
  }
  if (!any) return std::nullopt;
  return cells;
}

FillSaving& FillSaving::of(const Renderer& renderer) {
  auto& slot = savings()[&renderer];
  if (!slot) slot = std::make_unique<FillSaving>();
  return *slot;
}

void FillSaving::forget(const Renderer& renderer) { savings().erase(&renderer); }

const AlphaCells* FillSaving::cells(const Texture& texture) const {
  auto it = cells_.find(texture.backendHandle());
  return it == cells_.end() ? nullptr : &it->second;
}

void FillSaving::measure(const void* backendTexture, const uint8_t* rgba, int width, int height) {
  // Erasing first matters when the new pixels yield no cells: the old ones must not outlive the
  // content they described.
  cells_.erase(backendTexture);
  if (auto cells = AlphaCells::measure(rgba, width, height)) cells_.emplace(backendTexture, std::move(*cells));
}

}  // namespace eng
