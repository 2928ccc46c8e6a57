#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>

#include <filesystem>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"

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

std::optional<PackedPictures::Place> TextureCache::packedPlace(const std::string& fullPath) {
  if (!indexRead_) {
    indexRead_ = true;
    if (FileSystem* fs = FileSystem::current())
      if (auto index = fs->fullPath(kPackedPicturesIndex)) packed_.readIndex(*index);
  }
  return packed_.find(fullPath);
}

std::optional<SpriteFrame> TextureCache::picture(std::string_view path) {
  if (path.empty()) return std::nullopt;
  auto full = resolve(path);
  if (!full) {
    logMissingFile(path);
    return std::nullopt;
  }
  if (auto place = packedPlace(*full)) {
    if (auto page = loadFile(place->page);
        page && place->rect.maxX() <= page->width() && place->rect.maxY() <= page->height()) {
      return SpriteFrame{.texture = std::move(page),
                         .rect = place->rect,
                         .originalSize = place->rect.size,
                         .pictureOrigin = place->rect.origin};
    }
    logError("packed atlas page " + place->page + " does not hold " + *full +
             "; its pictures are read from their own files");
    packed_.dropAtlasOf(*full);
  }
  auto texture = loadFile(*full);
  if (!texture) return std::nullopt;
  return SpriteFrame::whole(std::move(texture));
}

std::shared_ptr<Texture> TextureCache::load(std::string_view path) {
  auto frame = picture(path);
  return frame ? frame->texture : nullptr;
}

std::shared_ptr<Texture> TextureCache::held(std::string_view path) const {
  auto full = resolve(path);
  if (!full) return nullptr;
  auto it = textures_.find(*full);
  return it == textures_.end() ? nullptr : it->second;
}

size_t TextureCache::bytes() const {
  size_t sum = 0;
  for (const auto& [key, texture] : textures_) sum += static_cast<size_t>(texture->width()) * texture->height() * 4;
  return sum;
}

std::shared_ptr<Texture> TextureCache::loadFile(const std::string& full) {
  // Keyed by the file found, so that two names of one file share a texture.
  if (auto it = textures_.find(full); it != textures_.end()) return it->second;
  if (!renderer_) return nullptr;

  SDL_Surface* loaded = IMG_Load(full.c_str());
  if (!loaded) {
    logError(std::string("cannot read picture ").append(full).append(": ").append(IMG_GetError()));
    return nullptr;
  }
  ++decoded_;
  // Pictures with alpha usually decode as RGBA already and are not copied again.
  SDL_Surface* rgba = loaded;
  if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  if (!rgba) {
    logError(std::string("cannot convert picture ").append(full).append(": ").append(SDL_GetError()));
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
  auto texture = renderer_->createTexture(full, pixels, w, h);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  if (!texture) {
    logError(std::string("cannot upload picture ").append(full));
    return nullptr;
  }
  textures_.emplace(full, texture);
  return texture;
}

void TextureCache::removeUnused() {
  dropUnheld(false);
  // Removed nodes are freed at the end of the step; a few steps on, the screen that went is gone.
  constexpr double kSettle = 0.1;
  if (Director* director = Director::current())
    sweepAgain_ = director->scheduler().performWithDelayGlobal([this] { dropUnheld(true); }, kSettle);
}

void TextureCache::dropUnheld(bool giveBack) {
  std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
  // Software GL keeps the pixels of textures in the ordinary heap, and the heap keeps the pages
  // that freed textures leave inside it: give them back once the screen has settled, rather
  // than in the frame of the change itself.
  if (giveBack) malloc_trim(0);
}

}  // namespace eng
