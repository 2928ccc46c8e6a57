/*
 * Registers armatures by name and keeps their parsed data for lookup. A file may be read early
 * through prefetch, which parks the result, good or bad, until registerFile collects it, reports
 * errors and adds the atlas. Each path is decided once, and later calls get the first answer.
 */
#include "engine/armature/armature_library.h"

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

std::optional<std::string> readResource(const std::string& path) {
  // Asked for at each read, so the library can be built before a file system exists.
  FileSystem* fs = FileSystem::current();
  if (!fs || !fs->exists(path)) return std::nullopt;
  return fs->readFile(path);
}

}  // namespace

ArmatureLibrary::ArmatureLibrary() : loader_(readResource) {}

void ArmatureLibrary::prefetch(std::string_view path, PageReading reading, const std::shared_ptr<PictureSet>& set) {
  // Without a file system nothing is parked, so a later call can still read the file.
  if (tried_.contains(path) || readAhead_.contains(path) || !FileSystem::current()) return;
  auto result = loader_.load(path);
  if (auto* data = std::get_if<std::shared_ptr<const ArmatureData>>(&result))
    if (SpriteFrameCache* frames = SpriteFrameCache::current()) frames->prefetchAtlas((*data)->atlas, reading, set);
  readAhead_.emplace(std::string(path), std::move(result));
}

std::optional<std::string> ArmatureLibrary::pageOf(std::string_view name) const {
  auto data = find(name);
  SpriteFrameCache* frames = SpriteFrameCache::current();
  if (!data || !frames) return std::nullopt;
  return frames->pageOf(data->atlas);
}

bool ArmatureLibrary::registerFile(std::string_view path, PageReading reading) {
  if (auto it = tried_.find(path); it != tried_.end()) return it->second;
  // Entered as failed first, so each early return below leaves the path marked as failed, and it
  // is not tried again.
  bool& ok = tried_.emplace(std::string(path), false).first->second;
  if (!FileSystem::current()) {
    logError("armature registered without a file system: " + std::string(path));
    return false;
  }
  ArmatureLoader::Result result;
  if (auto ahead = readAhead_.find(path); ahead != readAhead_.end()) {
    // A parked result is used once and then dropped.
    result = std::move(ahead->second);
    readAhead_.erase(ahead);
  } else {
    result = loader_.load(path);
  }
  if (auto* err = std::get_if<ArmatureFileError>(&result)) {
    if (err->field == "(file)") {
      logMissingFile(err->file);
    } else {
      logError("armature file " + err->message());
    }
    return false;
  }
  auto data = std::get<std::shared_ptr<const ArmatureData>>(std::move(result));
  // Names are file stems, so a second folder's "shibie1" is refused and the first stays.
  if (auto known = byName_.find(data->name); known != byName_.end()) {
    logError("armature '" + data->name + "' of " + data->file + " is already registered from " + known->second->file);
    return false;
  }
  if (SpriteFrameCache* frames = SpriteFrameCache::current()) {
    frames->addAtlas(data->atlas, reading);
  } else {
    // Only logged: the armature is still registered, without its atlas.
    logError("armature " + data->file + " registered without a sprite frame cache");
  }
  byName_.emplace(data->name, std::move(data));
  ok = true;
  return true;
}

std::shared_ptr<const ArmatureData> ArmatureLibrary::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

}  // namespace eng
