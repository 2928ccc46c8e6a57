#pragma once
// RGBA pixels read back from the renderer, for screenshots and pixel tests.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/base/color.h"

namespace eng {

// A picture in memory: rows top first, four bytes a pixel.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  // The pixel at (x, y) counted from the top-left; transparent black outside.
  Color4B at(int x, int y) const;
  // Writes a PNG; false (and one log line) on failure.
  bool savePng(const std::filesystem::path& path) const;
};

}  // namespace eng
