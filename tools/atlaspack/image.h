#pragma once
// A picture in memory as 8-bit RGBA rows, read from and written to files through SDL2_image.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace atlas {

// A fault in the input that the build reports with its file and reason.
struct BuildError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;  // row by row from the top

  static Image blank(int width, int height) {
    return {width, height, std::vector<Rgba>(static_cast<size_t>(width) * height)};
  }
  Rgba& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Rgba& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The rectangle of an image that holds every pixel that is not fully transparent.
struct Box {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Box&) const = default;
};

// Empty w/h when the whole image is transparent.
Box opaqueBounds(const Image& image);

Image loadImage(const std::filesystem::path& file);
void savePng(const Image& image, const std::filesystem::path& file);
// JPEG has no alpha: transparent parts come out as whatever colour they carry.
void saveJpeg(const Image& image, const std::filesystem::path& file, int quality);

}  // namespace atlas
