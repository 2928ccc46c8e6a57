#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>

#include <algorithm>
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

TextureCache::TextureCache(Renderer* renderer, int decodingThreads)
    : renderer_(renderer), decoder_(renderer ? decodingThreads : 0) {}

// The decoding threads stop before the pictures they work on go.
TextureCache::~TextureCache() = default;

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

std::optional<std::string> TextureCache::fileOf(std::string_view path) {
  if (path.empty()) return std::nullopt;
  auto full = resolve(path);
  if (!full) {
    logMissingFile(path);
    return std::nullopt;
  }
  if (auto place = packedPlace(*full)) return place->page;
  return full;
}

void TextureCache::prefetch(const std::shared_ptr<PictureSet>& set, std::string_view path) {
  auto file = fileOf(path);
  if (!file || !renderer_ || !set) return;
  if (std::find(set->files_.begin(), set->files_.end(), *file) != set->files_.end()) return;
  set->files_.push_back(*file);
  if (auto it = textures_.find(*file); it != textures_.end()) {
    set->held_.push_back(it->second);
    return;
  }
  auto [it, added] = pending_.try_emplace(*file);
  if (added) {
    ++decoded_;
    it->second.decoded = decoder_.decode(*file);
    pendingOrder_.push_back(*file);
  }
  it->second.sets.push_back(set);
}

std::shared_ptr<PictureSet> TextureCache::prefetch(const std::vector<std::string>& paths) {
  auto set = std::make_shared<PictureSet>();
  for (const std::string& path : paths) prefetch(set, path);
  return set;
}

bool TextureCache::upload(const std::string& file, Pending& p, size_t& budget) {
  DecodedPicture& d = *p.decoded;
  const int w = d.width(), h = d.height();
  if (!d.pixels() || w <= 0 || h <= 0) {
    logError(d.error().empty() ? "cannot read picture " + file : d.error());
    return true;
  }
  const size_t rowBytes = static_cast<size_t>(w) * 4;
  // A large picture is made empty and filled a slice of rows at a time.
  if (!p.texture && rowBytes * h > budget) p.texture = renderer_->createEmptyTexture(file, w, h);
  if (p.texture) {
    const size_t left = static_cast<size_t>(h - p.rowsUploaded);
    const int rows = static_cast<int>(std::clamp<size_t>(budget / rowBytes, 1, left));
    if (renderer_->updateBackendTexture(p.texture->backendHandle(), 0, p.rowsUploaded, w, rows,
                                        d.pixels() + static_cast<ptrdiff_t>(p.rowsUploaded) * d.pitch(), d.pitch())) {
      p.rowsUploaded += rows;
      budget -= std::min(budget, rowBytes * rows);
      return p.rowsUploaded >= h;
    }
    p.texture.reset();
    if (p.rowsUploaded > 0) {
      logError("cannot upload picture " + file);
      return true;
    }
  }
  // Whole, at once; rows padded past the picture's width need a packed copy first.
  std::vector<uint8_t> packed;
  const uint8_t* pixels = d.pixels();
  if (d.pitch() != static_cast<int>(rowBytes)) {
    packed.resize(rowBytes * h);
    for (int y = 0; y < h; ++y)
      std::copy_n(d.pixels() + static_cast<ptrdiff_t>(y) * d.pitch(), rowBytes,
                  packed.begin() + static_cast<ptrdiff_t>(y * rowBytes));
    pixels = packed.data();
  }
  p.texture = renderer_->createTexture(file, pixels, w, h);
  if (!p.texture) logError("cannot upload picture " + file);
  p.rowsUploaded = h;
  budget -= std::min(budget, rowBytes * h);
  return true;
}

std::shared_ptr<Texture> TextureCache::finish(const std::string& file, Pending& p) {
  std::shared_ptr<Texture> texture = std::move(p.texture);
  if (texture) {
    textures_.emplace(file, texture);
    for (const auto& weak : p.sets)
      if (auto set = weak.lock()) set->held_.push_back(texture);
  }
  return texture;
}

void TextureCache::uploadDecoded() {
  size_t budget = waitForDecoding_ ? SIZE_MAX : kUploadBytesPerStep;
  while (budget > 0 && !pendingOrder_.empty()) {
    // The first picture whose decoding is over goes up first.
    auto next = std::find_if(pendingOrder_.begin(), pendingOrder_.end(), [this](const std::string& file) {
      return waitForDecoding_ || decoder_.done(*pending_.at(file).decoded);
    });
    if (next == pendingOrder_.end()) return;
    const std::string file = *next;
    Pending& p = pending_.at(file);
    decoder_.wait(*p.decoded);
    if (!upload(file, p, budget)) return;
    finish(file, p);
    pending_.erase(file);
    pendingOrder_.erase(std::find(pendingOrder_.begin(), pendingOrder_.end(), file));
  }
}

std::shared_ptr<Texture> TextureCache::loadFile(const std::string& full) {
  // Keyed by the file found, so that two names of one file share a texture.
  if (auto it = textures_.find(full); it != textures_.end()) return it->second;
  if (!renderer_) return nullptr;

  if (auto it = pending_.find(full); it != pending_.end()) {
    // Asked for ahead and needed now: waited for, and the rest of its rows go up at once.
    Pending& p = it->second;
    decoder_.wait(*p.decoded);
    size_t all = SIZE_MAX;
    upload(full, p, all);
    auto texture = finish(full, p);
    pending_.erase(it);
    pendingOrder_.erase(std::find(pendingOrder_.begin(), pendingOrder_.end(), full));
    return texture;
  }

  ++decoded_;
  Pending now{.decoded = std::make_shared<DecodedPicture>(full)};
  PictureDecoder::decodeNow(*now.decoded);
  size_t all = SIZE_MAX;
  upload(full, now, all);
  return finish(full, now);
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
