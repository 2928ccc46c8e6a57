/*
 * Reads picture files into RGBA rows, writes such rows out as PNG or JPEG, and finds the visible
 * part of a picture. Loading copies the pixels out of SDL's surface, while saving wraps the
 * image's own pixels without a copy. SurfacePtr frees each surface on every way out, throws
 * included, and SDL failures are turned into BuildError.
 */
#include "image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace atlas {
namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

std::string sdlError() { return SDL_GetError(); }

// A surface that borrows the image's pixels; valid while the image lives and is not resized.
SurfacePtr borrow(const Image& image) {
  // The cast is needed because SDL takes a non-const pointer. SDL does not own pixels passed this
  // way, so freeing the surface leaves the image's vector alone.
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba*>(image.pixels.data()), image.width, image.height, 32,
                                                  image.width * 4, SDL_PIXELFORMAT_RGBA32));
  if (!s) throw BuildError("cannot wrap picture: " + sdlError());
  return s;
}

}  // namespace

Box opaqueBounds(const Image& image) {
  // The edges start inside out so that the first visible pixel sets all four; right stays -1 if
  // there is none. Right and bottom are inclusive, hence the + 1: columns 3 to 7 give x = 3, w =
  // 5.
  int left = image.width, top = image.height, right = -1, bottom = -1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.at(x, y).a == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

Image loadImage(const std::filesystem::path& file) {
  SurfacePtr raw(IMG_Load(file.c_str()));
  if (!raw) throw BuildError(file.string() + ": cannot read picture: " + IMG_GetError());
  // RGBA32 means the bytes r, g, b, a in memory order on any machine, which is the layout of Rgba.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) throw BuildError(file.string() + ": cannot convert picture: " + sdlError());
  auto image = Image::blank(rgba->w, rgba->h);
  SDL_LockSurface(rgba.get());
  for (int y = 0; y < rgba->h; ++y) {
    // Copied row by row because SDL may pad its rows, making pitch larger than the width times 4.
    std::memcpy(&image.at(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba.get());
  return image;
}

void savePng(const Image& image, const std::filesystem::path& file) {
  auto s = borrow(image);
  if (IMG_SavePNG(s.get(), file.c_str()) != 0)
    throw BuildError(file.string() + ": cannot write PNG: " + IMG_GetError());
}

void saveJpeg(const Image& image, const std::filesystem::path& file, int quality) {
  auto s = borrow(image);
  if (IMG_SaveJPG(s.get(), file.c_str(), quality) != 0) {
    throw BuildError(file.string() + ": cannot write JPEG: " + IMG_GetError());
  }
}

}  // namespace atlas
