#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

std::optional<std::string> resolve(std::string_view name) {
  if (FileSystem* fs = FileSystem::current()) {
    auto full = fs->fullPath(name);
    if (!full) return std::nullopt;
    return full->string();
  }
  // Without a file system (tools, some tests) the name is a path as it stands.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::path(name), ec)) return std::nullopt;
  return std::string(name);
}

}  // namespace

TextureCache::TextureCache(Renderer* renderer) : renderer_(renderer) {}

std::shared_ptr<Texture> TextureCache::load(std::string_view path) {
  if (path.empty()) return nullptr;
  auto full = resolve(path);
  if (!full) {
    logMissingFile(path);
    return nullptr;
  }
  // Keyed by the file found, so that two names of one file share a texture.
  if (auto it = textures_.find(*full); it != textures_.end()) return it->second;
  if (!renderer_) return nullptr;

  SDL_Surface* loaded = IMG_Load(full->c_str());
  if (!loaded) {
    logError(std::string("cannot read picture ").append(*full).append(": ").append(IMG_GetError()));
    return nullptr;
  }
  // Pictures with alpha usually decode as RGBA already and are not copied again.
  SDL_Surface* rgba = loaded;
  if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  if (!rgba) {
    logError(std::string("cannot convert picture ").append(*full).append(": ").append(SDL_GetError()));
    return nullptr;
  }
  const int w = rgba->w, h = rgba->h;
  SDL_LockSurface(rgba);
  // Uploaded straight from the converted surface; only rows padded past the picture's width need
  // a packed copy first, which would otherwise double a large atlas in memory while it loads.
  std::vector<uint8_t> packed;
  const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
  if (rgba->pitch != w * 4) {
    packed.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
      const auto* row = pixels + static_cast<ptrdiff_t>(y) * rgba->pitch;
      std::copy(row, row + static_cast<ptrdiff_t>(w) * 4, packed.begin() + static_cast<ptrdiff_t>(y) * w * 4);
    }
    pixels = packed.data();
  }
  auto texture = renderer_->createTexture(*full, pixels, w, h);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  if (!texture) {
    logError(std::string("cannot upload picture ").append(*full));
    return nullptr;
  }
  textures_.emplace(*full, texture);
  return texture;
}

void TextureCache::removeUnused() {
  std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace eng
