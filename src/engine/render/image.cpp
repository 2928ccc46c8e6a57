/*
 * Reads single pixels from an RGBA buffer with a bounds check, and writes the buffer out as a PNG
 * through an SDL surface that borrows it.
 */
#include "engine/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/log.h"

namespace eng {

Color4B Image::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  // Rows have no padding: in a picture 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  const uint8_t* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

bool Image::savePng(const std::filesystem::path& path) const {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
    logError("cannot save an empty picture as " + path.string());
    return false;
  }
  // SDL only reads from the buffer here, whatever the signature says.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    logError(std::string("cannot save ").append(path.string()).append(": ").append(SDL_GetError()));
    return false;
  }
  bool ok = IMG_SavePNG(s, path.string().c_str()) == 0;
  if (!ok) logError(std::string("cannot save ").append(path.string()).append(": ").append(IMG_GetError()));
  // Frees the surface alone; the pixels still belong to `rgba`.
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace eng
